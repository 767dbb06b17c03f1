#pragma once

#include "common/MenuBar.h"

#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;

// The program's one menu bar: nine menus whose items are found by name. It is not a widget of
// its own; every window that shows a menu bar shows these menus (installOn), so a change to an
// item shows wherever the bar is shown.
class mnuMenuX : public QObject, public MenuBar {
    Q_OBJECT
public:
    // Called with the item's name and its index (0 unless the item belongs to an indexed array)
    // whenever a command item is chosen, by mouse or by shortcut.
    using Chooser = std::function<void(const QString& name, int index)>;

    explicit mnuMenuX(Chooser chooser, std::function<void()> quit);
    ~mnuMenuX() override;

    // The nine menus, left to right.
    QList<QMenu*> menus() const;
    // The item of that name at any depth (a submenu's own item for a submenu), or null.
    QAction* item(const QString& name) const override;
    // The member of an indexed array with that name and index, or null.
    QAction* item(const QString& name, int index) const override;
    // The menu or submenu of that name, or null.
    QMenu* menu(const QString& name) const override;

    // Shows the bar's menus in the window's menu bar.
    void installOn(QMainWindow& window) const override;

    // Appends a command item that reaches its command by name (run-time window entries).
    QAction* appendItem(QMenu& menu, const QString& name, const QString& caption) override;
    // A further member of the plug-in array, behind the members already there.
    QAction* newPlugInItem() override;

    // Enables every item with automatic enabling: the first half of every menu update.
    void enableAutomatically() const;

signals:
    // A menu is about to open: the items are brought up to date.
    void updating();

private:
    struct Entry;
    QMenu* newMenu(const QString& name, const QString& title);
    QAction* add(QMenu& menu, const Entry& entry);
    void build(QMenu& menu, const std::vector<Entry>& entries);
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();
    void Untitled5();
    void Untitled6();
    void Untitled7();
    void Untitled8();
    void Untitled9();

    Chooser m_chooser;
    std::function<void()> m_quit;
    std::vector<std::unique_ptr<QMenu>> m_menus;
};
