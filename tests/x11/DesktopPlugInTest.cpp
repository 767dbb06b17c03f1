#include "x11/DesktopSession.h"

#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "support/FreshDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// The main window names the active project.
const QString kMainWindow = QStringLiteral("^DemoKV-HT$");

// The real program on a virtual desktop with the invoice plug-in registered. The default project
// holds two bookings of its own and records no program.
class DesktopPlugInTest : public FreshDatabase {
protected:
    void SetUp() override {
        FreshDatabase::SetUp();
        if (!desktop.running())
            GTEST_SKIP() << "Xvfb, jwm or xdotool is missing";
        CProjects projects;
        const QString project = projects.GetDefaultProject();
        projects.SetLogAll(project, false);
        const double key = projects.GetProjectKey(project);
        db().execute("DELETE FROM T_SysActionLog WHERE dProjectKey = ?", {key});
        book(901, key, "05.03.2009", "Br_ue_cke", "2009-03-05");
        book(902, key, "07.03.2009", "Kalender", "2009-03-07");
        db().execute("INSERT INTO T_SysPlugIns (TKey, sPlugIn, sPath) VALUES (1, 'Rechnung', ?)",
                     {QStringLiteral(KVHT_INVOICEPLUGIN)});
        mdlMain::SaveOption(0, "StartInfo", "Null", "1", "Null");
        db().commit();
        folder = mdlMain::sgDatabasePath + "PlugIns";
        mdlMain::gActiveProjectsDB->close();
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The plug-in, started by the program, inherits these from it.
        qputenv("KVHT_EXCHANGE_FOLDER", folder.toLocal8Bit());
        qputenv("KVHT_EXCHANGE_COPY", path("answer.dat").toLocal8Bit());
    }
    void TearDown() override {
        if (plugIn > 0)
            ::kill(pid_t(plugIn), SIGKILL); // started by the program, not by the session
        qunsetenv("KVHT_EXCHANGE_FOLDER");
        qunsetenv("KVHT_EXCHANGE_COPY");
        FreshDatabase::TearDown();
    }

    void book(qint64 key, double project, const QString& date, const QString& program,
              const QString& sortDate) {
        db().execute("INSERT INTO T_SysActionLog (TKey, dProjectKey, sProgram, sStartDate, "
                     "sStartTime, sEndTime, sTime, dAmount, bAction, bIgnoreProgram, "
                     "daStartDate) VALUES (?, ?, ?, ?, '09:00:00', '10:00:00', '01:00:00', 0, "
                     "0, 0, ?)",
                     {key, project, program, date, sortDate});
    }

    // The process of the active window when it runs the plug-in's program file, else 0.
    qint64 plugInInFront() {
        const qint64 pid = desktop.xdotool({"getactivewindow", "getwindowpid"}).toLongLong();
        const QString program = QFileInfo(QString("/proc/%1/exe").arg(pid)).canonicalFilePath();
        return pid > 0 && program == QFileInfo(KVHT_INVOICEPLUGIN).canonicalFilePath() ? pid : 0;
    }

    DesktopSession desktop;
    QString folder;
    qint64 plugIn = 0;
};

TEST_F(DesktopPlugInTest, TheInvoicePlugInStartedFromTheMenuIsInFrontAndGetsTheViewsRows) {
    QProcess& program = desktop.start(QStringLiteral(KVHT_PROGRAM));
    ASSERT_TRUE(desktop.waitForProgramStart(90000)) << "the program did not show its windows";
    const QStringList main = desktop.windows(kMainWindow);
    ASSERT_FALSE(main.isEmpty());

    // "PlugIns" lies three menus to the left of the first one, "Ablage", counted round the bar.
    desktop.xdotool({"windowactivate", "--sync", main.first()});
    desktop.xdotool({"mousemove", "--window", main.first(), "20", "10", "click", "1"});
    DesktopSession::pause(500);
    for (const char* key : {"Left", "Left", "Left", "Down", "Return"}) {
        desktop.xdotool({"key", key});
        DesktopSession::pause(200);
    }
    EXPECT_TRUE(DesktopSession::waitFor([&] { return (plugIn = plugInInFront()) > 0; }, 30000))
        << "the plug-in did not come to the front";

    // The plug-in asked for the rows of the view that the main window shows, newest first; the
    // answer comes at a poll once the request is a second old.
    QFile answer(path("answer.dat"));
    ASSERT_TRUE(DesktopSession::waitFor([&] { return answer.size() > 0; }, 30000))
        << "no answer came";
    ASSERT_TRUE(answer.open(QIODevice::ReadOnly));
    EXPECT_EQ(answer.readAll().toStdString(), "07.03.2009;902;Kalender\r\n"
                                              "05.03.2009;901;Br\x9f"
                                              "cke\r\n");
    EXPECT_FALSE(QFile::exists(folder + "/PLS.dat"));
    program.terminate();
    program.waitForFinished(10000);
}

} // namespace
