/*
 * Hands over from background recording to the program's own windows. AppActivate pulls the process
 * forward, lets handOver stop the timers and bring back the main view, then raises the open tool
 * windows. The closeBooking flag runs through the whole path: it decides whether stopRecording
 * goes on to RecordCurrentProcess and whether the log is repaired, committed and shown afresh. The
 * idle stop passes false, having already ended a running booking at the last input.
 */
#include "recording/mdlKernelExtensionsDesktop_recording.h"

#include "common/MenuItems.h"
#include "common/mdlMain_menus.h"
#include "common/mdlMain_start.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/Cursor.h"
#include "fw/Database.h"
#include "projects/mdlMain_navigator.h"
#include "recording/CGetProcessInfo.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recording.h"
#include "recording/mdlMain_recordingstate.h"
#include "view/MainView.h"
#include "view/mdlMain_view.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTimer>

namespace mdlKernelExtensionsDesktop {
namespace {

int option(const char* name) {
    return mdlMain::LoadOptionInteger(0, QString::fromLatin1(name));
}

// Stops recording; the running booking is closed only when the program really is in front again.
// In pause mode the bookings still running are removed then too.
void stopRecording(bool closeBooking) {
    frmControlWindow::instance().tiRecordCurrentProcess->stop();
    if (!closeBooking)
        return;
    // With this option off, automatic recording has no button in the control window and so no
    // pause mode; the booking is closed but no log entries are deleted.
    if (option("StartStopInControlWindow") != -1) {
        mdlMain::RecordCurrentProcess(true, QString());
        return;
    }
    if (mdlMain::sgActiveProject.isEmpty())
        return;
    // Forced, so that the booking closes even when the front is the same as at the last tick.
    // While a pause holds, the call returns without booking.
    mdlMain::RecordCurrentProcess(true, QString());
    if (option("StartStopAddAction") == 0)
        CProjects().DeleteEmptyEntrysInLog();
}

void repairAndCommit() {
    fw::Cursor::setWatch();
    CProjects().UpdateZeroEntrysInLog();
    fw::Cursor::setArrow();
    mdlMain::gActiveProjectsDB->commit();
}

void handOver(bool closeBooking) {
    frmControlWindow& window = frmControlWindow::instance();
    const QAction* item = mnuControlWindow();
    const bool wanted = item && item->isChecked();
    window.setVisible(wanted);
    mdlMain::SetMenuCheck(QStringLiteral("frmControlWindow"), wanted);
    if (mdlMain::bgAutomaticTime)
        stopRecording(closeBooking);
    // Comes after stopRecording, so that the repair and the commit cover the booking just closed.
    if (closeBooking && !mdlMain::bgFirstStart)
        repairAndCommit();
    window.tiResetStop->stop();
    window.tiCheckUserActions->stop();
    // A manual watch keeps its labels, because its tick is not stopped here and its time counts
    // on.
    if (mdlMain::bgAutomaticTime) {
        window.lblProgramName->clear();
        window.lblTime->setText(QStringLiteral("00:00:00"));
    }
    MainView::ShowWindow(false);
    if (option("HideProjectnavigator") == -1)
        mdlMain::ShowProjectSwitcher(false);
    if (closeBooking)
        MainView::Refresh();
    MainView::ActivateIfVisible();
}

// The program's open tool windows, in the order in which they come forward; the activity window
// is not shown again, its text field takes the focus.
void bringToolWindowsForward() {
    static const char* const kOrder[] = {"frmAddCost",       "frmBud",       "frmCalculateActions",
                                         "frmEditData",      "frmFilter",    "frmImport",
                                         "frmInfo",          "frmProgs",     "frmProjArchive",
                                         "frmUpdateWindow",  "frmAddress",   "frmReportEditor",
                                         "frmReportPreview", "frmStartInfo", "frmUpdateWindow"};
    const QWidgetList windows = QApplication::topLevelWidgets();
    // A later raise lands above an earlier one, so frmInfo ends up over frmFilter when both are
    // open.
    for (const char* name : kOrder) {
        for (QWidget* window : windows) {
            if (window->isVisible() && qstrcmp(window->metaObject()->className(), name) == 0)
                window->raise();
        }
    }
    for (QWidget* window : windows) {
        if (window->isVisible() &&
            qstrcmp(window->metaObject()->className(), "frmTemplates") == 0) {
            if (auto* field = window->findChild<QWidget*>(QStringLiteral("txtTemplate")))
                field->setFocus();
        }
    }
}

} // namespace

void AppActivate(bool closeBooking) {
    if (mdlMain::bgAddProg)
        return;
    // Must precede handOver: RecordCurrentProcess reads what is in front, and only when that is
    // this program does it close the booking without opening another.
    BringProcessForward(QStringLiteral("KVHT"), QString());
    if (recording::databaseOpen())
        handOver(closeBooking);
    bringToolWindowsForward();
}

void BringProcessForward(const QString& name, const QString&) {
    CGetProcessInfo().BringProcessForward(name, QString());
}

} // namespace mdlKernelExtensionsDesktop
