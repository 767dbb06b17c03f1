#include "x11/DesktopSession.h"

#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/Folders.h"
#include "support/FreshDatabase.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <list>
#include <thread>

namespace {

// How "Einstellungen" end after the user chose the folders in them.
enum class End { DisplayLost, Killed, Logout, OkThenQuit };

struct FolderEnd {
    const char* name;
    End end;
    bool move; // the move box ticked as well
};

void PrintTo(const FolderEnd& end, std::ostream* os) {
    *os << end.name;
}

// Places in the settings window, inside its frame.
struct Place {
    int x;
    int y;
};
constexpr Place kDatabaseTab{373, 29};
constexpr Place kChangeDatabaseFolder{286, 98};
constexpr Place kMoveBox{62, 208};
constexpr Place kBackupTab{486, 29};
constexpr Place kChangeBackupFolder{281, 93};
constexpr Place kOk{479, 278};

// The real program on a virtual desktop, its database made by the program's own first start with
// the automatic backup on: the user chooses another database folder (and the move there) and
// another backup folder in "Einstellungen", and the window or the program ends.
class DesktopFolderChoiceTest : public FreshDatabase,
                                public ::testing::WithParamInterface<FolderEnd> {
protected:
    void SetUp() override {
        FreshDatabase::SetUp();
        if (!desktop().running())
            GTEST_SKIP() << "Xvfb, jwm or xdotool is missing";
        mdlMain::SaveOption(0, "StartInfo", "Null", "1", "Null");
        mdlMain::SaveOption(0, "AutomaticBackup", "Null", "-1", "Null");
        db().commit();
        databaseFolder = mdlMain::sgDatabasePath;
        mdlMain::gActiveProjectsDB->close();
        target = path("Neuer Ort") + "/";
        backup = path("Sicherung") + "/";
        ASSERT_TRUE(QDir().mkpath(target));
        ASSERT_TRUE(QDir().mkpath(backup));
    }

    DesktopSession& desktop() { return sessions.back(); }

    void clickInto(const QString& window, Place place) {
        desktop().xdotool({"mousemove", "--window", window, QString::number(place.x),
                           QString::number(place.y), "click", "1"});
        DesktopSession::pause(500);
    }

    // "Wechseln", the folder typed into the chooser, Return.
    void chooseFolder(const QString& settings, Place change, const QString& folder) {
        clickInto(settings, change);
        const QString chooser =
            desktop().waitForWindow("^Ordner w"); // xdotool's patterns are byte-wise
        ASSERT_FALSE(chooser.isEmpty()) << "no folder chooser";
        desktop().xdotool({"windowactivate", "--sync", chooser, "type", "--delay", "20", folder});
        desktop().xdotool({"key", "Return"});
        ASSERT_TRUE(DesktopSession::waitFor(
            [&] { return desktop().windows("^Ordner w").isEmpty(); }, 30000))
            << "the chooser did not take the folder";
    }

    // Einstellungen (Ctrl+,): the database folder, the move box, the backup folder.
    void chooseFolders(bool move) {
        desktop().activate("^DemoKV-HT$");
        desktop().xdotool({"key", "ctrl+comma"});
        settings = desktop().waitForWindow("^Einstellungen$");
        ASSERT_FALSE(settings.isEmpty()) << "Ctrl+, opened no settings";
        clickInto(settings, kDatabaseTab);
        ASSERT_NO_FATAL_FAILURE(chooseFolder(settings, kChangeDatabaseFolder, target));
        if (move)
            clickInto(settings, kMoveBox);
        clickInto(settings, kBackupTab);
        ASSERT_NO_FATAL_FAILURE(chooseFolder(settings, kChangeBackupFolder, backup));
    }

    static QStringList filesIn(const QString& folder) {
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    std::list<DesktopSession> sessions{1};
    QString databaseFolder;
    QString settings;
    QString target;
    QString backup;
};

// Only "OK" stores the folders chosen: when the display goes, a kill or the desktop's logout ends
// the program while the settings are open, nothing is moved, "KVDB.ini" stays unwritten, and the
// next start opens his database, whose quit backs up into the backup folder as before. After "OK"
// the next start opens the chosen folder (his database moved there with the move box) and the
// quit backs up into the chosen backup folder.
TEST_P(DesktopFolderChoiceTest, OnlyOkStoresTheFoldersChosenInTheSettings) {
    const FolderEnd& way = GetParam();
    const QString ini = fw::Folders::preferences() + "KVDB.ini";
    ASSERT_FALSE(QFile::exists(ini));
    QProcess& first = desktop().startProgram();
    ASSERT_NO_FATAL_FAILURE(chooseFolders(way.move));

    switch (way.end) {
    case End::DisplayLost:
        desktop().endDisplay();
        DesktopSession::expectEndedInOrder(first);
        sessions.emplace_back();
        break;
    case End::Killed:
        first.kill();
        first.waitForFinished(10000);
        break;
    case End::Logout:
        first.terminate();
        DesktopSession::expectEndedInOrder(first);
        break;
    case End::OkThenQuit: {
        // The program is held back as the click comes, as on a busy machine, and takes it three
        // seconds later: the quit follows once the window has gone.
        ::kill(pid_t(first.processId()), SIGSTOP);
        std::thread goesOn([&first] {
            DesktopSession::pause(3000);
            ::kill(pid_t(first.processId()), SIGCONT);
        });
        clickInto(settings, kOk);
        const bool closed = DesktopSession::waitFor(
            [&] { return desktop().windows("^Einstellungen$").isEmpty(); }, 60000);
        goesOn.join();
        ASSERT_TRUE(closed) << "OK did not close the settings";
        first.terminate();
        DesktopSession::expectEndedInOrder(first);
        break;
    }
    }
    const bool stored = way.end == End::OkThenQuit;
    EXPECT_EQ(QFile::exists(ini), stored) << "KVDB.ini written";
    EXPECT_EQ(filesIn(target).contains("HortalProjects.ht"), stored && way.move)
        << "the database moved into the folder chosen";
    EXPECT_EQ(filesIn(backup).contains("ActionLog.csv"), stored)
        << "the quit backed up into the backup folder chosen";

    // The next start, and its quit with the automatic backup.
    QProcess& next = desktop().startProgram();
    next.terminate();
    DesktopSession::expectEndedInOrder(next);
    EXPECT_EQ(filesIn(target).contains("HortalProjects.ht"), stored)
        << "the next start opened the folder chosen";
    EXPECT_EQ(filesIn(backup).contains("ActionLog.csv"), stored)
        << "the next quit backed up into the backup folder chosen";
    EXPECT_TRUE(QFile::exists(databaseFolder + "HortalProjects.ht"));
}

INSTANTIATE_TEST_SUITE_P(Desktop, DesktopFolderChoiceTest,
                         ::testing::Values(FolderEnd{"AnzeigeWeg", End::DisplayLost, false},
                                           FolderEnd{"AnzeigeWegMitUmzug", End::DisplayLost, true},
                                           FolderEnd{"Abgeschossen", End::Killed, false},
                                           FolderEnd{"AbmeldungMitUmzug", End::Logout, true},
                                           FolderEnd{"OkMitUmzug", End::OkThenQuit, true}),
                         [](const ::testing::TestParamInfo<FolderEnd>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
