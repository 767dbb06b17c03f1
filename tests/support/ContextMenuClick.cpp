#include "support/ContextMenuClick.h"

#include <QAction>
#include <QApplication>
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
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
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
    });
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, at);
    return items;
}
