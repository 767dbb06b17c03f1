#pragma once

#include <QStringList>

class QWidget;

// The texts of a window's visible controls (labels, buttons, check boxes, group titles) that do
// not fit their control at its present size and font, or that a neighbouring control covers or
// touches, the entry of an eliding popup list that it cuts without showing it whole in its tip,
// and the pictures of canvases that are larger than their canvas; one line each, naming the
// control, its text and what it lacks. Empty when all fit.
QStringList clippedCaptions(const QWidget& window);
