#include "x11/DesktopSession.h"

#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "support/FreshDatabase.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>

namespace {

const QString kLetter = QStringLiteral("Brief an Müller \"Entwurf\" – l'été; --x");
const QString kInvoice = QStringLiteral("Rechnung Nr. 7 für Bäckerei 'Größe' \"Öl\"");
const QString kWindow = QStringLiteral("kvht_testwindow - ");
// How xdotool finds the two windows (its patterns are byte-wise).
const QString kLetterPattern = QStringLiteral("^Brief an M");
const QString kInvoicePattern = QStringLiteral("^Rechnung Nr");
// The control window and the main window, which names the active project.
const QString kOwnWindows = QStringLiteral("^(KV-Horatally|DemoKV-HT)$");

struct Row {
    QString text;
    QString startDate;
    QString startTime;
    QString endTime;
    QString time;
    QDateTime start() const { return at(startTime); }
    QDateTime end() const { return at(endTime); }
    int seconds() const { return QTime(0, 0).secsTo(QTime::fromString(time, "HH:mm:ss")); }
    QDateTime at(const QString& timeOfDay) const {
        return QDateTime(QDate::fromString(startDate, "dd.MM.yyyy"),
                         QTime::fromString(timeOfDay.left(8), "HH:mm:ss"));
    }
};

void PrintTo(const Row& row, std::ostream* os) {
    *os << row.startDate.toStdString() << ' ' << row.startTime.toStdString() << '-'
        << row.endTime.toStdString() << ' ' << row.time.toStdString();
}

// libfaketime's library, which gives a program the wall clock a file says; empty when missing.
QString fakeTimeLibrary() {
    QStringList folders{QStringLiteral("/usr/lib")};
    for (const QString& arch : QDir(QStringLiteral("/usr/lib")).entryList(QDir::Dirs))
        folders << QStringLiteral("/usr/lib/") + arch;
    for (const QString& folder : folders) {
        const QString library = folder + QStringLiteral("/faketime/libfaketime.so.1");
        if (QFileInfo::exists(library))
            return library;
    }
    return {};
}

void setClockOffset(const QString& file, const QByteArray& offset) {
    QFile text(file);
    ASSERT_TRUE(text.open(QIODevice::WriteOnly | QIODevice::Truncate));
    text.write(offset + '\n');
}

// The real program on a virtual desktop, recording into a database made by the program's own
// first start, whose default project records every program.
class DesktopRecordingTest : public FreshDatabase {
protected:
    void SetUp() override {
        FreshDatabase::SetUp();
        if (!desktop.running())
            GTEST_SKIP() << "Xvfb, jwm or xdotool is missing";
        CProjects projects;
        projects.SetLogAll(projects.GetDefaultProject(), true);
        mdlMain::SaveOption(0, "StartInfo", "Null", "1", "Null");
        db().commit();
        file = db().databaseFile;
        mdlMain::gActiveProjectsDB->close();
    }

    void openWindow(const QString& title, const QString& pattern) {
        desktop.start(QStringLiteral(KVHT_TESTWINDOW), {title});
        EXPECT_TRUE(
            DesktopSession::waitFor([&] { return !desktop.windows(pattern).isEmpty(); }, 30000));
    }

    // The bookings as another connection reads them: only what the program committed.
    QList<Row> committed() {
        fw::Database reader;
        reader.databaseFile = file;
        if (!reader.connect())
            return {};
        fw::RecordSet rows = reader.select(
            "SELECT sProgram, sStartDate, sStartTime, sEndTime, sTime FROM T_SysActionLog "
            "WHERE sProgram LIKE 'kvht%' ORDER BY TKey");
        QList<Row> result;
        for (; !rows.eof(); rows.moveNext())
            result << Row{CProjects().CastFromDB(rows.text("sProgram")), rows.text("sStartDate"),
                          rows.text("sStartTime"), rows.text("sEndTime"), rows.text("sTime")};
        return result;
    }

    // Brings the window to the front and waits until the program, away, hides its main window;
    // gives the control window, then the one window of the program. A program still coming to
    // the front from a click can take the front back; the user then activates the window again.
    QString awayIn(const QString& pattern) {
        QStringList own;
        const auto mainWindowHidden = [&] {
            own = desktop.windows(kOwnWindows);
            return own.size() == 1;
        };
        EXPECT_TRUE(DesktopSession::waitFor(
            [&] {
                desktop.activate(pattern);
                return DesktopSession::waitFor(mainWindowHidden, 3000);
            },
            30000))
            << "the main window stayed shown away from the program";
        return own.value(0);
    }

    static int closedOf(const QList<Row>& rows, const QString& title) {
        int count = 0;
        for (const Row& row : rows)
            count += row.text == kWindow + title && !row.endTime.isEmpty();
        return count;
    }

    DesktopSession desktop;
    QString file;
};

TEST_F(DesktopRecordingTest, RecordsTheFrontWindowsVerbatimAndHandsOverOnAClick) {
    QProcess& program = desktop.startProgram();
    openWindow(kLetter, kLetterPattern);
    openWindow(kInvoice, kInvoicePattern);
    // Away, the main window is hidden: the control window is the one window of the program.
    QString control;
    for (const QString& pattern : {kLetterPattern, kInvoicePattern, kLetterPattern}) {
        control = awayIn(pattern);
        DesktopSession::pause(2500);
    }
    ASSERT_FALSE(control.isEmpty());
    desktop.xdotool({"mousemove", "--window", control, "92", "20", "click", "1"});
    EXPECT_TRUE(
        DesktopSession::waitFor([&] { return desktop.windows(kOwnWindows).size() >= 2; }, 30000))
        << "the main window did not come back";

    QList<Row> rows;
    EXPECT_TRUE(DesktopSession::waitFor(
        [&] {
            rows = committed();
            return closedOf(rows, kLetter) >= 2 && closedOf(rows, kInvoice) >= 1;
        },
        30000));
    for (const Row& row : rows)
        EXPECT_FALSE(row.endTime.isEmpty()) << row.text.toStdString();
    program.terminate();
    program.waitForFinished(10000);
}

// With the control window's button as "Pause", the user pauses while working in the letter and
// goes back to it for an errand: the click on "Pause" brings the program to the front, the letter
// comes back, and nothing is booked until "Start" is clicked, from when the letter is booked again.
TEST_F(DesktopRecordingTest, APauseHoldsWhileTheLetterIsBackInFrontUntilStart) {
    ASSERT_TRUE(mdlMain::gActiveProjectsDB->connect());
    mdlMain::SaveOption(0, "StartStopInControlWindow", "Null", "-1", "Null");
    mdlMain::SaveOption(0, "StartStopAddAction", "Null", "0", "Null");
    db().commit();
    mdlMain::gActiveProjectsDB->close();
    openWindow(kLetter, kLetterPattern);
    QProcess& program = desktop.startProgram();
    // Away, the control window is the one window of the program; its button lies at its left.
    const auto clickTheButton = [&](const QString& control) {
        desktop.xdotool({"mousemove", "--window", control, "40", "57", "click", "1"});
        EXPECT_TRUE(DesktopSession::waitFor(
            [&] { return desktop.windows(kOwnWindows).size() >= 2; }, 30000))
            << "the click did not bring the program to the front";
    };
    QString control = awayIn(kLetterPattern);
    ASSERT_FALSE(control.isEmpty());
    DesktopSession::pause(3000);
    const QDateTime paused = QDateTime::currentDateTime();
    clickTheButton(control); // "Pause"
    control = awayIn(kLetterPattern);
    ASSERT_FALSE(control.isEmpty());
    DesktopSession::pause(6000);
    const QDateTime started = QDateTime::currentDateTime();
    clickTheButton(control); // "Start"
    awayIn(kLetterPattern);
    DesktopSession::pause(3000);
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(30000));

    const QList<Row> rows = committed();
    int before = 0;
    int after = 0;
    for (const Row& row : rows) {
        ASSERT_FALSE(row.endTime.isEmpty()) << testing::PrintToString(row);
        if (row.start() >= started.addSecs(-1))
            after += row.seconds();
        else if (row.end() <= paused.addSecs(2))
            before += row.seconds();
        else
            ADD_FAILURE() << "booked in the pause: " << testing::PrintToString(row);
    }
    EXPECT_GE(before, 1) << testing::PrintToString(rows);
    EXPECT_GE(after, 1) << "nothing booked after Start: " << testing::PrintToString(rows);
}

// The window in front when the program starts is not the one the user then works in: after the
// start information is closed, each switch is booked as it happens. The invoice, brought to the
// front first, is booked until the letter comes to the front, and the letter from then on: a
// probe that read the front once after the close and missed the switches would book one of them
// only.
TEST_F(DesktopRecordingTest, TheFirstSwitchAfterTheStartIsBookedToTheWindowWorkedIn) {
    ASSERT_TRUE(mdlMain::gActiveProjectsDB->connect());
    mdlMain::SaveOption(0, "StartInfo", "Null", "-1", "Null");
    db().commit();
    mdlMain::gActiveProjectsDB->close();
    openWindow(kLetter, kLetterPattern);
    openWindow(kInvoice, kInvoicePattern);
    QProcess& program = desktop.start(QStringLiteral(KVHT_PROGRAM));
    QStringList info;
    ASSERT_TRUE(DesktopSession::waitFor(
        [&] { return !(info = desktop.windows(QStringLiteral("^Startinformationen$"))).isEmpty(); },
        90000))
        << "the start information did not show";
    // A program still ending its start may take the front back once, and the key then goes
    // astray: the user closes the window again.
    const auto closed = [&] {
        return desktop.windows(QStringLiteral("^Startinformationen$")).isEmpty();
    };
    for (int attempt = 0; attempt < 3 && !closed(); ++attempt) {
        desktop.xdotool({"windowactivate", "--sync", info.first(), "key", "alt+F4"});
        DesktopSession::waitFor(closed, 10000);
    }
    ASSERT_TRUE(closed()) << "the start information stayed open";
    desktop.activate(kInvoicePattern);
    DesktopSession::pause(4000);
    desktop.activate(kLetterPattern);
    DesktopSession::pause(8000);
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(30000));
    int letter = 0;
    int invoice = 0;
    for (const Row& row : committed()) {
        const int seconds = QTime(0, 0).secsTo(QTime::fromString(row.time, "HH:mm:ss"));
        (row.text == kWindow + kLetter ? letter : invoice) += seconds;
    }
    // Recording reads the front once a second, and the start and the end each cost a tick.
    EXPECT_GE(letter, 5) << "worked about 8 s in the letter";
    EXPECT_GE(invoice, 2) << "worked about 4 s in the invoice";
    EXPECT_LE(invoice, 6) << "the invoice was in front only before the switch to the letter";
}

// Killed at random moments while recording, the program opens its database again, and the next
// start, a day later, ends the running booking where the program last committed: at most the last
// commit interval is lost, and none of the time it did not run is booked.
TEST_F(DesktopRecordingTest, AKilledProgramLosesAtMostTheLastMinute) {
    openWindow(kLetter, kLetterPattern);
    openWindow(kInvoice, kInvoicePattern);
    QRandomGenerator random(QRandomGenerator::global()->generate());
    const auto recordFor = [&](int ms) {
        for (int elapsed = 0; elapsed < ms; elapsed += 1500) {
            desktop.activate(elapsed / 1500 % 2 ? kLetterPattern : kInvoicePattern);
            DesktopSession::pause(1500);
        }
    };
    for (int run = 0; run < 2; ++run) {
        QProcess& program = desktop.startProgram();
        recordFor(1000 + random.bounded(5000));
        program.kill();
        program.waitForFinished(5000);
    }
    // One run past the commit interval.
    QProcess& longRun = desktop.startProgram();
    const QDateTime recording = QDateTime::currentDateTime().addSecs(-1);
    recordFor(70000 + random.bounded(5000));
    const QDateTime killed = QDateTime::currentDateTime();
    longRun.kill();
    longRun.waitForFinished(5000);

    qputenv("KVHT_CLOCK_OFFSET", "86400");
    QProcess& after = desktop.startProgram();
    qunsetenv("KVHT_CLOCK_OFFSET");
    after.terminate();
    after.waitForFinished(15000);
    const QList<Row> rows = committed();
    ASSERT_FALSE(rows.isEmpty());
    QDateTime first;
    int booked = 0;
    for (const Row& row : rows) {
        EXPECT_FALSE(row.endTime.isEmpty()) << "not repaired: " << row.text.toStdString();
        const QDateTime start = row.start();
        if (start < recording)
            continue;
        first = first.isValid() ? std::min(first, start) : start;
        booked += QTime(0, 0).secsTo(QTime::fromString(row.time, "HH:mm:ss"));
    }
    ASSERT_TRUE(first.isValid()) << "nothing of the long run was committed";
    const qint64 worked = first.secsTo(killed);
    EXPECT_LE(booked, worked + 1);
    EXPECT_GE(booked, worked - 60 - 3);
}

// The computer sleeps eight hours while the program records the letter: the program stands still
// (SIGSTOP) while its wall clock moves on eight hours and its monotonic clock does not, as in a
// suspend. The booking ends where the program last saw it before the sleep, the next one starts
// at the waking, and none of the night is booked.
TEST_F(DesktopRecordingTest, TheNightTheComputerSleptIsNotBooked) {
    const QString library = fakeTimeLibrary();
    if (library.isEmpty())
        GTEST_SKIP() << "libfaketime is missing";
    QTemporaryDir folder;
    const QString offset = folder.filePath("faketime");
    setClockOffset(offset, "+0");
    openWindow(kLetter, kLetterPattern);
    const QList<std::pair<const char*, QByteArray>> fakeClock{
        {"LD_PRELOAD", library.toLocal8Bit()},
        {"FAKETIME_TIMESTAMP_FILE", offset.toLocal8Bit()},
        {"FAKETIME_NO_CACHE", "1"},
        {"DONT_FAKE_MONOTONIC", "1"}};
    for (const auto& [name, value] : fakeClock)
        qputenv(name, value);
    QElapsedTimer passed;
    passed.start();
    QProcess& program = desktop.startProgram();
    for (const auto& [name, value] : fakeClock)
        qunsetenv(name);
    awayIn(kLetterPattern);
    // The letter's booking runs once a commit (at least once a minute) shows it.
    ASSERT_TRUE(DesktopSession::waitFor([&] { return !committed().isEmpty(); }, 150000));

    const QDateTime asleep = QDateTime::currentDateTime();
    ::kill(pid_t(program.processId()), SIGSTOP);
    setClockOffset(offset, "+28800");
    DesktopSession::pause(2000);
    ::kill(pid_t(program.processId()), SIGCONT);
    const QDateTime woken = asleep.addSecs(8 * 3600);
    QList<Row> rows;
    EXPECT_TRUE(DesktopSession::waitFor(
        [&] {
            rows = committed();
            return !rows.isEmpty() && rows.last().start() >= woken;
        },
        150000))
        << "recording did not go on after the waking";
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(30000));
    const qint64 ran = passed.elapsed() / 1000;

    rows = committed();
    ASSERT_GE(rows.size(), 2);
    const Row& before = rows.first();
    EXPECT_LT(before.start(), asleep) << testing::PrintToString(before);
    EXPECT_LE(before.end(), asleep.addSecs(1)) << testing::PrintToString(before);
    EXPECT_EQ(before.seconds(), before.start().secsTo(before.end()));
    EXPECT_GE(rows.last().start(), woken);
    int booked = 0;
    for (const Row& row : rows)
        booked += row.seconds();
    EXPECT_LE(booked, ran + 1) << testing::PrintToString(rows);
}

// The desktop session ends under the recording program (its display is gone): the program
// saves what it recorded, closes the running booking and ends without a crash.
TEST_F(DesktopRecordingTest, ALostDisplayEndsTheProgramInOrder) {
    openWindow(kLetter, kLetterPattern);
    openWindow(kInvoice, kInvoicePattern);
    QProcess& program = desktop.startProgram();
    for (const QString& pattern : {kLetterPattern, kInvoicePattern, kLetterPattern}) {
        awayIn(pattern);
        DesktopSession::pause(2500);
    }
    desktop.endDisplay();
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // Recorded within the commit interval: only the end's own commit saved these.
    const QList<Row> rows = committed();
    EXPECT_GE(closedOf(rows, kLetter), 2);
    EXPECT_GE(closedOf(rows, kInvoice), 1);
    for (const Row& row : rows)
        EXPECT_FALSE(row.endTime.isEmpty()) << "still running: " << row.text.toStdString();
}

} // namespace
