#include "support/ContextMenuClick.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

QPoint pointOf(const QTreeWidget& list, int row) {
    if (row < 0)
        return QPoint(20, list.viewport()->height() - 3);
    return list.visualItemRect(list.topLevelItem(row)).center();
}

QMap<QString, bool> rightClickChoosing(QTreeWidget& list, const QPoint& at, const QString& item) {
    QMap<QString, bool> items;
    bool answered = false;
    const auto answer = [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (answered || !menu)
            return;
        answered = true;
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            items[action->text()] = action->isEnabled();
            if (action->text() == item && action->isEnabled())
                chosen = action;
        }
        if (chosen)
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        else
            QTest::keyClick(menu, Qt::Key_Escape);
    };
    // A menu run in a loop of its own is answered from that loop; one that only pops up is still
    // open when the event that opened it returns. The timer goes with this call, so nothing
    // answers later.
    QTimer inLoop;
    inLoop.setSingleShot(true);
    QObject::connect(&inLoop, &QTimer::timeout, answer);
    inLoop.start(0);
    QWidget* viewport = list.viewport();
    QTest::mousePress(viewport, Qt::RightButton, {}, at);
    // The window system follows a right press with a context menu event, which the test's press
    // does not bring along.
    if (!answered) {
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
        QCoreApplication::sendEvent(viewport, &menuEvent);
        answer();
    }
    QTest::mouseRelease(viewport, Qt::RightButton, {}, at);
    return items;
}
