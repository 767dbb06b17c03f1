/*
 * Switches the application-wide override cursor of Qt, which is kept as a stack.
 */
#include "fw/Cursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace fw {

void Cursor::setWatch() {
    // Emptying the stack first keeps repeated calls from piling up watches.
    setArrow();
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void Cursor::setArrow() {
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

} // namespace fw
