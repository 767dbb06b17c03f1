#include "app/App.h"
#include "app/ProgramRun.h"
#include "backup/mdlKernelExtensionsDesktop_backup.h"
#include "db/CProjects.h"
#include "db/DatabaseFiles.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/Database.h"
#include "mainwindow/frmMainMenu.h"
#include "support/DialogAnswers.h"
#include "support/FolderChecksums.h"
#include "support/ReadOnlyFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>

namespace {

const QString kUnreadable = QStringLiteral(
    "Leider konnte nicht auf die Projektdatenbank zurückgegriffen werden! Es wird die letzte "
    "Backup-Datenbank zurückgeschrieben! Bitte starten Sie KV-Horatally erneut!");

// Starts the real program on a database that cannot be opened. Messages are confirmed; the
// question what to do where neither the database nor its copy opens is answered with "Neue
// Datenbank" or, without `newDatabase`, "Beenden".
class DatabaseRestoreTest : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        answers = std::make_unique<DialogAnswers>([this](QDialog& dialog) {
            if (qobject_cast<QMessageBox*>(&dialog)) {
                ++questions;
                DialogAnswers::pressButton(dialog, newDatabase ? "&Neue Datenbank" : "&Beenden");
                return;
            }
            DialogAnswers::pressDefault(dialog);
        });
    }

    // A first run that leaves a database with the project "Vorher" and, when asked, its
    // background copy with that project.
    void firstRun(bool withCopy) {
        start();
        ASSERT_TRUE(CProjects().AddNewProject("Vorher"));
        mdlMain::gActiveProjectsDB->commit();
        // The background copy, as the start makes it; the quit waits for it.
        if (withCopy)
            mdlKernelExtensionsDesktop::BackupDBs(true);
        App::instance().quit();
        endRun();
        // The start's own background copy is not wanted then.
        if (!withCopy)
            QFile::remove(copy());
        exits = 0;
    }

    QString folder() const { return databaseFolder(); }
    QString file() const { return databaseFile(); }
    QString copy() const { return folder() + "HortalProjects.backup"; }

    QByteArray spoil(const QString& target) {
        QByteArray noise(8192, '\0');
        QRandomGenerator generator(7);
        for (char& c : noise)
            c = char(generator.bounded(256));
        QFile out(target);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(noise);
        return noise;
    }

    // The files that were moved aside, with their contents.
    QStringList keptAside() const {
        return QDir(folder()).entryList({"HortalProjects unlesbar *.ht"}, QDir::Files);
    }
    QByteArray contents(const QString& name) const {
        QFile in(folder() + name);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    int questions = 0;
    bool newDatabase = true;
};

TEST_F(DatabaseRestoreTest, AGoodCopyIsPutBackAndOpenedAtTheNextStart) {
    firstRun(true);
    const QByteArray spoiled = spoil(file());
    start();
    EXPECT_TRUE(answers->allText().contains(kUnreadable));
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(frmMainMenu::exists());
    EXPECT_TRUE(DatabaseFiles::sameContent(file(), copy()));
    // The unreadable file is kept under a dated name.
    ASSERT_EQ(keptAside(), QStringList{"HortalProjects unlesbar 2026-03-09 10-15-00.ht"});
    EXPECT_EQ(contents(keptAside()[0]), spoiled);
    endRun();

    exits = 0;
    start();
    ASSERT_TRUE(mdlMain::gActiveProjectsDB);
    EXPECT_TRUE(CProjects().IsProjectAvailable("Vorher"));
    EXPECT_TRUE(frmMainMenu::instance().isVisible());
    EXPECT_EQ(exits, 0);
}

TEST_F(DatabaseRestoreTest, WithoutAUsableCopyANewDatabaseIsMadeAndTheStartGoesOn) {
    for (const bool copyOfAnotherKey : {false, true}) {
        SCOPED_TRACE(copyOfAnotherKey);
        // Each round starts as on a new computer: without a folder and a last good start.
        QDir(folder()).removeRecursively();
        QFile::remove(path(".config/KV-Horatally/KVDB-zuletzt.ini"));
        firstRun(false);
        if (copyOfAnotherKey) {
            fw::Database other;
            other.databaseFile = copy();
            other.encryptionKey = "ein anderer Schlüssel";
            ASSERT_TRUE(other.createDatabaseFile());
            other.execute("CREATE TABLE T_SysProjects(TKey INTEGER)");
            other.commit();
        }
        const QByteArray oldCopy = contents("HortalProjects.backup");
        const QByteArray spoiled = spoil(file());
        mdlMain::sgCurrency.clear();
        questions = 0;
        start();
        EXPECT_TRUE(answers->allText().contains(
            "Die Projektdatenbank im Ordner „" + folder() +
            "“ lässt sich mit dem Schlüssel dieses Programms nicht öffnen, ihre Sicherungskopie "
            "auch nicht"));
        EXPECT_EQ(questions, 1);
        EXPECT_EQ(exits, 0);
        ASSERT_TRUE(mdlMain::gActiveProjectsDB && mdlMain::gActiveProjectsDB->isConnected());
        // The new database holds the sample data, and the start went on with it.
        EXPECT_FALSE(CProjects().IsProjectAvailable("Vorher"));
        EXPECT_GT(mdlMain::gActiveProjectsDB->scalar("SELECT COUNT(*) FROM T_SysActionLog").toInt(),
                  0);
        EXPECT_EQ(mdlMain::sgCurrency, "€");
        EXPECT_TRUE(frmMainMenu::instance().isVisible());
        ASSERT_EQ(keptAside().size(), 1);
        EXPECT_EQ(contents(keptAside()[0]), spoiled);
        // The old safety copy is kept beside it, not replaced by the new database's copy, and
        // the message names both places.
        const QStringList copies =
            QDir(folder()).entryList({"HortalProjects unlesbar *.backup"}, QDir::Files);
        ASSERT_EQ(copies.size(), copyOfAnotherKey ? 1 : 0);
        EXPECT_TRUE(answers->allText().contains(folder() + keptAside()[0]));
        if (copyOfAnotherKey) {
            EXPECT_EQ(contents(copies[0]), oldCopy);
            EXPECT_TRUE(answers->allText().contains(folder() + copies[0]));
        }
        endRun();
    }
}

// "Beenden" ends the program without a word written into the folder, not even the removal of the
// plug-ins' exchange files.
TEST_F(DatabaseRestoreTest, EndingInsteadOfANewDatabaseLeavesTheFolderAsItWas) {
    firstRun(false);
    spoil(file());
    QDir().mkpath(folder() + "PlugIns");
    QFile exchange(folder() + "PlugIns/PLS.dat");
    ASSERT_TRUE(exchange.open(QIODevice::WriteOnly));
    exchange.close();
    const std::string before = filesIn(folder());
    newDatabase = false;
    start();
    EXPECT_EQ(questions, 1);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(frmMainMenu::exists());
    endRun();
    EXPECT_EQ(filesIn(folder()), before);
}

// A read-only folder is named at start, before any restore is tried.
TEST_F(DatabaseRestoreTest, InAReadOnlyFolderTheStartSaysSoAndTheProgramEnds) {
    firstRun(true);
    const QByteArray spoiled = spoil(file());
    ReadOnlyFolder readOnly(folder());
    if (!readOnly.active())
        GTEST_SKIP() << "the file system cannot make a folder read-only here";
    start();
    EXPECT_EQ(questions, 0);
    EXPECT_TRUE(answers->allText().contains("kann nicht beschrieben werden"));
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(frmMainMenu::exists());
    EXPECT_EQ(contents("HortalProjects.ht"), spoiled);
}

} // namespace
