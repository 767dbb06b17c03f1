#pragma once

#include "db/WaitingWatch.h"
#include "fw/ClockReading.h"

#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QTimer;
struct TimedEnd;

// The small floating window of the recording: it shows the active project, the program or document
// being recorded and its time, carries the pause / start-stop button, and owns the timers of the
// recording tick, the idle stop, the periodic commit and the plug-in poll.
class frmControlWindow : public QWidget {
    Q_OBJECT
public:
    static frmControlWindow& instance();
    static bool exists();

    // The period of the mouse watch: how late an input can be seen.
    static constexpr int kMouseWatchMs = 1000;

    QLabel* lblProjectName;
    QLabel* lblProgramName;
    QLabel* lblTime;
    QPushButton* cmdStartStop;
    QTimer* tiRecordCurrentProcess;
    QTimer* tiCheckUserActions;
    QTimer* tiResetStop;
    QTimer* tiCommit;
    QTimer* tiCheckPlugInSQL;

    // The button's operation: pause / resume, the activity window, or the manual watch.
    void StartStopAction();
    // The running watch's time as its stop would give it to the activity window: up to now (up to
    // its last tick where the clock jumped since), or up to where the program's end stopped it;
    // none while the watch stands.
    std::optional<WaitingWatch::Part> watchedTime() const;
    // The program ends: a running watch stops at this moment, without the activity window, and
    // watchedTime keeps its time for the commits that follow, which keep it for the next start.
    void endWatch();
    // A running watch stops at this moment as its button stops it: the activity window asks for
    // the text of its time.
    void stopWatchNow();
    // A running watch stops at this moment without the activity window and gives its time, whose
    // text the caller asks for; none while the watch stands.
    std::optional<WaitingWatch::Part> takeWatch();
    // The manual watch runs: the button reads "Stop" (also once the program's end stopped it).
    bool watchRuns() const;
    // The project the watch was started in, where its time is asked for whatever the navigator
    // shows meanwhile.
    const QString& watchedProject() const { return watchProject; }
    // The navigator shows this project (or set, or the program's name where it shows none): the
    // window names it while the watch stands, and while the watch runs the project that the
    // watch counts for.
    void showProject(const QString& shown);

    void tiRecordCurrentProcess_Action();
    void tiCheckUserActions_Action();
    void tiResetStop_Action();
    void tiCommit_Action();
    void tiCheckPlugInSQL_Action();

    // A click into the window's free area brings the program to the front; a contextual click
    // right after another click puts the window back at the lower right corner.
    bool Event_MouseDown(int x, int y, bool contextual);
    void Event_MouseMove(int x, int y);
    void Event_Moved();
    void Event_Activate();

protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    frmControlWindow();
    void storePosition();
    void pause();
    void resume();
    void startWatch(const QDateTime& now, const QString& project);
    void stopWatch(const TimedEnd& end);
    // The watch stands: the button offers "Start", and the ticks end.
    void standStill();
    void splitWatch(const QDateTime& now, bool newDay);
    // Where the watch ends now: at its last tick when the clock jumped since.
    QDateTime watchedUntil(const QDateTime& now) const;
    // The project's name and its tool tip, which says where the time shown is booked.
    void nameProject();

    bool bClicked1 = false;
    // The watch's last tick.
    fw::ClockReading watchSeen;
    // Where the program's end stopped the watch.
    QDateTime watchEnded;
    QString watchProject;
    QString shownProject;
};
