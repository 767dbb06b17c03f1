#include "start/StartSupport.h"

#include <QPoint>

namespace {

// Bookings dragged from the main list onto a project of the navigator open the window that copies
// or moves them.
TEST_F(RealProgram, BookingsDraggedOntoAProjectOpenTheCopyMoveWindowThatAQuitEndsInOrder) {
    // The project a new database starts in gets bookings of its own.
    ASSERT_FALSE(createDatabaseIn(home(), addBookingToStartProject).isEmpty());
    ProgramRun run(home(), desktop.display());
    ASSERT_TRUE(startToMainWindow(run)) << run.output().toStdString();
    ASSERT_TRUE(waitForOutput(run, QStringLiteral("the main list shows"), 60000));
    // The start information of a first start would lie over the windows.
    const QString info =
        desktop.waitForWindow(run.pid(), QStringLiteral("Startinformationen"), 20000);
    if (!info.isEmpty())
        desktop.xdotool({"windowminimize", "--sync", info});
    const QString main = desktop.windows(run.pid(), kMainTitle, kMain).value(0);
    const QString navigator =
        desktop.windows(run.pid(), QStringLiteral("Projektnavigator")).value(0);
    ASSERT_FALSE(main.isEmpty());
    ASSERT_FALSE(navigator.isEmpty());
    desktop.xdotool({"windowactivate", "--sync", main});
    const QPoint mainPlace = desktop.clientOrigin(main);
    const QPoint navigatorPlace = desktop.clientOrigin(navigator);
    // The list's first row lies below the menu bar, the toolbar and the list's heading; the
    // navigator's first row is the project.
    const QPoint firstBooking = mainPlace + QPoint(100, 121);
    const QPoint firstProject = navigatorPlace + QPoint(60, 8);
    desktop.drag(firstBooking, firstProject);
    const QString copyMove =
        desktop.waitForWindow(run.pid(), QStringLiteral("Bewegen/kopieren"), 20000);
    ASSERT_FALSE(copyMove.isEmpty())
        << "main window at " << mainPlace.x() << "," << mainPlace.y() << ", navigator at "
        << navigatorPlace.x() << "," << navigatorPlace.y();
    // The window answers the mouse: a click on its button "Abbrechen" closes it.
    const QPoint cancel = desktop.clientOrigin(copyMove) + QPoint(55, 109);
    desktop.xdotool(
        {"mousemove", QString::number(cancel.x()), QString::number(cancel.y()), "click", "1"});
    EXPECT_TRUE(desktop.waitForNoWindow(run.pid(), QStringLiteral("Bewegen/kopieren"), 20000));
    // The desktop ending the session while the window of a second drop is open ends the program
    // in order.
    desktop.drag(firstBooking, firstProject);
    ASSERT_FALSE(
        desktop.waitForWindow(run.pid(), QStringLiteral("Bewegen/kopieren"), 20000).isEmpty());
    quit(run);
    EXPECT_EQ(run.exitCode(), 0) << run.output().toStdString();
}

} // namespace
