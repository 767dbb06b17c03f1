#include "addresses/frmAddress.h"
#include "addresses/frmEditAddress.h"
#include "app/App.h"
#include "app/ProgramRun.h"
#include "app/frmAbout.h"
#include "app/frmErrorWindow.h"
#include "app/mnuMenuX.h"
#include "common/mdlMain_dates.h"
#include "common/mdlMain_start.h"
#include "common/mdlMain_times.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "db/mdlMain_rollback.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/Desktop.h"
#include "fw/ListBox.h"
#include "fw/Version.h"
#include "mainwindow/frmMainMenu.h"
#include "plugins/frmStartInfo.h"
#include "prices/mdlMain_prices.h"
#include "recording/mdlMain_recordingstate.h"
#include "settings/frmOptionsDialog.h"
#include "support/DialogAnswers.h"
#include "support/RefusedInserts.h"
#include "support/TempHome.h"
#include "view/mdlMain_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <csignal>
#include <functional>

namespace {

class StartQuitTest : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        answers = std::make_unique<DialogAnswers>();
    }
};

TEST_F(StartQuitTest, FirstStartCreatesTheDatabaseAndShowsMainWindowAndMenus) {
    start();
    EXPECT_TRUE(QFile::exists(databaseFile()));
    ASSERT_TRUE(mdlMain::gActiveProjectsDB && db().isConnected());
    EXPECT_EQ(answers->shown().value(0).title, "KV-Horatally"); // the splash
    ASSERT_TRUE(frmMainMenu::exists());
    frmMainMenu& main = frmMainMenu::instance();
    EXPECT_TRUE(main.isVisible());
    QStringList titles;
    for (QAction* menu : main.menuBar()->actions())
        titles << menu->text();
    EXPECT_EQ(titles, QStringList({"Ablage", "&Bearbeiten", "Projekt/Projektgruppe",
                                   QString::fromUtf8("Tätigkeiten"), "Berichte", "Ansicht", "",
                                   "Fenster", "Hilfe"}));
    EXPECT_FALSE(main.menuBar()->actions()[6]->isVisible()); // no plug-ins
    EXPECT_EQ(App::instance().menuBar().item("mnuPrint")->shortcut(), QKeySequence("Ctrl+P"));
    EXPECT_FALSE(mdlMain::bgFirstStart);
    EXPECT_EQ(mdlMain::igActiveDay, 9);
    EXPECT_FALSE(main.cmdUpdate->isVisible());
    // The first start of a database shows the start information and remembers the choice.
    EXPECT_TRUE(frmStartInfo::exists());
    EXPECT_EQ(mdlMain::LoadOptionInteger(0, "StartInfo"), -1);
    EXPECT_EQ(exits, 0);
}

TEST_F(StartQuitTest, EveryCommandItemReachesItsCommandWithoutFailing) {
    fw::Desktop::setOpener([](const QUrl&) { return true; }); // no mail program, no PDF viewer
    start();
    int chosen = 0;
    for (QMenu* menu : App::instance().menuBar().menus()) {
        for (QAction* action : menu->findChildren<QAction*>()) {
            if (!App::instance().hasMenuHandler(action->objectName()))
                continue;
            action->trigger();
            ++chosen;
        }
    }
    // The Fenster items of the start information, the address book and the report editor,
    // opened on the way, among them.
    EXPECT_EQ(chosen, 71);
    EXPECT_FALSE(frmErrorWindow::exists());
    // The splash, the two about windows, the print hint (no view switch is on), the navigator
    // and window commands that need a selection or a project; with no booking selected the six
    // commands on bookings refuse, and "delete all programs" asks. The exports give their hints,
    // find no data in the empty project, and the export per project asks for its folder. The
    // plug-in item stands for no plug-in and says so.
    EXPECT_EQ(answers->count(), 25);
    EXPECT_EQ(exits, 0);
    fw::Desktop::setOpener({});
}

TEST_F(StartQuitTest, QuitStoresTheRunAndTheNextStartFindsIt) {
    start();
    {
        CProjects projects;
        ASSERT_TRUE(projects.AddNewProject("Quartalsabschluss"));
        // A booking still running when the program quits.
        ASSERT_TRUE(projects.AddInProgramLog("Quartalsabschluss", 0, "Editor", "09.03.2026",
                                             "09:45:00 Uhr", "", "", 0, false, false));
    }
    const qint64 running =
        db().scalar("SELECT MAX(TKey) FROM T_SysActionLog WHERE sEndTime = ''").toLongLong();
    ASSERT_GT(running, 0);
    mdlMain::SetRollback(running, "ins");
    App::instance().chooseMenuItem("mnuArchive"); // any command: nothing visible happens
    App::instance().menuBar().item("mnuQuit")->trigger();
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(mdlMain::gActiveProjectsDB);
    endRun();

    // An hour later: a booking that the quit left running would end now, at the restart.
    now = now.addSecs(3600);
    start();
    ASSERT_TRUE(mdlMain::gActiveProjectsDB);
    EXPECT_TRUE(CProjects().IsProjectAvailable("Quartalsabschluss"));
    fw::RecordSet booking =
        db().select("SELECT sEndTime, sTime FROM T_SysActionLog WHERE TKey = ?", {running});
    ASSERT_FALSE(booking.eof());
    EXPECT_EQ(booking.text("sEndTime"), "10:15:00 Uhr");
    EXPECT_EQ(booking.text("sTime"), "00:30:00");
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM T_SysRollbackTable").toInt(), 0);
    // The start information was decided once; it opens again because the choice is -1.
    EXPECT_EQ(mdlMain::LoadOptionInteger(0, "StartInfo"), -1);
}

TEST_F(StartQuitTest, TheStartInformationChoiceSurvivesAQuitWithTheWindowOpen) {
    start();
    ASSERT_TRUE(frmStartInfo::exists());
    frmStartInfo::instance().chkViewDialog->setChecked(false);
    App::instance().menuBar().item("mnuQuit")->trigger();
    endRun();
    start();
    EXPECT_EQ(mdlMain::LoadOptionInteger(0, "StartInfo"), 1);
    EXPECT_FALSE(frmStartInfo::exists());
}

// The settings window loads the general VAT rate into the running program; a quit while it is
// open gives the active project its own rate back, as the window's other ways out do.
TEST_F(StartQuitTest, AQuitWithTheSettingsOpenGivesTheProjectsRateBack) {
    start();
    const double project =
        db().scalar("SELECT TKey FROM T_SysProjects WHERE sProject = ?", {mdlMain::sgActiveProject})
            .toDouble();
    mdlMain::SaveOption(project, "ProjectTaxes", "Null", "Null", "7");
    mdlMain::SetTaxes(mdlMain::sgActiveProject, mdlMain::sgActiveProjectSet);
    ASSERT_EQ(mdlMain::dgTaxes, 7);
    App::instance().menuBar().item("mnuOptions")->trigger();
    ASSERT_TRUE(frmOptionsDialog::exists());
    ASSERT_NE(mdlMain::dgTaxes, 7);
    App::instance().menuBar().item("mnuQuit")->trigger();
    EXPECT_FALSE(frmOptionsDialog::exists());
    EXPECT_EQ(mdlMain::dgTaxes, 7);
}

TEST_F(StartQuitTest, AnAddressAndTheAddressBooksPlaceSurviveAQuitWithTheBookOpen) {
    start();
    App::instance().menuBar().item("mnuAddress")->trigger();
    ASSERT_TRUE(frmAddress::exists());
    frmAddress::instance().cmdAddAdress->click();
    frmEditAddress::instance().txtCompany->setText("Bäckerei Groß");
    frmEditAddress::instance().cmdSave->click();
    frmAddress::instance().setGeometry(10, 60, 785, 300);
    App::instance().menuBar().item("mnuQuit")->trigger();
    endRun();
    start();
    App::instance().menuBar().item("mnuAddress")->trigger();
    ASSERT_TRUE(frmAddress::exists());
    EXPECT_EQ(frmAddress::instance().geometry(), QRect(10, 60, 785, 300));
    ASSERT_EQ(frmAddress::instance().lstAddress->ListCount(), 1);
    EXPECT_EQ(frmAddress::instance().lstAddress->Cell(0, 4), "Bäckerei Groß");
}

TEST_F(StartQuitTest, ABookingLeftRunningSinceAnEarlierDayEndsAtThatDaysLastSecond) {
    start();
    ASSERT_TRUE(CProjects().AddNewProject("Nachtschicht"));
    ASSERT_TRUE(CProjects().AddInProgramLog("Nachtschicht", 0, "Terminal", "08.03.2026",
                                            "23:00:00 Uhr", "", "", 0, false, false));
    const qint64 key = db().scalar("SELECT MAX(TKey) FROM T_SysActionLog").toLongLong();
    App::instance().quit();
    endRun();
    start();
    fw::RecordSet booking =
        db().select("SELECT sEndTime, sTime FROM T_SysActionLog WHERE TKey = ?", {key});
    ASSERT_FALSE(booking.eof());
    EXPECT_EQ(booking.text("sEndTime"), "23:59:59 Uhr");
    EXPECT_EQ(booking.text("sTime"), "00:59:59");
}

TEST_F(StartQuitTest, SigtermRunsTheQuitSequence) {
    start();
    ASSERT_TRUE(CProjects().AddNewProject("Abmeldung"));
    App::instance().watchPlatform();
    std::raise(SIGTERM);
    for (int i = 0; i < 100 && exits == 0; ++i)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(mdlMain::gActiveProjectsDB);
    endRun();
    start();
    EXPECT_TRUE(CProjects().IsProjectAvailable("Abmeldung"));
}

// The quit meets a change of many rows halfway (from inside an import's own event loop): the
// change goes whole, as its cancel would let it go, and what came before it stays.
TEST_F(StartQuitTest, AQuitInTheMiddleOfAChangeOfManyRowsKeepsNoneOfIt) {
    start();
    ASSERT_TRUE(CProjects().AddNewProject("Vorher"));
    db().beginBulkChange();
    ASSERT_TRUE(CProjects().AddNewProject("Halb importiert"));
    App::instance().quit();
    EXPECT_EQ(exits, 1);
    endRun();
    start();
    EXPECT_TRUE(CProjects().IsProjectAvailable("Vorher"));
    EXPECT_FALSE(CProjects().IsProjectAvailable("Halb importiert"));
}

TEST_F(StartQuitTest, ADatabaseThatCannotBeOpenedEndsTheStartWithItsMessage) {
    ASSERT_TRUE(QDir().mkpath(path("Documents/KV-HT Datenbanken")));
    QFile foreign(databaseFile());
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write(QByteArray(4096, 'x'));
    foreign.close();
    start();
    EXPECT_TRUE(
        answers->allText().contains("lässt sich mit dem Schlüssel dieses Programms nicht öffnen"));
    EXPECT_FALSE(frmMainMenu::exists());
    EXPECT_FALSE(frmAbout::exists());
    EXPECT_EQ(exits, 1);
}

// The start stops at the report, its only window: its own button starts the program anew and
// quits; Escape and the window's close end the program too, which would otherwise run on without
// any window.
TEST_F(StartQuitTest, ANewDatabaseWithoutItsSampleLeavesTheErrorReportOnScreen) {
    const struct {
        const char* answer;
        std::function<void(frmErrorWindow&)> give;
        int launches;
    } answersToReport[] = {
        {"its button", [](frmErrorWindow& report) { report.cmdOk->click(); }, 1},
        {"Escape", [](frmErrorWindow& report) { QTest::keyClick(&report, Qt::Key_Escape); }, 0},
        {"the window's close", [](frmErrorWindow& report) { report.close(); }, 0},
    };
    for (const auto& a : answersToReport) {
        SCOPED_TRACE(a.answer);
        QDir(databaseFolder()).removeRecursively();
        exits = 0;
        {
            RefusedInserts refused("T_SysPrograms"); // the sample cannot be written
            start();
        }
        ASSERT_TRUE(frmErrorWindow::exists());
        frmErrorWindow& report = frmErrorWindow::instance();
        EXPECT_TRUE(report.isVisible());
        EXPECT_TRUE(report.sError().contains("Fehler: 10001"));
        EXPECT_EQ(exits, 0);
        QStringList launched;
        frmErrorWindow::setLauncher([&launched](const QString& program) {
            launched << program;
            return true;
        });
        a.give(report);
        frmErrorWindow::setLauncher({});
        EXPECT_EQ(launched.size(), a.launches);
        EXPECT_EQ(exits, 1);
        endRun();
    }
}

TEST_F(StartQuitTest, QuitWithAutomaticBackupWritesTheSetIntoTheBackupFolder) {
    start();
    const QString folder = path("Sicherung/");
    ASSERT_TRUE(QDir().mkpath(folder));
    mdlMain::SaveOption(0, "BackupPath", folder, "Null", "Null");
    mdlMain::SaveOption(0, "AutomaticBackup", "Null", "-1", "Null");
    const int shown = answers->count();
    App::instance().menuBar().item("mnuQuit")->trigger();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 18); // the seventeen files and their list
    QFile stamp(folder + "VersionStamp.csv");
    ASSERT_TRUE(stamp.open(QIODevice::ReadOnly));
    EXPECT_TRUE(stamp.readAll().trimmed().endsWith((";" + fw::Version::text()).toLatin1()));
    EXPECT_EQ(answers->count(), shown);
}

TEST_F(StartQuitTest, QuitWithoutADatabaseDoesNothing) {
    App::instance().quit();
    EXPECT_TRUE(App::instance().closed());
    EXPECT_EQ(exits, 1);
    App::instance().quit(); // the close handling runs once
    EXPECT_EQ(exits, 2);
}

} // namespace
