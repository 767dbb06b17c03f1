#include "app/App.h"
#include "app/ProgramRun.h"
#include "app/mnuMenuX.h"
#include "backup/mdlMain_backup.h"
#include "confirm/frmYesNo.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "settings/frmOptionsDialog.h"
#include "support/FolderChecksums.h"
#include "support/FullFolder.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <csignal>
#include <cstring>
#include <sqlcipher/sqlite3.h>

namespace {

// The desktop's quit (SIGTERM) the moment the restore starts summing the kept totals anew, its
// last step.
int quitAtTheKeptSums(unsigned, void* quitSent, void*, void* sql) {
    bool& sent = *static_cast<bool*>(quitSent);
    if (!sent &&
        std::strncmp(static_cast<const char*>(sql), "CREATE TABLE T_SysActionLogSums", 31) == 0) {
        sent = true;
        std::raise(SIGTERM);
    }
    return 0;
}

// The real program with automatic backup on and a backup set that holds the project
// "Gesichert", which the database no longer holds. Questions are answered with OK.
class RestoreAtQuit : public ProgramRun, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        answers = std::make_unique<DialogAnswers>([](QDialog& dialog) {
            if (auto* question = qobject_cast<frmYesNo*>(&dialog))
                question->cmdOk->click();
            else
                DialogAnswers::pressDefault(dialog);
        });
    }

    QString folder() const { return path("Sicherung/"); }

    void prepare() {
        start();
        ASSERT_TRUE(QDir().mkpath(folder()));
        mdlMain::SaveOption(0, "BackupPath", folder(), "Null", "Null");
        mdlMain::SaveOption(0, "AutomaticBackup", "Null", "-1", "Null");
        ASSERT_TRUE(CProjects().AddNewProject("Gesichert"));
        db().commit();
        mdlMain::StartBackup(QString(), false, false);
        CProjects().DeleteProject("Gesichert");
        db().commit();
        App::instance().watchPlatform();
    }

    // Einstellungen (Ctrl+,) › Backup › "Recover", OK; the settings stay open after a failed
    // restore.
    void restore() {
        if (!frmOptionsDialog::exists())
            App::instance().menuBar().item("mnuOptions")->trigger();
        ASSERT_TRUE(frmOptionsDialog::exists());
        frmOptionsDialog::instance().cmdRecover->click();
    }

    void waitForTheQuit() {
        for (int i = 0; i < 200 && exits == 0; ++i)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }

    int versionFolders() const {
        return int(QDir(folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
    }
};

// A quit from outside while the restore sums its kept totals (its last seconds on a large set)
// keeps nothing of the restore and writes no backup over the set the user chose; a quit after a
// restore that finished keeps it and writes its automatic backup, the earlier set kept in a
// version folder.
TEST_P(RestoreAtQuit, KeepsTheRestoreAndWritesTheBackupOnlyWhenTheRestoreFinished) {
    const bool quitInLastStep = GetParam();
    prepare();
    const std::string chosen = filesIn(folder());
    ASSERT_FALSE(chosen.empty());
    ASSERT_EQ(versionFolders(), 0);

    bool quitSent = false;
    if (quitInLastStep)
        sqlite3_trace_v2(db().handle(), SQLITE_TRACE_STMT, quitAtTheKeptSums, &quitSent);
    restore();
    if (quitInLastStep) {
        ASSERT_TRUE(quitSent);
    } else {
        EXPECT_TRUE(CProjects().IsProjectAvailable("Gesichert"));
        std::raise(SIGTERM);
    }
    waitForTheQuit();
    ASSERT_EQ(exits, 1);
    EXPECT_FALSE(mdlMain::gActiveProjectsDB);
    if (quitInLastStep) {
        EXPECT_EQ(filesIn(folder()), chosen) << "the chosen set stays as it was";
    } else {
        EXPECT_EQ(versionFolders(), 1) << "no automatic backup at the quit";
    }

    endRun();
    exits = 0;
    start();
    EXPECT_EQ(CProjects().IsProjectAvailable("Gesichert"), !quitInLastStep);
}

INSTANTIATE_TEST_SUITE_P(Quit, RestoreAtQuit, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("InTheRestoresLastStep")
                                               : std::string("AfterTheRestoreFinished");
                         });

QByteArray hashOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1)
               : QByteArray();
}

// "Recover" with the database on a disk that has run full: the whole set is not called damaged,
// the message names the full disk, and the database file stays as it was until there is room.
class RecoverOnAFullDisk : public RestoreAtQuit {};

TEST_F(RecoverOnAFullDisk, TheMessageNamesTheFullDiskAndTheDatabaseStays) {
    ASSERT_TRUE(QDir().mkpath(databaseFolder()));
    const FullFolder full(databaseFolder(), 32 * 1024);
    if (!full.active())
        GTEST_SKIP() << "the machine does not allow mounting";
    start();
    ASSERT_TRUE(QDir().mkpath(folder()));
    mdlMain::SaveOption(0, "BackupPath", folder(), "Null", "Null");
    ASSERT_TRUE(CProjects().AddNewProject("Gesichert"));
    db().commit();
    mdlMain::StartBackup(QString(), false, false);
    CProjects().DeleteProject("Gesichert");
    db().commit();
    full.fill();
    const QByteArray before = hashOf(databaseFile());

    restore();
    QCoreApplication::processEvents();
    const QString told = answers->allText();
    EXPECT_TRUE(
        told.contains("Das Backup wurde nicht zurückgespielt. KV-Horatally kann im Ordner „" +
                      databaseFolder().chopped(1) +
                      "“ nicht speichern: Auf dem Laufwerk ist kein Platz mehr frei. Ihre "
                      "Daten bleiben, wie sie vor dem Zurückspielen waren. Das Backup ist "
                      "vollständig und lässt sich zurückspielen, sobald wieder Platz frei "
                      "ist."))
        << told.toStdString();
    EXPECT_FALSE(told.contains("Bei diesem Backup gibt es ein Problem!")) << told.toStdString();
    EXPECT_FALSE(CProjects().IsProjectAvailable("Gesichert"));
    EXPECT_EQ(hashOf(databaseFile()), before);

    // With room again the same set comes back.
    full.free();
    db().commit();
    restore();
    EXPECT_TRUE(CProjects().IsProjectAvailable("Gesichert"));
    endRun();
}

} // namespace
