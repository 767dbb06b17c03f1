#pragma once

class QAction;
class QMenu;

// The menu items that program code reaches (check marks, captions, enabling, visibility). Each
// looks its item up by name in the registered menu bar at the time of the call, and gives null
// when there is no bar or the bar holds no item of that name.

QAction* mnuAbout();
QAction* mnuAboutKV();
QAction* mnuNews();
QAction* mnuHelpSystem();
QMenu* mnuWindows();
QAction* mnuControlWindow();
QAction* mnuArchive();
QAction* mnuProgs();
QAction* mnuBudget();
QAction* mnuInfo();
QAction* mnuAddCosts();
QAction* mnuProjectSwitcher();
QAction* mnuMainWindow();
QMenu* mnuPlugIns();
QAction* mnuPlugIn(int index);
QMenu* mnuReports();
QAction* mnuEditReport();
QAction* mnuAddress();
QAction* mnuPrograms();
QAction* mnuRollback();
QAction* mnuSelectAll();
QMenu* mnuExport();
QAction* mnuExportToExcel();
