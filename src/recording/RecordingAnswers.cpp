/*
 * Registers the recording's functions in the hooks of the projects code, so that a project switch
 * can ask about the front and the running time, close the booking and retitle the control window.
 */
#include "recording/RecordingAnswers.h"

#include "fw/Clock.h"
#include "projects/ProjectsHooks.h"
#include "recording/RunningBooking.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlKernelExtensionsDesktop_recording.h"
#include "recording/mdlMain_recording.h"
#include "recording/mdlMain_recordingstate.h"

#include <QLabel>

namespace RecordingAnswers {
namespace {

bool otherProgramInFront() {
    const QString& front = mdlMain::sgActualFrontProcessName;
    return !front.isEmpty() && front != QLatin1String("Hortal");
}

bool controlWindowCountsTime() {
    // Asked first, because instance() would build and show the window just to read its time.
    if (!frmControlWindow::exists())
        return false;
    const QString time = frmControlWindow::instance().lblTime->text();
    return !time.isEmpty() && time != QLatin1String("00:00:00");
}

// The previous process is cleared with the booking, so the shared state names no front whose
// booking has already ended.
void closeRunningBooking() {
    RunningBooking::close(fw::Clock::now());
    mdlMain::sgPreviousProcess.clear();
}

} // namespace

void install() {
    ProjectsHooks::Hooks& projects = ProjectsHooks::hooks();
    projects.OtherProgramInFront.set(otherProgramInFront);
    projects.ControlWindowCountsTime.set(controlWindowCountsTime);
    projects.CloseRunningBooking.set(closeRunningBooking);
    projects.RecordCurrentProcess.set(mdlMain::RecordCurrentProcess);
    projects.AppActivate.set(mdlKernelExtensionsDesktop::AppActivate);
    projects.SetControlWindowTitle.set(
        [](const QString& title) { frmControlWindow::instance().showProject(title); });
}

} // namespace RecordingAnswers
