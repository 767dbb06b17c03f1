#include "x11/DesktopSession.h"

#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/LogFile.h"
#include "fw/RecordSet.h"
#include "support/FreshDatabase.h"

#include <QDateTime>
#include <QFile>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <list>
#include <thread>

namespace {

const QString kControlWindow = QStringLiteral("^KV-Horatally$");
// "Tätigkeit hinterlegen": xdotool's patterns are byte-wise.
const QString kActivityWindow = QStringLiteral("hinterlegen$");
const QString kText = QStringLiteral("Halb fertig");

// How the program ends while the watch's time waits for its text or the watch runs.
enum class End { Logout, DisplayLost, KilledAfterACommit, CtrlQ };

struct WatchEnd {
    const char* name;
    End end;
    bool overMidnight = false;
};

void PrintTo(const WatchEnd& end, std::ostream* os) {
    *os << end.name;
}

// A stretch of the watch as stored: its day, start, end and length.
struct Stretch {
    QString date;
    QString start;
    QString end;
    QString time;
    QString text;
    bool operator==(const Stretch&) const = default;
    QDateTime at(const QString& timeOfDay) const {
        return QDateTime(QDate::fromString(date, "dd.MM.yyyy"),
                         QTime::fromString(timeOfDay.left(8), "HH:mm:ss"));
    }
    // The length from its start to its end, as stored lengths read.
    QString length() const {
        return QTime(0, 0).addSecs(int(at(start).secsTo(at(end)))).toString("HH:mm:ss");
    }
};

void PrintTo(const Stretch& s, std::ostream* os) {
    *os << s.date.toStdString() << ' ' << s.start.toStdString() << '-' << s.end.toStdString() << ' '
        << s.time.toStdString() << " \"" << s.text.toStdString() << '"';
}

// The real program on a virtual desktop with the manual watch, recording into a database made by
// the program's own first start.
class DesktopWatchTest : public FreshDatabase, public ::testing::WithParamInterface<WatchEnd> {
protected:
    void SetUp() override {
        FreshDatabase::SetUp();
        if (!desktop().running())
            GTEST_SKIP() << "Xvfb, jwm or xdotool is missing";
        mdlMain::SaveOption(0, "AutomaticTime", "Null", "0", "Null");
        mdlMain::SaveOption(0, "StartInfo", "Null", "1", "Null");
        db().commit();
        file = db().databaseFile;
        mdlMain::gActiveProjectsDB->close();
    }

    DesktopSession& desktop() { return sessions.back(); }

    // A click on the button of the control window, "Start" or "Stop".
    void clickTheWatch() {
        const QString control = desktop().waitForWindow(kControlWindow);
        ASSERT_FALSE(control.isEmpty());
        desktop().xdotool({"mousemove", "--window", control, "40", "57", "click", "1"});
    }

    void typeInto(const QString& window, const QStringList& keys) {
        desktop().xdotool(QStringList{"windowactivate", "--sync", window} + keys);
    }
    // Types the text into the activity window and waits until its field shows it: a program
    // that a busy machine holds back takes the keys later, and an end before that would keep
    // the part it had taken. heldBack: the program of that process is stopped while the keys
    // come and goes on three seconds later, as on a busy machine.
    void typeTheText(const QString& window, qint64 heldBack = 0) {
        typeInto(window, {});
        std::thread goesOn;
        if (heldBack > 0 && ::kill(pid_t(heldBack), SIGSTOP) == 0)
            goesOn = std::thread([heldBack] {
                DesktopSession::pause(3000);
                ::kill(pid_t(heldBack), SIGCONT);
            });
        typeInto(window, {"type", "--delay", "50", kText});
        const bool shown = desktop().waitForFieldText(window, kText);
        if (goesOn.joinable())
            goesOn.join();
        ASSERT_TRUE(shown) << "the activity window's field never held the typed text";
    }

    // Return in the activity window books its text, and the window goes.
    void bookWithReturn(const QString& window) {
        typeInto(window, {"key", "Return"});
        EXPECT_TRUE(DesktopSession::waitFor(
            [&] { return desktop().windows(kActivityWindow).isEmpty(); }, 30000))
            << "Return did not book the text";
    }

    // The rows of the table as another connection reads them: only what the program committed.
    QList<Stretch> committed(const QString& select) {
        fw::Database reader;
        reader.databaseFile = file;
        if (!reader.connect())
            return {};
        QList<Stretch> rows;
        for (fw::RecordSet rs = reader.select(select); !rs.eof(); rs.moveNext())
            rows << Stretch{rs.text("sStartDate"), rs.text("sStartTime"), rs.text("sEndTime"),
                            rs.text("sTime"), rs.text("sText")};
        return rows;
    }
    QList<Stretch> waiting() {
        return committed("SELECT sStartDate, sStartTime, sEndTime, sTime, sText FROM "
                         "T_SysWaitingWatch ORDER BY TKey");
    }
    QList<Stretch> activities() {
        return committed("SELECT sStartDate, sStartTime, sEndTime, sTime, sProgram AS sText FROM "
                         "T_SysActionLog WHERE bAction <> 0 AND sProgram = 'Halb fertig'");
    }
    QList<Stretch> noted() {
        return committed("SELECT strftime('%d.%m.%Y', daStartDate) AS sStartDate, sStartTime, "
                         "sEndTime, '' AS sTime, '' AS sText FROM T_SysWatchedTimes");
    }

    static QString logged() {
        QFile log(fw::LogFile::path());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    // The program's clock, KVHT_CLOCK_OFFSET seconds ahead of the system's.
    QDateTime programNow() const { return QDateTime::currentDateTime().addSecs(clockOffset); }

    // Ends the program as the parameter says; a kill comes once keptByACommit sees what a commit
    // kept, killAfterMs later. Gives the program's clock as the end began (for the kill: as the
    // commit was seen).
    QDateTime endTheProgram(QProcess& program, const std::function<bool()>& keptByACommit,
                            int killAfterMs) {
        QDateTime began = programNow();
        switch (GetParam().end) {
        case End::CtrlQ:
            typeInto(desktop().waitForWindow(QStringLiteral("^DemoKV-HT$")), {"key", "ctrl+q"});
            DesktopSession::expectEndedInOrder(program);
            break;
        case End::Logout:
            program.terminate();
            DesktopSession::expectEndedInOrder(program);
            break;
        case End::DisplayLost:
            desktop().endDisplay();
            DesktopSession::expectEndedInOrder(program);
            // Its lines as it ends reach the log too, not only stderr.
            EXPECT_TRUE(logged().contains("the display is gone")) << logged().toStdString();
            sessions.emplace_back();
            break;
        case End::KilledAfterACommit:
            EXPECT_TRUE(DesktopSession::waitFor(
                [&] {
                    began = programNow();
                    return keptByACommit();
                },
                150000))
                << "no commit kept the watch's time";
            DesktopSession::pause(killAfterMs);
            program.kill();
            program.waitForFinished(10000);
            break;
        }
        return began;
    }

    // The program shows the activity window at its start; killed when a second crash is asked
    // for, it is started once more, which shows it again.
    QString askedAtTheStart() {
        QString window = desktop().waitForWindow(kActivityWindow);
        EXPECT_FALSE(window.isEmpty()) << "the next start did not ask for the text";
        return window;
    }

    std::list<DesktopSession> sessions{1};
    QString file;
    qint64 clockOffset = 0;
};

// "Start" and "Stop" in the control window, "Halb fertig" typed into the activity window while a
// busy machine holds the program back; once the field shows it the desktop ends the program
// before the text is booked. The stopped time and the text are
// kept; the next start opens the window with them (after a kill, a second kill there before the
// text changes nothing), and Return books the time once, with the watch's own times.
TEST_P(DesktopWatchTest, TheStoppedTimeWaitingForItsTextIsAskedForAtTheNextStart) {
    QProcess& first = desktop().startProgram();
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_NO_FATAL_FAILURE(clickTheWatch());
    DesktopSession::pause(3000);
    ASSERT_NO_FATAL_FAILURE(clickTheWatch());
    const QString activity = desktop().waitForWindow(kActivityWindow);
    const QDateTime stopped = QDateTime::currentDateTime().addSecs(1);
    ASSERT_FALSE(activity.isEmpty()) << "Stop opened no activity window";
    ASSERT_NO_FATAL_FAILURE(typeTheText(activity, first.processId()));

    endTheProgram(
        first,
        [&] {
            const QList<Stretch> kept = waiting();
            return kept.size() == 1 && kept[0].text == kText;
        },
        0);
    const QList<Stretch> kept = waiting();
    ASSERT_EQ(kept.size(), 1) << testing::PrintToString(kept);
    EXPECT_EQ(kept[0].text, kText);
    EXPECT_GE(kept[0].at(kept[0].start), started) << testing::PrintToString(kept);
    EXPECT_LE(kept[0].at(kept[0].end), stopped) << testing::PrintToString(kept);
    EXPECT_EQ(kept[0].length(), kept[0].time);

    QProcess* next = &desktop().startProgram();
    QString window = askedAtTheStart();
    if (GetParam().end == End::KilledAfterACommit) {
        next->kill();
        next->waitForFinished(10000);
        EXPECT_EQ(waiting(), kept);
        next = &desktop().startProgram();
        window = askedAtTheStart();
    }
    ASSERT_FALSE(window.isEmpty());
    bookWithReturn(window);
    next->terminate();
    DesktopSession::expectEndedInOrder(*next);

    const Stretch booked{kept[0].date, kept[0].start, kept[0].end, kept[0].time, kText};
    EXPECT_EQ(activities(), QList<Stretch>{booked});
    EXPECT_EQ(waiting(), QList<Stretch>{});
    const QList<Stretch> times = noted();
    ASSERT_EQ(times.size(), 1);
    EXPECT_EQ(times[0].start, kept[0].start);
    EXPECT_EQ(times[0].end, kept[0].end);
}

// "Start" in the control window, and the watch left running (where it runs into midnight, the
// activity window opens for the part before it, and "Halb fertig" is typed there) until the
// program ends: Ctrl+Q, the logout (SIGTERM), the display's end, or kill -9 a few seconds after a
// commit kept it. The time is kept for the next start, up to the end to the second (after the
// kill: up to that commit, none after it); the next start opens the activity window, and Return
// books each part once with the watch's own times.
class DesktopRunningWatchTest : public DesktopWatchTest {
protected:
    // After midnight: the part before waits in the activity window, which gets the text.
    void runIntoMidnight() {
        const QDateTime midnight(started.date().addDays(1), QTime(0, 0));
        ASSERT_GT(programNow().secsTo(midnight), 2) << "the start took too long";
        ASSERT_TRUE(DesktopSession::waitFor(
            [&] { return !desktop().windows(kActivityWindow).isEmpty(); }, 90000))
            << "midnight opened no activity window";
        ASSERT_GE(programNow(), midnight);
        ASSERT_NO_FATAL_FAILURE(typeTheText(desktop().waitForWindow(kActivityWindow)));
    }

    QDateTime started;
};

TEST_P(DesktopRunningWatchTest, TheRunningWatchIsAskedForAtTheNextStart) {
    if (GetParam().overMidnight) {
        clockOffset =
            QDateTime::currentDateTime().secsTo(QDateTime(QDate::currentDate(), QTime(23, 59, 15)));
        qputenv("KVHT_CLOCK_OFFSET", QByteArray::number(clockOffset));
    }
    QProcess& first = desktop().startProgram();
    qunsetenv("KVHT_CLOCK_OFFSET");
    started = programNow().addSecs(-1);
    ASSERT_NO_FATAL_FAILURE(clickTheWatch());
    if (GetParam().overMidnight)
        ASSERT_NO_FATAL_FAILURE(runIntoMidnight());
    else
        DesktopSession::pause(3000);
    // Up to the end to the second; after the kill, up to the commit seen, which came at most one
    // reading of the table before.
    const bool killed = GetParam().end == End::KilledAfterACommit;
    const QDateTime began = endTheProgram(
        first, [&] { return !waiting().isEmpty(); }, 5000);
    const QDateTime from = began.addSecs(killed ? -2 : -1);
    const QDateTime to = killed ? began : programNow();

    const QList<Stretch> kept = waiting();
    ASSERT_EQ(kept.size(), GetParam().overMidnight ? 2 : 1) << testing::PrintToString(kept);
    EXPECT_GE(kept.first().at(kept.first().start), started) << testing::PrintToString(kept);
    EXPECT_GE(kept.last().at(kept.last().end), from) << testing::PrintToString(kept);
    EXPECT_LE(kept.last().at(kept.last().end), to) << testing::PrintToString(kept);
    if (GetParam().overMidnight) {
        EXPECT_EQ(kept[0].end, "23:59:59 Uhr");
        EXPECT_EQ(kept[1].start, "00:00:00 Uhr");
    }
    for (const Stretch& part : kept)
        EXPECT_EQ(part.length(), part.time);

    QProcess& next = desktop().startProgram();
    const QString window = askedAtTheStart();
    ASSERT_FALSE(window.isEmpty());
    if (!GetParam().overMidnight)
        typeInto(window, {"type", "--delay", "50", kText});
    bookWithReturn(window);
    next.terminate();
    DesktopSession::expectEndedInOrder(next);

    QList<Stretch> booked;
    for (const Stretch& part : kept)
        booked << Stretch{part.date, part.start, part.end, part.time, kText};
    EXPECT_EQ(activities(), booked);
    EXPECT_EQ(waiting(), QList<Stretch>{});
    EXPECT_EQ(noted().size(), kept.size());
}

// "Start" in the control window, and three seconds on the window is closed with its close box
// (Alt+F4, which the window manager sends as the close box's close): the watch stops there, the
// activity window asks for its time, and "Halb fertig" with Return books it.
using DesktopWatchWindowClosedTest = DesktopWatchTest;

TEST_F(DesktopWatchWindowClosedTest, TheWatchsTimeIsAskedForAtTheClose) {
    QProcess& program = desktop().startProgram();
    const QDateTime started = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_NO_FATAL_FAILURE(clickTheWatch());
    DesktopSession::pause(3000);
    const QDateTime closed = QDateTime::currentDateTime().addSecs(-1);
    typeInto(desktop().waitForWindow(kControlWindow), {"key", "alt+F4"});
    const QString activity = desktop().waitForWindow(kActivityWindow);
    const QDateTime asked = QDateTime::currentDateTime().addSecs(1);
    ASSERT_FALSE(activity.isEmpty()) << "the close asked for nothing";
    EXPECT_TRUE(desktop().windows(kControlWindow).isEmpty());
    typeInto(activity, {"type", "--delay", "50", kText});
    bookWithReturn(activity);
    program.terminate();
    DesktopSession::expectEndedInOrder(program);

    const QList<Stretch> booked = activities();
    ASSERT_EQ(booked.size(), 1) << testing::PrintToString(booked);
    EXPECT_GE(booked[0].at(booked[0].start), started) << testing::PrintToString(booked);
    EXPECT_GE(booked[0].at(booked[0].end), closed) << testing::PrintToString(booked);
    EXPECT_LE(booked[0].at(booked[0].end), asked) << testing::PrintToString(booked);
    EXPECT_EQ(booked[0].length(), booked[0].time);
    EXPECT_EQ(waiting(), QList<Stretch>{});
}

INSTANTIATE_TEST_SUITE_P(Desktop, DesktopRunningWatchTest,
                         ::testing::Values(WatchEnd{"Beenden", End::CtrlQ},
                                           WatchEnd{"Abmeldung", End::Logout},
                                           WatchEnd{"AnzeigeWeg", End::DisplayLost},
                                           WatchEnd{"Absturz", End::KilledAfterACommit},
                                           WatchEnd{"AbmeldungNachMitternacht", End::Logout, true}),
                         [](const ::testing::TestParamInfo<WatchEnd>& info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Desktop, DesktopWatchTest,
                         ::testing::Values(WatchEnd{"Abmeldung", End::Logout},
                                           WatchEnd{"AnzeigeWeg", End::DisplayLost},
                                           WatchEnd{"Absturz", End::KilledAfterACommit}),
                         [](const ::testing::TestParamInfo<WatchEnd>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
