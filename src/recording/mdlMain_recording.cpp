#include "recording/mdlMain_recording.h"

#include "common/TimedEnd.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/Clock.h"
#include "fw/FrontProbe.h"
#include "projects/mdlMain_projects.h"
#include "recording/CGetProcessInfo.h"
#include "recording/RunningBooking.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlKernelExtensionsDesktop_recording.h"
#include "recording/mdlMain_recordingstate.h"

#include <QLabel>
#include <QTimer>

namespace mdlMain {

namespace {

const QString kSelf = QStringLiteral("Hortal");
const QString kNothingInFront = QStringLiteral("Kein aktives Programm/Dokument");
const QString kNoDesktop = QStringLiteral("Ohne X11 wird nichts aufgezeichnet");

void showFront(frmControlWindow& window, const QString& front, const QDateTime& now) {
    window.lblProgramName->setText(front);
    // The time counts while a booking runs: the booking of the previous front.
    window.lblTime->setText(
        RunningBooking::isRunning() ? TimedEnd::lengthOf(RunningBooking::start(), now) : QString());
}

void changeFront(const QString& front, const QString& endTime, const QDateTime& now, bool canOpen) {
    if (!sgPreviousProcess.isEmpty()) {
        if (endTime.isEmpty())
            RunningBooking::close(now);
        else
            RunningBooking::closeAt(endTime);
        SetActiveStart(now);
    }
    if (front != kSelf) {
        if (canOpen)
            RunningBooking::openIfRecorded(sgActiveProject, front, now);
        SetActiveStart(now);
    }
    sgPreviousProcess = front;
}

// The idle stop ends the running booking at the last input, not at the moment it notices.
void endAtLastInput(qint64 idleMs) {
    if (!RunningBooking::isRunning())
        return;
    RunningBooking::close(std::max(fw::Clock::now().addMSecs(-idleMs), RunningBooking::start()));
}

} // namespace

QString GetActualFrontProcessName() {
    CGetProcessInfo info;
    const QString front = info.GetFrontProcessName();
    QString name;
    if (front.contains(kSelf, Qt::CaseInsensitive)) {
        name = kSelf;
    } else {
        const QString window = info.GetNameOfFirstMacWindow();
        const QString again = info.GetFrontProcessName();
        name = window.isEmpty() || window == QLatin1String("Error")
                   ? again
                   : again + QStringLiteral(" - ") + window;
        name.remove(QChar(0));
    }
    igActualFrontProcessId = info.GetFrontProcessId();
    if (name.trimmed().startsWith(QLatin1String("KV-HortalX"), Qt::CaseInsensitive))
        return kSelf;
    return name;
}

void RecordCurrentProcess(bool force, const QString& endTime) {
    // A pause books nothing, whatever asks (a project chosen in the navigator, the hand-over).
    if (RecordingPaused())
        return;
    frmControlWindow& window = frmControlWindow::instance();
    if (sgActiveProject.isEmpty()) {
        window.showProject(QStringLiteral("KV-Horatally"));
        return;
    }
    // After a sleep the booking ends where recording last saw it, and what is in front now is
    // booked from now on.
    const bool woke = RunningBooking::closeIfClockJumped();
    const QDateTime now = fw::Clock::now();
    const bool desktop = fw::FrontProbe::current().available();
    const QString read = desktop ? GetActualFrontProcessName() : QString();
    sgActualFrontProcessName = read.isEmpty() ? kNothingInFront : read;
    if (sgActualFrontProcessName != kSelf)
        showFront(window, desktop ? sgActualFrontProcessName : kNoDesktop, now);
    if (sgActualFrontProcessName != sgPreviousProcess || force || woke)
        changeFront(sgActualFrontProcessName, endTime, now, desktop);
}

// The running watch counts on whatever the navigator shows: its time goes to its own project.
void RecordTime(bool stopped) {
    frmControlWindow& window = frmControlWindow::instance();
    if (stopped) {
        if (sgActiveProject.isEmpty())
            window.showProject(QStringLiteral("KV-Horatally"));
        return;
    }
    window.lblTime->setText(TimedEnd::lengthOf(gActiveStart, fw::Clock::now()));
}

void StopAfterXMinutes() {
    fw::FrontProbe& probe = fw::FrontProbe::current();
    const QPoint mouse = probe.pointerPosition().value_or(QPoint());
    const std::optional<qint64> idle = probe.idleMilliseconds();
    const qint64 limit = qint64(igStopAfterMinutes) * 60000;
    // With the desktop's idle time keys count as input too; without it only the mouse does.
    const bool still = idle ? *idle >= limit - frmControlWindow::kMouseWatchMs
                            : mouse.x() == dgLastMouseX && mouse.y() == dgLastMouseY;
    dgLastMouseX = mouse.x();
    dgLastMouseY = mouse.y();
    if (!still)
        return;
    endAtLastInput(idle.value_or(limit));
    mdlKernelExtensionsDesktop::AppActivate(false);
}

bool StartRecording() {
    if (!recording::databaseOpen())
        return false;
    SetDefaultProject();
    return true;
}

} // namespace mdlMain
