#pragma once

#include <Qt>
#include <initializer_list>

class QLineEdit;
class QString;
class QWidget;

namespace fw {

// The width at which a one-line field shows the text whole, unscrolled, in its present font and
// style: the text with the cursor's room, the field's margins and its frame.
int widthToShow(const QLineEdit& field, const QString& text);

// Widens the field until it shows the text whole (a field wide enough stays as it is): the edge
// named (left or right) moves outwards and the controls listed move with it. Gives the pixels
// the field grew by.
int widenToShow(QLineEdit& field, const QString& text, Qt::Edge edge,
                std::initializer_list<QWidget*> moved = {});

} // namespace fw
