#pragma once

#include <QSize>

class QWidget;

// The report windows take the size of a page; a screen smaller than that keeps them within it.
namespace PageWindow {

// Gives the window that size (the user cannot change it), at most what the available area of
// its screen holds with the frame, and keeps the window within that area.
void sizeTo(QWidget& window, QSize size);

} // namespace PageWindow
