#pragma once

#include "common/MenuBar.h"

#include <QAction>
#include <QMenu>
#include <QStringList>

// A stand-in for the shell's menu bar: a Fenster menu ("mnuWindows") with the named checkable
// items, so windows can set and clear their check marks in tests without the application.
class FensterMenuBar : public MenuBar {
public:
    explicit FensterMenuBar(const QStringList& items) {
        windows.setObjectName("mnuWindows");
        for (const QString& name : items) {
            QAction* action = windows.addAction(name);
            action->setObjectName(name);
            action->setCheckable(true);
        }
    }
    QAction* item(const QString& name) const override { return windows.findChild<QAction*>(name); }
    QAction* item(const QString&, int) const override { return nullptr; }
    QMenu* menu(const QString& name) const override {
        return name == QLatin1String("mnuWindows") ? &windows : nullptr;
    }
    void installOn(QMainWindow&) const override {}
    QAction* appendItem(QMenu& menu, const QString& name, const QString& caption) override {
        QAction* action = menu.addAction(caption);
        action->setObjectName(name);
        return action;
    }
    QAction* newPlugInItem() override { return nullptr; }

    mutable QMenu windows;
};
