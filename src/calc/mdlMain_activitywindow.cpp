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

void openTemplateWindow() {
    if (!sgActiveProjectSet.isEmpty()) {
        message(QStringLiteral("In einer Projektgruppe ist dies nicht möglich!"));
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

// The watch's project is gone (deleted or archived while it ran, or not kept by an earlier
// version): the activity window offers the projects to book its time into.
void tellProjectGone(const QString& project) {
    const QString gone =
        project.isEmpty()
            ? QStringLiteral("Das Projekt, in dem die Stoppuhr lief, gibt es nicht mehr.")
            : QStringLiteral("Das Projekt „%1“, in dem die Stoppuhr lief, gibt es nicht mehr.")
                  .arg(project);
    message(gone + QStringLiteral(" Mit „Übernehmen“ wird ihre Zeit in dem Projekt gebucht, das "
                                  "Sie unter „Projekt“ wählen, mit „Abbrechen“ verworfen."));
}

// The watch's time is asked for in the project it ran in, whatever project or set the navigator
// shows by now.
void showWatchedProject(const QString& project) {
    if (!project.isEmpty() && project == sgActiveProject)
        return;
    if (GetProjectKey(project) != 0)
        SetActiveProject(project, QString());
    else
        tellProjectGone(project);
}

// Stops of the watch wait for their text already: the window holds their project.
bool watchedTimeAsked() {
    return frmTemplates::exists() && !frmTemplates::instance().waiting().parts.isEmpty();
}

// The watch's time that waits for its text, with the running watch's part: that joins them in
// their project, as the activity window holds the project while they wait.
WaitingWatch::Kept waitingWith(const std::optional<WaitingWatch::Part>& running) {
    WaitingWatch::Kept kept;
    if (frmTemplates::exists())
        kept = frmTemplates::instance().waiting();
    if (running) {
        if (kept.parts.isEmpty())
            kept.project = frmControlWindow::instance().watchedProject();
        kept.parts.append(*running);
    }
    return kept;
}

} // namespace

// Every row is read by index within the list's bounds, so the checks never fail midway and
// never need a second run.
void ShowTemplateWindow() {
    openTemplateWindow();
}

void ShowWatchedTimeWindow(const QString& project) {
    if (!watchedTimeAsked())
        showWatchedProject(project);
    frmTemplates::instance().OpenWatched(project);
}

void ShowKeptWatchedTime() {
    AskForWatchedTime(WaitingWatch::takeOver());
}

void AskForWatchedTime(const WaitingWatch::Kept& watched) {
    if (watched.parts.isEmpty())
        return;
    showWatchedProject(watched.project);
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
