/*
 * Fills and shows the archive window and deletes its selected entry. ShowArchive places the
 * window, shows it and has FillArchive list what CArchive finds. DeleteSelectedArchiveEntry hands
 * the entry to mdlKernelExtensionsDesktop and then goes through ShowArchive again, so the list is
 * rebuilt from the archive rather than edited in place.
 */
#include "archive/mdlMain_archive.h"

#include "archive/CArchive.h"
#include "archive/frmProjArchive.h"
#include "archive/mdlKernelExtensionsDesktop_archive.h"
#include "common/MenuItems.h"
#include "fw/Cursor.h"
#include "fw/WindowPlace.h"
#include "mainwindow/mdlMain_windows.h"
#include "projects/ProjectList.h"
#include "projects/frmProjSwitch.h"

#include <QAction>

namespace mdlMain {
namespace {

// Beside the navigator: 50 below its top (above when that leaves the screen) and 310 to its left
// (200 to its right when that is beyond the screen's width); then kept within the screen.
void placeBesideNavigator(frmProjArchive& window) {
    const QRect navigator = frmProjSwitch::instance().geometry();
    const ScreenArea screen = ScreenOf(frmProjSwitch::instance());
    // On a screen 1080 high, a navigator at 100 puts the window at 150; one at 1050 would give
    // 1100, so the window goes to 1000.
    const int top =
        navigator.top() + 50 < screen.full.height() ? navigator.top() + 50 : navigator.top() - 50;
    const int left = navigator.left() - 310 <= screen.full.width() ? navigator.left() - 310
                                                                   : navigator.left() + 200;
    fw::WindowPlace::placeWithin(window, {left, top}, screen.available);
}

} // namespace

void FillArchive() {
    frmProjArchive& window = frmProjArchive::instance();
    window.lstProjectArchive->DeleteAllRows();
    CArchive archive;
    archive.GetAvailableObjectsInArchive();
    // Index 0 is skipped: entries are taken from 1 on, and one index serves both lists.
    for (int i = 1; i < archive.sObjectNames.size(); ++i)
        window.addEntry(archive.sObjectNames[i], archive.bProjectSets[i]);
}

void ShowArchive() {
    frmProjArchive& window = frmProjArchive::instance();
    const QAction* navigatorItem = mnuProjectSwitcher();
    if (navigatorItem && navigatorItem->isChecked() && frmProjSwitch::exists())
        placeBesideNavigator(window);
    window.show();
    FillArchive();
}

void DeleteSelectedArchiveEntry() {
    if (!frmProjArchive::exists())
        return;
    const frmProjArchive& window = frmProjArchive::instance();
    const QString name = window.selectedName();
    if (name.isEmpty())
        return;
    // The argument that is filled decides the kind: a project name goes first, a set name second.
    if (window.selectedIsSet())
        mdlKernelExtensionsDesktop::DeleteFromArchive(QString(), name);
    else
        mdlKernelExtensionsDesktop::DeleteFromArchive(name, QString());
    ShowArchive();
}

} // namespace mdlMain
