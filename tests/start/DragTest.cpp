#include "start/StartSupport.h"

#include "fw/Database.h"

#include <QPoint>
#include <QThread>

namespace {

// Where the window's inside (without the window manager's frame) begins on the desktop.
QPoint clientOrigin(const Desktop& desktop, const QString& window) {
    QPoint origin;
    for (const QString& line :
         desktop.run(QStringLiteral("xwininfo"), {"-id", window}).split(QLatin1Char('\n'))) {
        const QString value = line.section(QLatin1Char(':'), 1).trimmed();
        if (line.contains(QLatin1String("Absolute upper-left X")))
            origin.setX(value.toInt());
        else if (line.contains(QLatin1String("Absolute upper-left Y")))
            origin.setY(value.toInt());
    }
    return origin;
}

// Presses the left button at from, moves in small steps to to and lets go there, as a hand
// drags.
void drag(const Desktop& desktop, const QPoint& from, const QPoint& to) {
    const auto at = [](const QPoint& p) {
        return QStringList{"mousemove", QString::number(p.x()), QString::number(p.y())};
    };
    desktop.xdotool(at(from) + QStringList{"click", "1"});
    QThread::msleep(300);
    desktop.xdotool(at(from) + QStringList{"mousedown", "1"});
    constexpr int kSteps = 20;
    for (int step = 1; step <= kSteps; ++step) {
        desktop.xdotool(at(from + (to - from) * step / kSteps));
        QThread::msleep(30);
    }
    QThread::msleep(300);
    desktop.xdotool(at(to) + QStringList{"mouseup", "1"});
}

// Bookings dragged from the main list onto a project of the navigator open the window that copies
// or moves them.
TEST_F(RealProgram, BookingsDraggedOntoAProjectOpenTheCopyMoveWindowThatAQuitEndsInOrder) {
    // The project a new database starts in gets bookings of its own.
    ASSERT_FALSE(createDatabaseIn(home(), [](fw::Database& db) {
                     db.execute(QStringLiteral(
                         "INSERT INTO T_SysActionLog SELECT MAX(l.TKey) + 1, '', '', p.TKey, "
                         "'Editor', '02.01.2024', '10:00:00 Uhr', '10:05:00 Uhr', '00:05:00', "
                         "1.25, 0, 0, '2024-01-02' FROM T_SysActionLog l, T_SysProjects p WHERE "
                         "p.bDefault = 1"));
                 }).isEmpty());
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
    const QPoint mainPlace = clientOrigin(desktop, main);
    const QPoint navigatorPlace = clientOrigin(desktop, navigator);
    // The list's first row lies below the menu bar, the toolbar and the list's heading; the
    // navigator's first row is the project.
    const QPoint firstBooking = mainPlace + QPoint(100, 121);
    const QPoint firstProject = navigatorPlace + QPoint(60, 8);
    drag(desktop, firstBooking, firstProject);
    const QString copyMove =
        desktop.waitForWindow(run.pid(), QStringLiteral("Bewegen/kopieren"), 20000);
    ASSERT_FALSE(copyMove.isEmpty())
        << "main window at " << mainPlace.x() << "," << mainPlace.y() << ", navigator at "
        << navigatorPlace.x() << "," << navigatorPlace.y();
    // The window answers the mouse: a click on its button "Abbrechen" closes it.
    const QPoint cancel = clientOrigin(desktop, copyMove) + QPoint(55, 109);
    desktop.xdotool(
        {"mousemove", QString::number(cancel.x()), QString::number(cancel.y()), "click", "1"});
    EXPECT_TRUE(desktop.waitForNoWindow(run.pid(), QStringLiteral("Bewegen/kopieren"), 20000));
    // The desktop ending the session while the window of a second drop is open ends the program
    // in order.
    drag(desktop, firstBooking, firstProject);
    ASSERT_FALSE(
        desktop.waitForWindow(run.pid(), QStringLiteral("Bewegen/kopieren"), 20000).isEmpty());
    quit(run);
    EXPECT_EQ(run.exitCode(), 0) << run.output().toStdString();
}

} // namespace
