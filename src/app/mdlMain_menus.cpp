/*
 * Keeps the entries of the window menu in step with the program's windows. Fixed items are reached
 * from a window's class name through windowItem and only get their check mark set. Other windows
 * get an entry at run time, named after their title, which goes when the caller removes it or the
 * window is destroyed.
 */
#include "app/mdlMain_menus.h"

#include "app/App.h"
#include "app/MenuItems.h"
#include "app/mnuMenuX.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QWidget>

namespace mdlMain {
namespace {

// Null for a window without a fixed item, which SetMenuCheck then ignores.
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
    if (window == QLatin1String("frmInfo"))
        return mnuWindows()->findChild<QAction*>(QStringLiteral("mnuInfo"));
    return nullptr;
}

// "Mein Fenster" becomes "mnu_Mein_Fenster".
QString entryName(const QString& title) {
    QString name = title;
    name.replace(QLatin1Char(' '), QLatin1Char('_'));
    return QStringLiteral("mnu_") + name;
}

bool hasEntry(const QString& name) {
    for (QAction* item : mnuWindows()->actions())
        if (item->objectName() == name)
            return true;
    return false;
}

} // namespace

// setChecked does not emit triggered, so setting the mark never runs the item's command.
void SetMenuCheck(const QString& window, bool on) {
    if (QAction* item = windowItem(window))
        item->setChecked(on);
}

void AddWindowInMenu(const QString& title, bool remove, QWidget* window) {
    QMenu& menu = *mnuWindows();
    if (remove) {
        // Works on a copy of the list, because deleting an action takes it out of the menu during
        // the loop. The count starts at 1, so the menu's first item is never deleted.
        const QList<QAction*> items = menu.actions();
        for (int i = 1; i < items.size(); ++i)
            if (items[i]->text() == title)
                delete items[i];
        return;
    }
    // A second call with the same title keeps the entry that is there and ties no further window
    // to it.
    const QString name = entryName(title);
    if (hasEntry(name))
        return;
    QAction* entry = App::instance().menuBar().appendItem(menu, name, title);
    entry->setCheckable(true);
    entry->setChecked(true);
    // The entry is also the connection's context: if it is deleted first, Qt drops the connection
    // and the lambda cannot delete it again.
    if (window)
        QObject::connect(window, &QObject::destroyed, entry, [entry] { delete entry; });
}

bool IsWindowsOpen(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == name)
            return true;
    return hasEntry(name);
}

} // namespace mdlMain
