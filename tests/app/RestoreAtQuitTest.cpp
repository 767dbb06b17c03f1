#include "app/App.h"
#include "app/ProgramRun.h"
#include "app/SettingsClicks.h"
#include "app/mnuMenuX.h"
#include "backup/mdlMain_backup.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/PendingChanges.h"
#include "fw/RecordSet.h"
#include "mainwindow/frmMainMenu.h"
#include "settings/frmOptionsDialog.h"
#include "support/FillAtABooking.h"
#include "support/FolderChecksums.h"
#include "support/FullFolder.h"
#include "support/ReadOnlyFolder.h"
#include "support/TableDump.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <cstring>
#include <optional>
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

// The real program with a backup set that holds the project "Gesichert", which the database no
// longer holds. Questions are answered with OK.
class RecoverInTheProgram : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        answers = std::make_unique<DialogAnswers>(answerOk);
    }

    QString folder() const { return path("Sicherung/"); }

    void startWithASetThatHoldsAProjectTheDatabaseLacks() {
        start();
        ASSERT_TRUE(QDir().mkpath(folder()));
        mdlMain::SaveOption(0, "BackupPath", folder(), "Null", "Null");
        ASSERT_TRUE(CProjects().AddNewProject("Gesichert"));
        db().commit();
        mdlMain::StartBackup(QString(), false, false);
        CProjects().DeleteProject("Gesichert");
        db().commit();
    }

    // Einstellungen (Ctrl+,) › Backup › "Recover", OK; the settings stay open after a failed
    // restore.
    void restore() {
        frmOptionsDialog& settings = settingsOn(frmOptionsDialog::Backup);
        ASSERT_TRUE(settings.cmdRecover->isVisible());
        QTest::mouseClick(settings.cmdRecover, Qt::LeftButton);
    }
};

// The same with automatic backup on.
class RestoreAtQuit : public RecoverInTheProgram, public ::testing::WithParamInterface<bool> {
protected:
    void prepare() {
        startWithASetThatHoldsAProjectTheDatabaseLacks();
        mdlMain::SaveOption(0, "AutomaticBackup", "Null", "-1", "Null");
        db().commit();
        App::instance().watchPlatform();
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

// The projects the file holds, as another program finds them.
QStringList projectsInTheFile(const QString& file) {
    fw::Database other;
    other.databaseFile = file;
    QStringList projects;
    if (!other.connect())
        return {"unlesbar"};
    for (fw::RecordSet rs = other.select("SELECT sProject FROM T_SysProjects ORDER BY sProject");
         !rs.eof(); rs.moveNext())
        projects << rs.idxField(1).toString();
    return projects;
}

// The files that keep the database's waiting changes, wherever they lie.
int keptChangeFiles(const QString& databaseFile) {
    const QStringList paths = fw::PendingChanges::paths(databaseFile);
    return int(std::count_if(paths.begin(), paths.end(),
                             [](const QString& kept) { return QFile::exists(kept); }));
}

struct NoWrites {
    const char* name;
    bool diskFull; // else the folder lost its write access
    bool changeWaits;
    // The disk runs full when the restore inserts its first booking, else before "Recover".
    bool atAnInsert = false;
};

void PrintTo(const NoWrites& c, std::ostream* os) {
    *os << c.name;
}

// "Recover" while the database's folder takes no writes (its disk has run full, or it lost its
// write access), whether or not a change since the last commit waits to be written: the set is not
// called damaged, the message names the folder and the cause, the restore is not done, neither
// in the file nor in memory, and the windows stay. The change that waited goes on waiting (kept in
// its file too) and is written once the folder takes writes again; then the same set comes back.
class RecoverOnAFolderThatTakesNoWrites : public RecoverInTheProgram,
                                          public ::testing::WithParamInterface<NoWrites> {};

TEST_P(RecoverOnAFolderThatTakesNoWrites, IsRefusedAndWhatWaitsIsKept) {
    const NoWrites c = GetParam();
    ASSERT_TRUE(QDir().mkpath(databaseFolder()));
    // A disk of its own, which runs full or whose folder loses its write access.
    const FullFolder disk(databaseFolder(), 32 * 1024);
    if (!disk.active())
        GTEST_SKIP() << "the machine does not allow mounting";
    startWithASetThatHoldsAProjectTheDatabaseLacks();
    if (c.changeWaits) {
        ASSERT_TRUE(CProjects().AddNewProject("Danach"));
    }
    ASSERT_FALSE(projectsInTheFile(databaseFile()).contains("Danach"));
    const QStringList stored = tableDumpOf(databaseFile());
    std::unique_ptr<ReadOnlyFolder> readOnly;
    std::optional<FillAtABooking> fill;
    if (c.atAnInsert) {
        fill.emplace(db(), disk);
    } else if (c.diskFull) {
        disk.fill();
    } else {
        readOnly = std::make_unique<ReadOnlyFolder>(databaseFolder());
        if (!readOnly->active())
            GTEST_SKIP() << "the write access cannot be taken here";
    }
    const QByteArray before = hashOf(databaseFile());
    const QPointer<frmMainMenu> mainWindow = &frmMainMenu::instance();

    restore();
    QCoreApplication::processEvents();
    if (c.atAnInsert) {
        EXPECT_TRUE(fill->filled());
    }
    const QString told = answers->allText();
    EXPECT_TRUE(told.contains(
        "Das Backup wurde nicht zurückgespielt. KV-Horatally kann im Ordner „" +
        databaseFolder().chopped(1) + "“ nicht speichern: " +
        (c.diskFull ? QString("Auf dem Laufwerk ist kein Platz mehr frei. ") : QString())))
        << told.toStdString();
    EXPECT_TRUE(told.contains(
        QString(" Ihre Daten bleiben, wie sie vor dem Zurückspielen waren. Das Backup ist "
                "vollständig und lässt sich zurückspielen, sobald %1.")
            .arg(c.diskFull ? "wieder Platz frei ist" : "dort wieder geschrieben werden kann")))
        << told.toStdString();
    EXPECT_FALSE(told.contains("Bei diesem Backup gibt es ein Problem!")) << told.toStdString();
    EXPECT_FALSE(CProjects().IsProjectAvailable("Gesichert"));
    EXPECT_EQ(CProjects().IsProjectAvailable("Danach"), c.changeWaits);
    EXPECT_TRUE(mainWindow) << "the main window was made anew as after a restore";
    EXPECT_TRUE(frmOptionsDialog::exists());
    // Where the file was written before the refusal (the restore's inserts, a commit refused only
    // at the removal of its journal), the journal puts back what it held, encrypted anew, when
    // the file takes writes again: the file is compared by what it holds then.
    if (c.diskFull && !c.atAnInsert) {
        EXPECT_EQ(hashOf(databaseFile()), before);
    }
    if (c.changeWaits) {
        EXPECT_TRUE(db().keepsChangesInMemory());
        EXPECT_EQ(keptChangeFiles(databaseFile()), 1);
    }

    // The folder takes writes again: the file holds neither the set nor the change; the next
    // commit writes what waited, not the set.
    fill.reset();
    readOnly.reset();
    disk.free();
    EXPECT_EQ(tableDumpOf(databaseFile()), stored);
    db().commit();
    EXPECT_FALSE(db().keepsChangesInMemory());
    EXPECT_EQ(projectsInTheFile(databaseFile()).contains("Danach"), c.changeWaits);
    EXPECT_FALSE(projectsInTheFile(databaseFile()).contains("Gesichert"));
    EXPECT_EQ(keptChangeFiles(databaseFile()), 0);

    restore();
    EXPECT_TRUE(CProjects().IsProjectAvailable("Gesichert"));
    EXPECT_FALSE(CProjects().IsProjectAvailable("Danach"));
    EXPECT_TRUE(projectsInTheFile(databaseFile()).contains("Gesichert"));
    endRun();
}

INSTANTIATE_TEST_SUITE_P(Recover, RecoverOnAFolderThatTakesNoWrites,
                         ::testing::Values(NoWrites{"DiskFull", true, false},
                                           NoWrites{"DiskFullWithAChangeWaiting", true, true},
                                           NoWrites{"NoWriteAccess", false, false},
                                           NoWrites{"NoWriteAccessWithAChangeWaiting", false, true},
                                           NoWrites{"DiskFullAtAnInsert", true, false, true}),
                         [](const ::testing::TestParamInfo<NoWrites>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
