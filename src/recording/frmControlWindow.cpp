/*
 * Runs the small floating window that shows project, program and elapsed time, and drives
 * recording with its timers. The one-second tick either records the front automatically or
 * advances a manual watch, which counts as running exactly while the button reads "Stop". A stop,
 * midnight or a clock jump turns the watched time into an end and a duration in the shared mdlMain
 * state, and then the activity window opens for them. The button's text is therefore state:
 * changing it changes what ticks and clicks do.
 */
#include "recording/frmControlWindow.h"

#include "common/TimedEnd.h"
#include "common/mdlMain_dates.h"
#include "common/mdlMain_menus.h"
#include "common/mdlMain_messages.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/Clock.h"
#include "fw/ClockReading.h"
#include "fw/Database.h"
#include "fw/ElidedLabel.h"
#include "fw/FrontProbe.h"
#include "fw/OneWindow.h"
#include "fw/WindowPlace.h"
#include "projects/mdlMain_projects.h"
#include "recording/RecordingHooks.h"
#include "recording/RunningBooking.h"
#include "recording/mdlKernelExtensionsDesktop_recording.h"
#include "recording/mdlMain_recording.h"
#include "recording/mdlMain_recordingstate.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

namespace {

const QString kDayEnd = QStringLiteral("23:59:59 Uhr");
const QString kProgramName = QStringLiteral("KV-Horatally");
const QString kShownProjectTip = QStringLiteral("Dies ist der Name Ihres gewählten Projektes. Auf "
                                                "dieses Projekt wird die aktuelle Zeit gebucht");

QTimer* timer(QObject* parent, int periodMs) {
    auto* t = new QTimer(parent);
    t->setInterval(periodMs);
    return t;
}

// Names too long for the window end in "…": the user sees their beginning.
QLabel* label(QWidget* parent, const QRect& place, const QString& help) {
    auto* l = new fw::ElidedLabel(parent);
    l->setGeometry(place);
    l->setAlignment(Qt::AlignCenter);
    l->setToolTip(help);
    QFont font = l->font();
    font.setPixelSize(11);
    l->setFont(font);
    // Display only: a click on a label is a click into the window.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

QPushButton* button(QWidget* parent) {
    auto* b = new QPushButton(QStringLiteral("Start"), parent);
    b->setGeometry(6, 47, 69, 20);
    QFont font = b->font();
    font.setPixelSize(12);
    b->setFont(font);
    // Even while the button is hidden, its text still decides whether a watch counts as running.
    b->hide();
    return b;
}

// Read anew at each call; the callers take -1 as switched on.
int option(const char* name) {
    return mdlMain::LoadOptionInteger(0, QString::fromLatin1(name));
}

} // namespace

// The first call builds the window, and the constructor shows it, so code that only wants to ask
// something checks exists() first.
frmControlWindow& frmControlWindow::instance() {
    return fw::OneWindow<frmControlWindow>::get([] { return new frmControlWindow; });
}

bool frmControlWindow::exists() {
    return fw::OneWindow<frmControlWindow>::exists();
}

frmControlWindow::frmControlWindow()
    : lblProjectName(label(this, {6, 8, 168, 15}, kShownProjectTip)),
      lblProgramName(label(
          this, {6, 29, 168, 15},
          QStringLiteral("Dies ist der Name des aktiven Programmes bzw. das zugehörige Dokument. "
                         "Also das Programm bzw. Dokument mit dem Sie arbeiten und zu dem die Zeit "
                         "gebucht wird."))),
      lblTime(label(this, {84, 49, 90, 15},
                    QStringLiteral("Hier sehen Sie die Zeit, seit dem Sie mit dem aktuellen "
                                   "Programm bzw. Dokument arbeiten"))),
      cmdStartStop(button(this)), tiRecordCurrentProcess(timer(this, 1000)),
      tiCheckUserActions(timer(this, 1000)), tiResetStop(timer(this, kMouseWatchMs)),
      tiCommit(timer(this, 60000)), tiCheckPlugInSQL(timer(this, 5000)) {
    // Closing deletes the window; a later instance() builds a new one with a fresh button and no
    // watch.
    setAttribute(Qt::WA_DeleteOnClose);
    // Floats above every program's windows and never takes the front when it shows.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(kProgramName);
    setFixedSize(185, 70);
    // Without tracking, moves would arrive only while a button is held, and a move between two
    // clicks could not reset bClicked1.
    setMouseTracking(true);
    shownProject = kProgramName;
    // RecordingAnswers compares with exactly this text to tell that no time is counted, so each
    // reset has to write it in the same form.
    lblTime->setText(QStringLiteral("00:00:00"));
    connect(cmdStartStop, &QPushButton::clicked, this, [this] { StartStopAction(); });
    connect(tiRecordCurrentProcess, &QTimer::timeout, this,
            [this] { tiRecordCurrentProcess_Action(); });
    connect(tiCheckUserActions, &QTimer::timeout, this, [this] { tiCheckUserActions_Action(); });
    connect(tiResetStop, &QTimer::timeout, this, [this] { tiResetStop_Action(); });
    connect(tiCommit, &QTimer::timeout, this, [this] { tiCommit_Action(); });
    connect(tiCheckPlugInSQL, &QTimer::timeout, this, [this] { tiCheckPlugInSQL_Action(); });
    // Only the commit timer starts with the window. The record tick stays stopped until, for
    // instance, startWatch() or resume() starts it.
    tiCommit->start();
    show();
}

// On a change of day, automatic recording gets an extra call with the day's end before the
// ordinary one, while a manual watch is split. The new day is stored last, because both branches
// compare with the old one.
void frmControlWindow::tiRecordCurrentProcess_Action() {
    const QDateTime now = fw::Clock::now();
    const int day = now.date().day();
    if (mdlMain::bgAutomaticTime) {
        if (day != mdlMain::igActiveDay)
            mdlMain::RecordCurrentProcess(true, kDayEnd);
        mdlMain::RecordCurrentProcess(false, QString());
    } else {
        // Split first, so that RecordTime already finds the start of the new part.
        if (watchRuns())
            splitWatch(now, day != mdlMain::igActiveDay);
        mdlMain::RecordTime(cmdStartStop->text() == QLatin1String("Start"));
    }
    mdlMain::igActiveDay = day;
}

// The running watch is split at midnight, and where the clock jumped (the computer slept): the
// part before goes to the activity window, up to the last tick before the jump, and the watch
// goes on from this tick.
void frmControlWindow::splitWatch(const QDateTime& now, bool newDay) {
    // Taken before watchSeen is renewed, or the jump could no longer be noticed.
    const QDateTime end = watchedUntil(now);
    watchSeen = fw::ClockReading::now();
    if (end == now && !newDay)
        return;
    // A watch begun at 23:50 that ticks at 00:00 has its first part end at 23:59:59, the last
    // second of its start day, and the next part begins at 00:00. The project is passed on, so the
    // split does not depend on the one being viewed.
    stopWatch(TimedEnd::of(mdlMain::gActiveStart, end));
    startWatch(now, watchProject);
}

QDateTime frmControlWindow::watchedUntil(const QDateTime& now) const {
    return watchSeen.jumpedBefore(fw::ClockReading::now()) ? watchSeen.moment() : now;
}

// The name is kept even while a watch runs and the label shows the watch's own project;
// standStill() then brings it back through nameProject().
void frmControlWindow::showProject(const QString& shown) {
    shownProject = shown;
    nameProject();
}

void frmControlWindow::nameProject() {
    if (!watchRuns()) {
        lblProjectName->setText(shownProject);
        lblProjectName->setToolTip(kShownProjectTip);
        return;
    }
    lblProjectName->setText(watchProject);
    // Key 0 means that no project bears the name any more. With the database closed this cannot be
    // asked, and the general text is used.
    if (watchProject == mdlMain::sgActiveProject)
        lblProjectName->setToolTip(kShownProjectTip);
    else if (recording::databaseOpen() && mdlMain::GetProjectKey(watchProject) == 0)
        lblProjectName->setToolTip(
            QStringLiteral("Das Projekt „%1“, in dem die Stoppuhr läuft, gibt es nicht mehr. "
                           "Beim Stoppen wählen Sie das Projekt, in dem ihre Zeit gebucht wird")
                .arg(watchProject));
    else
        lblProjectName->setToolTip(
            QStringLiteral("Dies ist das Projekt, in dem die Stoppuhr läuft. Auf dieses Projekt "
                           "wird ihre Zeit gebucht, welches Projekt oder welche Projektgruppe Sie "
                           "auch gerade ansehen"));
}

bool frmControlWindow::watchRuns() const {
    return cmdStartStop->text() == QLatin1String("Stop");
}

// Measures without stopping anything. Once endWatch() has fixed an end, that end is used, so
// repeated calls agree; before that, each call measures up to now, or up to the last tick before a
// clock jump.
std::optional<WaitingWatch::Part> frmControlWindow::watchedTime() const {
    if (!watchRuns())
        return std::nullopt;
    const TimedEnd end = TimedEnd::of(
        mdlMain::gActiveStart, watchEnded.isValid() ? watchEnded : watchedUntil(fw::Clock::now()));
    return WaitingWatch::Part{mdlMain::sgStartDate, mdlMain::sgActiveStartTime, end.endTime,
                              end.duration};
}

// Fixes the end but leaves the button at "Stop". The watch still counts as running, so takeWatch()
// can hand over its time, while stopWatchNow() no longer opens the activity window for it.
void frmControlWindow::endWatch() {
    if (!watchRuns() || watchEnded.isValid())
        return;
    watchEnded = watchedUntil(fw::Clock::now());
    tiRecordCurrentProcess->stop();
}

void frmControlWindow::stopWatchNow() {
    if (watchRuns() && !watchEnded.isValid())
        stopWatch(TimedEnd::of(mdlMain::gActiveStart, watchedUntil(fw::Clock::now())));
}

// The time is read before standStill(), which sets the button to "Start" and would leave
// watchedTime() with nothing to give.
std::optional<WaitingWatch::Part> frmControlWindow::takeWatch() {
    const std::optional<WaitingWatch::Part> watched = watchedTime();
    if (watched)
        standStill();
    return watched;
}

// Restarts the idle countdown at each sign of use: a pointer that differs from the stored
// position, or an idle time shorter than one period of this timer. With 10 minutes set,
// StopAfterXMinutes() is called 600000 ms after the last restart. A setting of 0 never restarts
// the countdown, and a missing idle reading does not count as typing.
void frmControlWindow::tiResetStop_Action() {
    fw::FrontProbe& probe = fw::FrontProbe::current();
    const QPoint mouse = probe.pointerPosition().value_or(QPoint());
    const bool moved = mouse.x() != mdlMain::dgLastMouseX || mouse.y() != mdlMain::dgLastMouseY;
    const std::optional<qint64> idle = probe.idleMilliseconds();
    const bool typed = idle && *idle < kMouseWatchMs;
    if ((moved || typed) && mdlMain::igStopAfterMinutes != 0) {
        tiCheckUserActions->setInterval(mdlMain::igStopAfterMinutes * 60000);
        tiCheckUserActions->start();
    }
    mdlMain::dgLastMouseX = mouse.x();
    mdlMain::dgLastMouseY = mouse.y();
}

void frmControlWindow::tiCheckUserActions_Action() {
    mdlMain::StopAfterXMinutes();
}

// Makes pending writes permanent once a minute; the open check comes before the database pointer
// is used.
void frmControlWindow::tiCommit_Action() {
    if (recording::databaseOpen())
        mdlMain::gActiveProjectsDB->commit();
}

void frmControlWindow::tiCheckPlugInSQL_Action() {
    if (mdlMain::GetActualFrontProcessName() == QLatin1String("KV-HTGenerateInvoiceX"))
        RecordingHooks::hooks().CheckForPlugInSQL();
}

// The options read at this click decide the button's job. With automatic recording it does nothing
// unless StartStopInControlWindow is on, and then either opens the activity window or pauses and
// resumes. Otherwise it starts and stops the manual watch.
void frmControlWindow::StartStopAction() {
    if (option("AutomaticTime") == -1) {
        if (option("StartStopInControlWindow") != -1)
            return;
        if (option("StartStopAddAction") == -1) {
            mdlKernelExtensionsDesktop::BringProcessForward(QStringLiteral("KVHT"), QString());
            RecordingHooks::hooks().ShowTemplateWindow();
            return;
        }
        if (cmdStartStop->text() == QLatin1String("Pause"))
            pause();
        else
            resume();
        return;
    }
    // A running watch stops whatever the navigator shows by now: its time goes to its project.
    if (watchRuns()) {
        stopWatchNow();
        return;
    }
    if (mdlMain::sgActiveProject.isEmpty()) {
        mdlMain::MsgBox(true,
                        QStringLiteral("Sie haben kein Projekt ausgewählt! Um Zeiten zu erfassen, "
                                       "müssen Sie ein Projekt auswählen!"),
                        QString(), QStringLiteral("KV-Horatally"));
        return;
    }
    startWatch(fw::Clock::now(), mdlMain::sgActiveProject);
}

// Only the booking that recording keeps running is closed, never the project's newest booking.
void frmControlWindow::pause() {
    mdlMain::bgPaused = true;
    tiRecordCurrentProcess->stop();
    const QDateTime now = fw::Clock::now();
    mdlMain::sgEndTime = mdlMain::FormatTimeToGerman(now.time());
    mdlMain::sgStartDate = mdlMain::FormatDateToGerman(now.date(), false);
    mdlMain::sgTime = TimedEnd::lengthOf(mdlMain::gActiveStart, now);
    // Closed with the same moment that went into sgEndTime and sgTime, so the shared state and the
    // booking are based on one reading of the clock.
    RunningBooking::close(now);
    lblProgramName->clear();
    lblTime->setText(QStringLiteral("00:00:00"));
    // Under automatic recording "Start" means paused: the next click finds no "Pause" and goes to
    // resume().
    cmdStartStop->setText(QStringLiteral("Start"));
}

// The booking of the last front opens again and the ticks go on with it, so one booking runs.
void frmControlWindow::resume() {
    mdlMain::bgPaused = false;
    const QDateTime now = fw::Clock::now();
    mdlMain::SetActiveStart(now);
    mdlMain::sgStartDate = mdlMain::FormatDateToGerman(now.date(), false);
    const QString front = mdlMain::sgActualFrontProcessName;
    // No booking opens for an empty front or for "Hortal". For other fronts openIfRecorded() still
    // decides whether the project records that text.
    if (!front.isEmpty() && front != QLatin1String("Hortal"))
        RunningBooking::openIfRecorded(mdlMain::sgActiveProject, front, now);
    cmdStartStop->setText(QStringLiteral("Pause"));
    mdlMain::sgPreviousProcess = front;
    tiRecordCurrentProcess->start();
}

// The watch starts on today's day: the ticks that would have moved the day on stopped with it, and
// only a midnight that passes while it runs splits it.
void frmControlWindow::startWatch(const QDateTime& now, const QString& project) {
    watchProject = project;
    mdlMain::SetActiveStart(now);
    mdlMain::igActiveDay = now.date().day();
    watchSeen = fw::ClockReading::now();
    mdlMain::sgStartDate = mdlMain::FormatDateToGerman(now.date(), false);
    // From here watchRuns() is true, which nameProject() needs in order to show the watch's
    // project.
    cmdStartStop->setText(QStringLiteral("Stop"));
    nameProject();
    tiRecordCurrentProcess->start();
}

// The end time and duration are set before the activity window opens, which books them.
void frmControlWindow::stopWatch(const TimedEnd& end) {
    mdlKernelExtensionsDesktop::BringProcessForward(QStringLiteral("KVHT"), QString());
    mdlMain::sgEndTime = end.endTime;
    mdlMain::sgTime = end.duration;
    // The button goes back before the activity window opens, so a click or tick meanwhile finds no
    // running watch. After a split, splitWatch() starts the watch again.
    standStill();
    RecordingHooks::hooks().ShowWatchedTimeWindow(watchProject);
}

void frmControlWindow::standStill() {
    lblTime->setText(QStringLiteral("00:00:00"));
    cmdStartStop->setText(QStringLiteral("Start"));
    tiRecordCurrentProcess->stop();
    // Comes after the button's text, because the label is chosen by watchRuns().
    nameProject();
}

// Acts on two presses with no mouse move between them: the first only sets bClicked1, the second
// clears it and, if contextual, calls ShowControlWindow(true). Only the second press has to be
// contextual.
bool frmControlWindow::Event_MouseDown(int, int, bool contextual) {
    mdlKernelExtensionsDesktop::AppActivate(false);
    if (!bClicked1) {
        bClicked1 = true;
        return false;
    }
    bClicked1 = false;
    if (contextual)
        mdlMain::ShowControlWindow(true);
    return false;
}

void frmControlWindow::Event_MouseMove(int, int) {
    bClicked1 = false;
}

void frmControlWindow::Event_Moved() {
    storePosition();
}

void frmControlWindow::Event_Activate() {
    // The open check stands first, so no option is read while the database is closed.
    if (recording::databaseOpen() && option("ShowControlWindow") == -1)
        mdlMain::SetMenuCheck(QStringLiteral("frmControlWindow"), true);
}

// The place of the window's inside, which is also what the next start restores.
void frmControlWindow::storePosition() {
    const QPoint at = fw::WindowPlace::inside(*this);
    // A left edge of 4 or less is not stored and the earlier place stays: x 5 is saved, x 4 is
    // not.
    if (at.x() <= 4 || !recording::databaseOpen())
        return;
    mdlMain::SaveOption(0, QStringLiteral("frmControlWindowTop"), QStringLiteral("Null"),
                        QStringLiteral("Null"), QString::number(at.y()));
    mdlMain::SaveOption(0, QStringLiteral("frmControlWindowLeft"), QStringLiteral("Null"),
                        QStringLiteral("Null"), QString::number(at.x()));
}

// The window ends its ticks, and with them a running watch: closed with its close box, the watch's
// time goes to the activity window as at its "Stop". The program's own close at its end finds the
// watch stopped, its time kept for the next start.
void frmControlWindow::closeEvent(QCloseEvent* event) {
    // True for a close that came from the window system, such as the close box, and false when
    // code calls close().
    if (event->spontaneous())
        stopWatchNow();
    tiRecordCurrentProcess->stop();
    mdlMain::SetMenuCheck(QStringLiteral("frmControlWindow"), false);
    // The last chance to store the place, as the window is deleted after closing.
    storePosition();
    QWidget::closeEvent(event);
}

// Moves made by code arrive here as well, so they are stored just like those made by the user.
void frmControlWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    Event_Moved();
}

void frmControlWindow::mousePressEvent(QMouseEvent* event) {
    // The left button with Qt's ControlModifier counts as the right one; on macOS Qt reports the
    // Command key as that modifier by default.
    const bool contextual =
        event->button() == Qt::RightButton ||
        (event->button() == Qt::LeftButton && event->modifiers().testFlag(Qt::ControlModifier));
    Event_MouseDown(event->position().toPoint().x(), event->position().toPoint().y(), contextual);
    QWidget::mousePressEvent(event);
}

void frmControlWindow::mouseMoveEvent(QMouseEvent* event) {
    Event_MouseMove(event->position().toPoint().x(), event->position().toPoint().y());
    QWidget::mouseMoveEvent(event);
}

void frmControlWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // This event comes when the window gains and when it loses activation; only the gain may set
    // the check mark.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}
