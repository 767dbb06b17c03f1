#include "start/StartSupport.h"

#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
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

class QuitDuringReport : public RealProgram, public ::testing::WithParamInterface<QuitWay> {};

// The quit while the chooser draws the preview of a long invoice: the program ends at once with
// exit code 0, says nothing on the way, and leaves every booking, the backup set of the quit and
// the invoice counter whole.
TEST_P(QuitDuringReport, WhileThePreviewDrawsEndsTheProgramInOrder) {
    const QString file = createDatabaseIn(home(), withLongInvoice);
    ASSERT_FALSE(file.isEmpty());
    ProgramRun run(home(), desktop.display());
    ASSERT_TRUE(startToMainWindow(run)) << run.output().toStdString();
    const QString main = desktop.windows(run.pid(), kMainTitle, kMain).value(0);
    desktop.xdotool({"windowactivate", "--sync", main, "key", "ctrl+p"});
    // Its hint on filtering first, then the chooser.
    const QString hint = desktop.waitForWindow(run.pid(), QStringLiteral("KV-Horatallee"), 20000);
    ASSERT_FALSE(hint.isEmpty()) << run.output().toStdString();
    desktop.xdotool({"windowactivate", "--sync", hint, "key", "Return"});
    const QString chooser =
        desktop.waitForWindow(run.pid(), QStringLiteral("Report wählen"), 20000);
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

INSTANTIATE_TEST_SUITE_P(Table, QuitDuringReport, ::testing::ValuesIn(kQuitWays),
                         [](const ::testing::TestParamInfo<QuitWay>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
