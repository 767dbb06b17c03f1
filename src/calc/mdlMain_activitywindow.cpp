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
    if (watchStop) {
        frmTemplates::instance().OpenWatched();
        return;
    }
    const int row = selectedBookingRow();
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

// The watch's time that waits for its text, with the running watch's part: that joins them in
// their project, as the activity window holds the project while they wait.
WaitingWatch::Kept waitingWith(const std::optional<WaitingWatch::Part>& running) {
    WaitingWatch::Kept kept;
    if (frmTemplates::exists())
        kept = frmTemplates::instance().waiting();
    if (running) {
        if (kept.parts.isEmpty())
            kept.project = sgActiveProject;
        kept.parts.append(*running);
    }
    return kept;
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
    AskForWatchedTime(WaitingWatch::takeOver());
}

// The watch's time is booked in the project it ran in; where that is gone, the user learns which
// project books it instead before he confirms it.
void AskForWatchedTime(const WaitingWatch::Kept& watched) {
    if (watched.parts.isEmpty())
        return;
    if (watched.project != sgActiveProject) {
        if (CProjects().GetProjectKey(watched.project) != 0)
            SetActiveProject(watched.project, QString());
        else if (!watched.project.isEmpty())
            message(QStringLiteral("Das Projekt „%1“, in dem die Stoppuhr lief, gibt es nicht "
                                   "mehr. Mit „Übernehmen“ wird ihre Zeit im Projekt „%2“ "
                                   "gebucht, mit „Abbrechen“ verworfen.")
                        .arg(watched.project, sgActiveProject));
    }
    frmTemplates::instance().OpenKept(watched);
}

WaitingWatch::Kept TakeWatchedTime() {
    return waitingWith(frmControlWindow::exists() ? frmControlWindow::instance().takeWatch()
                                                  : std::nullopt);
}

void KeepWaitingWatch(fw::Database& db) {
    WaitingWatch::keep(db, waitingWith(frmControlWindow::exists()
                                           ? frmControlWindow::instance().watchedTime()
                                           : std::nullopt));
}

} // namespace mdlMain
