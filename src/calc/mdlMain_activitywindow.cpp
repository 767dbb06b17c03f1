#include "calc/mdlMain_activitywindow.h"

#include "calc/frmTemplates.h"
#include "common/mdlMain_messages.h"
#include "db/CProjects.h"
#include "db/WaitingWatch.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/ListBox.h"
#include "log/mdlMain_fills.h"
#include "projects/mdlMain_projects.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recording.h"
#include "view/MainView.h"

namespace mdlMain {

namespace {

void message(const QString& text) {
    MsgBox(true, text, QString(), QStringLiteral("KV-Horatally"));
}

// The booking row the user selected in the main list since its last refill; -1 for none. A
// cumulated row is no booking.
int selectedBookingRow() {
    if (!MainView::Exists())
        return -1;
    const fw::ListBox& list = *MainView::List();
    const int row = list.ListIndex();
    if (MainView::ListIndex() == -1 || row < 0 || BookingKeyOfRow(list, row) == 0)
        return -1;
    return row;
}

bool newestEntryIsProgramTime() {
    CProjects newest;
    newest.GetProgramLogValue(CProjects().GetLastTKeyFromLog(sgActiveProject));
    return newest.sEndTimes.size() > 1 && !newest.bActions.last();
}

// watchStop: opened for the time of a stop of the manual watch, which the window books itself:
// the main list's selection plays no part then.
void openTemplateWindow(bool watchStop) {
    if (!sgActiveProjectSet.isEmpty()) {
        message(QStringLiteral("In einer Projektgruppe ist dies nicht möglich!"));
        return;
    }
    const int row = watchStop ? -1 : selectedBookingRow();
    if (row >= 0) {
        fw::ListBox& list = *MainView::List();
        const QString kind = list.RowTag(row).toString();
        if (kind == QLatin1String("Cost") || kind == QLatin1String("Exchange")) {
            message(QStringLiteral("Sie können keine Tätigkeit bei Kosten oder Erträgen "
                                   "hinterlegen. Wählen Sie ein Programm!"));
            return;
        }
        if (kind == QLatin1String("Action") || kind == QLatin1String("CalcAction")) {
            message(QStringLiteral("Sie können keine Tätigkeit bei einer Tätigkeit hinterlegen. "
                                   "Wählen Sie ein Programm!"));
            list.setListIndex(-1);
            return;
        }
        frmTemplates::instance().Open(false, BookingKeyOfRow(list, row));
        return;
    }
    if (bgAutomaticTime && !newestEntryIsProgramTime()) {
        message(QStringLiteral("Seit der letzten Tätigkeit wurden keine Programme aufgezeichnet! "
                               "Somit kann keine neue Tätigkeit hinterlegt werden!"));
        return;
    }
    frmTemplates::instance().Open(true, 0);
}

} // namespace

// Every row is read by index within the list's bounds, so the checks never fail midway and
// never need a second run.
void ShowTemplateWindow() {
    openTemplateWindow(false);
}

void ShowWatchedTimeWindow() {
    openTemplateWindow(true);
}

void ShowKeptWatchedTime() {
    const WaitingWatch::Kept kept = WaitingWatch::takeOver();
    if (kept.parts.isEmpty())
        return;
    if (kept.project != sgActiveProject && CProjects().GetProjectKey(kept.project) != 0)
        SetActiveProject(kept.project, QString());
    frmTemplates::instance().OpenKept(kept);
}

// The running watch's time joins the stops that wait, in their project: the activity window
// holds the project while they wait.
void KeepWaitingWatch(fw::Database& db) {
    WaitingWatch::Kept kept;
    if (frmTemplates::exists())
        kept = frmTemplates::instance().waiting();
    const std::optional<WaitingWatch::Part> running =
        frmControlWindow::exists() ? frmControlWindow::instance().watchedTime() : std::nullopt;
    if (running) {
        if (kept.parts.isEmpty())
            kept.project = sgActiveProject;
        kept.parts.append(*running);
    }
    WaitingWatch::keep(db, kept);
}

} // namespace mdlMain
