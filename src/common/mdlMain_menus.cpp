/*
 * Keeps the Windows menu in step with the open windows. Fixed windows have their own items, which
 * SetMenuCheck ticks by class name. Other windows get an entry through AddWindowInMenu, named
 * after their title, which goes when the window is destroyed or the caller removes it.
 */
#include "common/mdlMain_menus.h"

#include "common/MenuBar.h"
#include "common/MenuItems.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>

namespace mdlMain {
namespace {

QAction* windowItem(const QString& window) {
    if (window == QLatin1String("frmMainMenu"))
        return mnuMainWindow();
    if (window == QLatin1String("frmProjectSwitcher"))
        return mnuProjectSwitcher();
    if (window == QLatin1String("frmAddCosts"))
        return mnuAddCosts();
    if (window == QLatin1String("frmBudget"))
        return mnuBudget();
    if (window == QLatin1String("frmPrograms"))
        return mnuProgs();
    if (window == QLatin1String("frmArchive"))
        return mnuArchive();
    if (window == QLatin1String("frmControlWindow"))
        return mnuControlWindow();
    if (window == QLatin1String("frmInfo")) {
        // This item is looked up by object name; without a Windows menu or such a child the result
        // is null, which SetMenuCheck ignores.
        QMenu* windows = mnuWindows();
        return windows ? windows->findChild<QAction*>(QStringLiteral("mnuInfo")) : nullptr;
    }
    return nullptr;
}

QString entryName(const QString& title) {
    QString name = title;
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return QStringLiteral("mnu_") + name;
}

bool hasEntry(const QString& name) {
    QMenu* windows = mnuWindows();
    if (!windows)
        return false;
    for (QAction* item : windows->actions())
        if (item->objectName() == name)
            return true;
    return false;
}

} // namespace

void SetMenuCheck(const QString& window, bool on) {
    // setChecked does not emit triggered, so handlers of that signal do not run.
    if (QAction* item = windowItem(window))
        item->setChecked(on);
}

void AddWindowInMenu(const QString& title, bool remove, QWidget* window) {
    MenuBar* bar = MenuBar::current();
    QMenu* windows = mnuWindows();
    if (!bar || !windows)
        return;
    QMenu& menu = *windows;
    if (remove) {
        const QList<QAction*> items = menu.actions();
        // Works on a copy of the list, since deleting an action takes it out of the menu. The
        // first item is never removed, even if its text matches.
        for (int i = 1; i < items.size(); ++i)
            if (items[i]->text() == title)
                delete items[i];
        return;
    }
    const QString name = entryName(title);
    // Titles that differ only in space and underscore share a name: after "A B", "A_B" adds
    // nothing.
    if (hasEntry(name))
        return;
    QAction* entry = bar->appendItem(menu, name, title);
    entry->setCheckable(true);
    entry->setChecked(true);
    // With the entry as context, the connection ends when the entry is removed first, so it is not
    // deleted twice.
    if (window)
        QObject::connect(window, &QObject::destroyed, entry, [entry] { delete entry; });
}

bool IsWindowsOpen(const QString& name) {
    // Qt lists hidden top-level windows too, hence the visibility test.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == name)
            return true;
    return hasEntry(name);
}

} // namespace mdlMain
