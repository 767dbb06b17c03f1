#pragma once

#include "app/App.h"
#include "app/mnuMenuX.h"
#include "settings/frmOptionsDialog.h"
#include "settings/mdlMain_databasefolder.h"

#include <QAction>
#include <QPushButton>
#include <QTabBar>
#include <QtTest/QTest>

// "Einstellungen" opened from the menu, where they are not open yet, on the tab.
inline frmOptionsDialog& settingsOn(frmOptionsDialog::Tab tab) {
    if (!frmOptionsDialog::exists())
        App::instance().menuBar().item("mnuOptions")->trigger();
    frmOptionsDialog& settings = frmOptionsDialog::instance();
    QTabBar& tabs = *settings.tabOptionsDialog;
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(tab).center());
    return settings;
}

inline void clickOk(frmOptionsDialog& settings) {
    QTest::mouseClick(settings.cmdOptionsOk, Qt::LeftButton);
}

// No folder chosen in the settings, as a new process of the program starts.
inline void forgetTheChoice() {
    mdlMain::sgOldDatabasePath.clear();
    mdlMain::sgNewDatabasePath.clear();
    mdlMain::bgCopyDelteOldDatabase = false;
}
