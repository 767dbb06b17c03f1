/*
 * Fixes a window at the requested size, cut down where the screen is smaller, and then moves it
 * inside the available area.
 */
#include "report/authoring/PageWindow.h"

#include "fw/WindowPlace.h"
#include "mainwindow/mdlMain_windows.h"

#include <QWidget>

namespace PageWindow {

void sizeTo(QWidget& window, QSize size) {
    const QRect area = mdlMain::ScreenOf(window).available;
    if (area.isValid()) {
        // Title bar and borders count against the area, but setFixedSize() takes a size without
        // them.
        const QSize frame = window.frameGeometry().size() - window.size();
        size = size.boundedTo(area.size() - frame);
    }
    // The floor of 64 also catches an area smaller than the frame.
    window.setFixedSize(size.expandedTo(QSize(64, 64)));
    if (area.isValid())
        fw::WindowPlace::placeWithin(window, fw::WindowPlace::inside(window), area);
}

} // namespace PageWindow
