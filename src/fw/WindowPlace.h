#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace fw {

// Where top-level windows stand on the screen. A place is that of the window's inside (its
// client area): the platform reports it reliably whether or not the window manager has framed
// the window yet, so a place stored and restored lands where it was, to the pixel.
namespace WindowPlace {

// The top left corner of the window's inside, in screen coordinates.
QPoint inside(const QWidget& window);
// Puts the window's inside at that point; its size stays.
void placeInside(QWidget& window, const QPoint& at);
// The main screen's area that windows may use (without panels and task bars).
QRect availableArea();
// The inside's place nearest to at that keeps the whole window, its frame as far as it is known,
// within the area.
QPoint keptWithin(const QWidget& window, const QPoint& at, const QRect& area);
// Puts the window's inside at the place nearest to at that keeps the whole window within the
// area; a window not framed yet is moved once more when it is first drawn, its frame then known.
void placeWithin(QWidget& window, const QPoint& at, const QRect& area);
// Centres the whole window in the main screen's available area.
void centre(QWidget& window);

} // namespace WindowPlace
} // namespace fw
