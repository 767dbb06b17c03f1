#include "x11/DesktopSession.h"

#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "support/FreshDatabase.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <list>

namespace {

const QString kControlWindow = QStringLiteral("^KV-Horatally$");
// "Tätigkeit hinterlegen": xdotool's patterns are byte-wise.
const QString kActivityWindow = QStringLiteral("hinterlegen$");
const QString kText = QStringLiteral("Halb fertig");

// How the desktop ends the program while the stopped time waits for its text.
enum class End { Logout, DisplayLost, KilledAfterACommit };

struct WatchEnd {
    const char* name;
    End end;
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

    // The program shows the activity window at its start; killed when a second crash is asked
    // for, it is started once more, which shows it again.
    QString askedAtTheStart() {
        QString window = desktop().waitForWindow(kActivityWindow);
        EXPECT_FALSE(window.isEmpty()) << "the next start did not ask for the text";
        return window;
    }

    std::list<DesktopSession> sessions{1};
    QString file;
};

// "Start" and "Stop" in the control window, "Halb fertig" typed into the activity window; then
// the desktop ends the program before the text is booked. The stopped time and the text are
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
    typeInto(activity, {"type", "--delay", "50", kText});

    switch (GetParam().end) {
    case End::Logout:
        first.terminate();
        DesktopSession::expectEndedInOrder(first);
        break;
    case End::DisplayLost:
        desktop().endDisplay();
        DesktopSession::expectEndedInOrder(first);
        sessions.emplace_back();
        break;
    case End::KilledAfterACommit:
        ASSERT_TRUE(DesktopSession::waitFor(
            [&] {
                const QList<Stretch> kept = waiting();
                return kept.size() == 1 && kept[0].text == kText;
            },
            150000))
            << "no commit kept the stopped time with its text";
        first.kill();
        first.waitForFinished(10000);
        break;
    }
    const QList<Stretch> kept = waiting();
    ASSERT_EQ(kept.size(), 1) << testing::PrintToString(kept);
    EXPECT_EQ(kept[0].text, kText);
    EXPECT_GE(kept[0].at(kept[0].start), started) << testing::PrintToString(kept);
    EXPECT_LE(kept[0].at(kept[0].end), stopped) << testing::PrintToString(kept);
    EXPECT_EQ(QTime(0, 0)
                  .addSecs(int(kept[0].at(kept[0].start).secsTo(kept[0].at(kept[0].end))))
                  .toString("HH:mm:ss"),
              kept[0].time);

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
    typeInto(window, {"key", "Return"});
    EXPECT_TRUE(DesktopSession::waitFor(
        [&] { return desktop().windows(kActivityWindow).isEmpty(); }, 30000))
        << "Return did not book the text";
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

INSTANTIATE_TEST_SUITE_P(Desktop, DesktopWatchTest,
                         ::testing::Values(WatchEnd{"Abmeldung", End::Logout},
                                           WatchEnd{"AnzeigeWeg", End::DisplayLost},
                                           WatchEnd{"Absturz", End::KilledAfterACommit}),
                         [](const ::testing::TestParamInfo<WatchEnd>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
