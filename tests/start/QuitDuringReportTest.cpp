#include "start/StartSupport.h"

#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <functional>
#include <unistd.h>

namespace {

constexpr int kBookings = 20000;
constexpr int kLines = 300000;
const QString kReport = QStringLiteral("Abrechnung lang.krpt");
const QByteArray kCounter = "1043\r";

// The processor time the process has used so far, in seconds; -1 when it has ended.
double busySeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // After the name in brackets: the state, ..., the user time (11) and the system time (12).
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return double(fields.value(11).toLongLong() + fields.value(12).toLongLong()) /
           double(::sysconf(_SC_CLK_TCK));
}

// Many bookings in the project the program starts in, a long invoice template that numbers
// itself and names the view's period, its counter, and the automatic backup at quit.
void withLongInvoice(fw::Database& db) {
    addBookingToStartProject(db);
    db.execute(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                   "INSERT INTO T_SysActionLog SELECT (SELECT MAX(TKey) FROM T_SysActionLog) + "
                   "n.i, '', '', p.TKey, 'Entwurf ' || n.i, '02.01.2024', '10:00:00 Uhr', "
                   "'10:05:00 Uhr', '00:05:00', 1.25, 0, 0, '2024-01-02' FROM n, T_SysProjects p "
                   "WHERE p.bDefault = 1"),
               {kBookings});
    mdlMain::SaveOption(0, "StartInfo", "Null", "1", "Null");
    const QString backup = QDir::homePath() + QStringLiteral("/Sicherung/");
    QDir().mkpath(backup);
    mdlMain::SaveOption(0, "BackupPath", backup, "Null", "Null");
    mdlMain::SaveOption(0, "AutomaticBackup", "Null", "-1", "Null");
    const QString reports = mdlMain::sgDatabasePath + QStringLiteral("Reports/");
    QDir().mkpath(reports + QStringLiteral("Global Resources"));
    QFile counter(reports + QStringLiteral("Global Resources/InvoiceNumber.kinp"));
    if (counter.open(QIODevice::WriteOnly))
        counter.write(kCounter);
    // Line by line the run lets events run; the view's bookings are read only at its end.
    QByteArray lines = "KDrawString \"Rechnung Nr. <KVHT-Load InvoiceNumber, 1>\", 0, 40\r";
    for (int i = 0; i < kLines; ++i)
        lines += "KDrawString \"Leistung " + QByteArray::number(i) + "\", 0, 60\r";
    lines += "KDrawString \"Zeitraum: <KVHT-ActionLog.FirstDate> bis <KVHT-ActionLog.LastDate>\", "
             "0, 80\r";
    QFile report(reports + kReport);
    if (report.open(QIODevice::WriteOnly))
        report.write(lines);
}

// A report the chooser lists last: it numbers itself, lists every booking of the view, and its
// last line names a counter it may not read, which the print's closing message tells.
const QString kFaultyReport = QStringLiteral("Zwischenrechnung.krpt");

void withLongFaultyInvoice(fw::Database& db) {
    withLongInvoice(db);
    QFile report(mdlMain::sgDatabasePath + QStringLiteral("Reports/") + kFaultyReport);
    if (report.open(QIODevice::WriteOnly))
        report.write("KDrawString \"Rechnung Nr. <KVHT-Load InvoiceNumber, 1>\", 0, 40\r"
                     "BEGINActionLog = 60, 13, 56\r"
                     "  KDrawString \"<KVHT-ActionLog.Action>\", 0, <KVHT-Pos>\r"
                     "ENDActionLog\r"
                     "KDrawString \"<KVHT-Load ../Ende>\", 0, <KVHT-Pos>\r");
}

// Waits until the process has used no processor time for a second.
bool becomesIdle(qint64 pid) {
    const QDeadlineTimer deadline(120000);
    double before = busySeconds(pid);
    while (!deadline.hasExpired()) {
        QThread::msleep(1000);
        const double now = busySeconds(pid);
        if (now < 0)
            return false;
        if (now - before < 0.05)
            return true;
        before = now;
    }
    return false;
}

QByteArray counterOf(const QString& databaseFolder) {
    QFile file(databaseFolder + QStringLiteral("Reports/Global Resources/InvoiceNumber.kinp"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("fehlt");
}

// A way the user quits while the chooser is in front.
struct QuitWay {
    const char* name;
    std::function<void(const Desktop&, const QString& mainWindow)> quit;
};

[[maybe_unused]] void PrintTo(const QuitWay& way, std::ostream* out) {
    *out << way.name;
}

const QuitWay kQuitWays[] = {
    {"CtrlQ",
     [](const Desktop& desktop, const QString&) {
         desktop.xdotool({"key", "ctrl+q"});
     }},
    // "Ablage" in the main window's menu bar, then its last item.
    {"AblageBeenden",
     [](const Desktop& desktop, const QString& main) {
         desktop.xdotool({"mousemove", "--window", main, "20", "10", "click", "1"});
         QThread::msleep(500);
         desktop.xdotool({"key", "Up", "key", "Return"});
     }},
};

class QuitDuringReport : public RealProgram, public ::testing::WithParamInterface<QuitWay> {
protected:
    // The window with the title, answered with Return once it shows; false when none showed.
    bool pressReturnIn(ProgramRun& run, const QString& title) {
        const QString window = desktop.waitForWindow(run.pid(), title, 20000);
        if (window.isEmpty())
            return false;
        desktop.xdotool({"windowactivate", "--sync", window, "key", "Return"});
        return true;
    }
    // The program started, Ctrl+P in its main window (named in main): its hint on filtering first,
    // then the chooser; empty when it did not show.
    QString startToChooser(ProgramRun& run, QString& main) {
        if (!startToMainWindow(run))
            return {};
        main = desktop.windows(run.pid(), kMainTitle, kMain).value(0);
        desktop.xdotool({"windowactivate", "--sync", main, "key", "ctrl+p"});
        if (!pressReturnIn(run, QStringLiteral("KV-Horatallee")))
            return {};
        return desktop.waitForWindow(run.pid(), QStringLiteral("Report wählen"), 20000);
    }
};

// The quit while the chooser draws the preview of a long invoice: the program ends at once with
// exit code 0, says nothing on the way, and leaves every booking, the backup set of the quit and
// the invoice counter whole.
TEST_P(QuitDuringReport, WhileThePreviewDrawsEndsTheProgramInOrder) {
    const QString file = createDatabaseIn(home(), withLongInvoice);
    ASSERT_FALSE(file.isEmpty());
    ProgramRun run(home(), desktop.display());
    QString main;
    const QString chooser = startToChooser(run, main);
    ASSERT_FALSE(chooser.isEmpty()) << run.output().toStdString();
    // The list's first row (the time sheet), then the invoice below it with the arrow key.
    desktop.xdotool({"mousemove", "--window", chooser, "60", "40", "click", "1"});
    QThread::msleep(1000);
    const double before = busySeconds(run.pid());
    desktop.xdotool({"key", "Down"});
    const QDeadlineTimer drawing(60000);
    while (busySeconds(run.pid()) < before + 1 && !drawing.hasExpired())
        QThread::msleep(100);
    ASSERT_FALSE(drawing.hasExpired()) << "the preview was not drawn";

    GetParam().quit(desktop, main);
    EXPECT_TRUE(run.waitForEnd(20000)) << "still running 20 s after the quit";
    EXPECT_FALSE(run.crashed()) << run.output().toStdString();
    EXPECT_EQ(run.exitCode(), 0) << run.output().toStdString();
    for (const char* said : {"Verbindung", "konnten nicht"})
        EXPECT_FALSE(run.output().contains(QLatin1String(said))) << run.output().toStdString();
    EXPECT_EQ(bookingsWhere(file, QStringLiteral("sProgram LIKE 'Entwurf %'")), kBookings);
    EXPECT_EQ(openBookings(file), 0);
    EXPECT_EQ(QDir(home() + QStringLiteral("/Sicherung/")).entryList(QDir::Files).size(), 18)
        << "the seventeen files of the set and its list";
    EXPECT_EQ(counterOf(databaseFolder()), kCounter);
}

// The quit while a long invoice prints waits for its pages, and for the message that closes the
// print: the user reads it and answers it, and only then does the program end, with exit code 0,
// the number it printed stored and every booking kept.
TEST_P(QuitDuringReport, WhileAPrintRunsWaitsUntilItsClosingMessageIsAnswered) {
    const QString file = createDatabaseIn(home(), withLongFaultyInvoice);
    ASSERT_FALSE(file.isEmpty());
    ProgramRun run(home(), desktop.display());
    QString main;
    const QString chooser = startToChooser(run, main);
    ASSERT_FALSE(chooser.isEmpty()) << run.output().toStdString();
    // The list's last row; its preview drawn, a double-click prints it.
    desktop.xdotool({"mousemove", "--window", chooser, "60", "40", "click", "1", "key", "End"});
    ASSERT_TRUE(becomesIdle(run.pid())) << "the preview was not drawn";
    const QString row = QString::number(40 + 6 * 18);
    desktop.xdotool({"mousemove", "--window", chooser, "60", row, "click", "--repeat", "2",
                     "--delay", "80", "1"});
    ASSERT_TRUE(pressReturnIn(run, QStringLiteral("Seite einrichten")))
        << run.output().toStdString();
    ASSERT_TRUE(pressReturnIn(run, QStringLiteral("Drucken"))) << run.output().toStdString();
    // The print dialog's file: the pages have begun.
    const QString pdf = home() + QStringLiteral("/print.pdf");
    const QDeadlineTimer begun(60000);
    while (!QFileInfo::exists(pdf) && !begun.hasExpired())
        QThread::msleep(50);
    ASSERT_FALSE(begun.hasExpired()) << run.output().toStdString();

    GetParam().quit(desktop, main);
    QString message;
    const QDeadlineTimer printed(120000);
    while (message.isEmpty() && run.running() && !printed.hasExpired()) {
        QThread::msleep(100);
        message = desktop.windows(run.pid(), kTitle, kDialog).value(0);
    }
    ASSERT_FALSE(message.isEmpty()) << "no closing message\n" << run.output().toStdString();
    // The user reads it.
    QThread::msleep(3000);
    ASSERT_TRUE(run.running()) << "ended with the message unanswered";
    ASSERT_TRUE(desktop.windows(run.pid(), kTitle, kDialog).contains(message))
        << "the message closed unanswered";
    desktop.xdotool({"windowactivate", "--sync", message, "key", "Return"});
    EXPECT_TRUE(run.waitForEnd(20000)) << "still running 20 s after the message was answered";
    EXPECT_FALSE(run.crashed()) << run.output().toStdString();
    EXPECT_EQ(run.exitCode(), 0) << run.output().toStdString();
    EXPECT_TRUE(run.output().contains(QStringLiteral("the quit waits for the print under way")))
        << "the print had ended before the quit";
    EXPECT_TRUE(run.output().contains(
        QStringLiteral("konnte in Zeile 5 nicht ausgeführt werden: Der Zählername „../Ende“ ist "
                       "nicht zulässig")))
        << run.output().toStdString();
    EXPECT_EQ(bookingsWhere(file, QStringLiteral("sProgram LIKE 'Entwurf %'")), kBookings);
    EXPECT_EQ(openBookings(file), 0);
    EXPECT_EQ(counterOf(databaseFolder()), "1044\n");
}

INSTANTIATE_TEST_SUITE_P(Table, QuitDuringReport, ::testing::ValuesIn(kQuitWays),
                         [](const ::testing::TestParamInfo<QuitWay>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
