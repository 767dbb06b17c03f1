#pragma once

#include <functional>

class QAction;
class QMainWindow;
class QMenu;
class QString;

// What the program's code below the application shell needs of the one menu bar. The shell owns
// the bar and registers how to reach it at start; until then (and in tests of the lower layers)
// there is no bar.
class MenuBar {
public:
    virtual ~MenuBar() = default;

    // The item of that name at any depth, or null.
    virtual QAction* item(const QString& name) const = 0;
    // The member of an indexed array with that name and index, or null.
    virtual QAction* item(const QString& name, int index) const = 0;
    // The menu or submenu of that name, or null.
    virtual QMenu* menu(const QString& name) const = 0;
    // Shows the bar's menus in the window's menu bar.
    virtual void installOn(QMainWindow& window) const = 0;
    // Appends a command item that reaches its command by name (run-time window entries).
    virtual QAction* appendItem(QMenu& menu, const QString& name, const QString& caption) = 0;
    // A further member of the plug-in array, behind the members already there.
    virtual QAction* newPlugInItem() = 0;

    // The bar, or null while none is registered.
    static MenuBar* current();
    using Provider = std::function<MenuBar&()>;
    static void setProvider(Provider provider);
};
