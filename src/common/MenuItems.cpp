/*
 * Forwards fixed names to the registered menu bar through two helpers, one for items and one for
 * menus. Nothing is kept between calls, so a call made before the bar is registered does not spoil
 * a later one.
 */
#include "common/MenuItems.h"

#include "common/MenuBar.h"

#include <QString>

namespace {

QAction* item(const char* name) {
    MenuBar* bar = MenuBar::current();
    return bar ? bar->item(QString::fromUtf8(name)) : nullptr;
}

QMenu* menu(const char* name) {
    MenuBar* bar = MenuBar::current();
    return bar ? bar->menu(QString::fromUtf8(name)) : nullptr;
}

} // namespace

// The name is matched at run time: a misspelt one still compiles and shows only as a null result.
// A renamed item therefore needs its literal here changed with it, as in the functions below.
QAction* mnuAbout() {
    return item("mnuAbout");
}

QAction* mnuAboutKV() {
    return item("mnuAboutKV");
}

QAction* mnuNews() {
    return item("mnuNews");
}

QAction* mnuHelpSystem() {
    return item("mnuHelpSystem");
}

QAction* mnuControlWindow() {
    return item("mnuControlWindow");
}

QAction* mnuArchive() {
    return item("mnuArchive");
}

QAction* mnuProgs() {
    return item("mnuProgs");
}

QAction* mnuBudget() {
    return item("mnuBudget");
}

QAction* mnuInfo() {
    return item("mnuInfo");
}

QAction* mnuAddCosts() {
    return item("mnuAddCosts");
}

QAction* mnuProjectSwitcher() {
    return item("mnuProjectSwitcher");
}

QAction* mnuMainWindow() {
    return item("mnuMainWindow");
}

QAction* mnuEditReport() {
    return item("mnuEditReport");
}

QAction* mnuAddress() {
    return item("mnuAddress");
}

QAction* mnuPrograms() {
    return item("mnuPrograms");
}

QAction* mnuRollback() {
    return item("mnuRollback");
}

QAction* mnuSelectAll() {
    return item("mnuSelectAll");
}

QAction* mnuExportToExcel() {
    return item("mnuExportToExcel");
}

QMenu* mnuWindows() {
    return menu("mnuWindows");
}

QMenu* mnuPlugIns() {
    return menu("mnuPlugIns");
}

QMenu* mnuReports() {
    return menu("mnuReports");
}

QMenu* mnuExport() {
    return menu("mnuExport");
}

// Asks the bar itself, as the helper above passes no index.
QAction* mnuPlugIn(int index) {
    MenuBar* bar = MenuBar::current();
    return bar ? bar->item(QStringLiteral("mnuPlugIn"), index) : nullptr;
}
