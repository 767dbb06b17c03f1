#include "app/App.h"
#include "app/ProgramRun.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/Folders.h"
#include "settings/frmOptionsDialog.h"
#include "settings/mdlMain_databasefolder.h"
#include "settings/mdlMain_settings.h"
#include "support/DialogAnswers.h"
#include "support/FolderChecksums.h"
#include "support/ReadOnlyFolder.h"
#include "support/TableDump.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <optional>

namespace {

QByteArray read(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

void write(const QString& file, const QByteArray& content) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
}

// The move of the database into another folder, chosen in the settings window of a real run and
// carried out by its quit.
class DatabaseMoveTest : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        answers = std::make_unique<DialogAnswers>([this](QDialog& dialog) {
            auto* chooser = qobject_cast<QFileDialog*>(&dialog);
            if (!chooser)
                return DialogAnswers::pressButton(dialog, answer);
            chooser->setDirectory(chosenFolder);
            dialog.done(QDialog::Accepted);
        });
    }
    void TearDown() override {
        forgetTheChoice();
        ProgramRun::TearDown();
    }
    // What a new process of the program starts with.
    static void forgetTheChoice() {
        mdlMain::sgOldDatabasePath.clear();
        mdlMain::sgNewDatabasePath.clear();
        mdlMain::bgCopyDelteOldDatabase = false;
    }

    // Chooses the folder in the settings window and ticks the move.
    void chooseAndMove(const QString& folder) {
        chosenFolder = folder;
        QDir().mkpath(folder);
        mdlMain::ShowOptionsDialog();
        frmOptionsDialog& window = frmOptionsDialog::instance();
        window.cmdChangeDatabasePath->click();
        window.AfterPasswordDBPath();
        window.chkCopyDeleteOldDatabase->setChecked(true);
        window.cmdBreak->click();
    }
    void quitAndStartAgain() {
        App::instance().quit();
        endRun();
        start();
    }

    // Every row of every table of the file, as text.
    static QStringList dump(const QString& file) {
        fw::Database db;
        db.databaseFile = file;
        if (!db.connect())
            return {"nicht lesbar"};
        return tableDump(db);
    }

    // A click on the control as the mouse gives it.
    static void click(QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
    }

    QString chosenFolder;
    // The button a question is answered with, by its text; empty: its default button.
    QString answer;
};

// The old folder keeps its files: a user who meant a copy still has the original.
TEST_F(DatabaseMoveTest, TheNextStartOpensTheMovedDatabaseAndTheOldFilesStay) {
    start();
    const QString oldFolder = mdlMain::sgDatabasePath;
    const QString newFolder = path("Neuer Ort/");
    chooseAndMove(newFolder);
    App::instance().quit();
    endRun();
    // The quit's own writes are in the file now: what the copy must hold.
    fw::Database before;
    before.databaseFile = newFolder + "HortalProjects.ht";
    ASSERT_TRUE(before.connect());
    before.close();
    EXPECT_TRUE(QFile::exists(oldFolder + "HortalProjects.ht"));
    EXPECT_TRUE(QFile::exists(oldFolder + "HortalProjects.backup"));
    EXPECT_TRUE(QFile::exists(newFolder + "HortalProjects.backup"));
    EXPECT_TRUE(QDir(newFolder + "Reports").exists());
    EXPECT_TRUE(QDir(oldFolder + "Reports").exists()); // the reports are copied, not moved
    EXPECT_EQ(QDir(newFolder).entryList({"*.kvht*"}), QStringList());
    start();
    EXPECT_EQ(mdlMain::sgDatabasePath, newFolder);
    EXPECT_GT(db().select("SELECT count(*) FROM T_SysActionLog").idxField(1).toInt(), 0);
    EXPECT_EQ(answers->allText().contains("nicht in den Ordner"), false);
}

// The copy holds every row the old database held when the program quit.
TEST_F(DatabaseMoveTest, EveryTableArrivesUnchanged) {
    start();
    const QString oldFile = mdlMain::sgDatabasePath + "HortalProjects.ht";
    chooseAndMove(path("Ziel/"));
    App::instance().quit();
    endRun();
    const QStringList rows = dump(oldFile);
    EXPECT_GT(rows.size(), 100);
    EXPECT_EQ(dump(path("Ziel/HortalProjects.ht")), rows);
}

// A copy that cannot be made leaves the next start on the old database, with nothing lost, and
// that start says so.
TEST_F(DatabaseMoveTest, AFailedMoveKeepsTheOldDatabaseAndIsToldAtTheNextStart) {
    start();
    const QString oldFolder = mdlMain::sgDatabasePath;
    const QString newFolder = path("Gesperrt/");
    chooseAndMove(newFolder);
    const ReadOnlyFolder locked(newFolder);
    if (!locked.active())
        GTEST_SKIP() << "the file system lets every folder be written";
    const QByteArray projects =
        db().select("SELECT group_concat(sProject) FROM T_SysProjects").idxField(1).toByteArray();
    quitAndStartAgain();
    EXPECT_EQ(mdlMain::sgDatabasePath, oldFolder);
    EXPECT_TRUE(QFile::exists(oldFolder + "HortalProjects.ht"));
    EXPECT_EQ(
        db().select("SELECT group_concat(sProject) FROM T_SysProjects").idxField(1).toByteArray(),
        projects);
    EXPECT_TRUE(answers->allText().contains(
        "Die Datenbank konnte beim letzten Beenden nicht in den Ordner „" + newFolder +
        "“ verschoben werden."))
        << answers->allText().toStdString();
}

// A folder that holds another database, its safety copy and report templates of its own:
// chosen with the box ticked and answered "Abbrechen", the quit moves the database to the folder
// chosen before and leaves that folder as it was; ticked after it was chosen and answered
// "Verschieben", the quit moves the database there and keeps the other one and its copy byte for
// byte under dated names, and the templates only that folder had. The next start opens the
// database moved.
TEST_F(DatabaseMoveTest, AnotherDatabaseInTheFolderIsAskedAboutAndKeptUnderAnotherName) {
    const QString taken = path("Belegt/");
    write(taken + "HortalProjects.ht", "die Projekte eines anderen");
    write(taken + "HortalProjects.backup", "ihre Sicherungskopie");
    write(taken + "Reports/Eigener Bericht.krpt", "ein eigener Bericht");
    write(taken + "Reports/Rechnung.krpt", "eine ältere Rechnung");
    const std::string untouched = filesIn(taken);
    const auto chooseFolder = [this](const QString& folder) {
        chosenFolder = folder;
        QDir().mkpath(folder);
        click(frmOptionsDialog::instance().cmdChangeDatabasePath);
    };
    const auto openSettings = [] {
        mdlMain::ShowOptionsDialog();
        frmOptionsDialog& window = frmOptionsDialog::instance();
        window.tabOptionsDialog->setCurrentIndex(frmOptionsDialog::DatabaseFolder);
        return &window;
    };

    start();
    const QString oldFolder = mdlMain::sgDatabasePath;
    frmOptionsDialog* window = openSettings();
    chooseFolder(path("Leer/"));
    click(window->chkCopyDeleteOldDatabase);
    answer = "Abbrechen";
    chooseFolder(taken);
    EXPECT_TRUE(answers->allText().contains("bereits eine Projektdatenbank"));
    click(window->cmdOptionsOk);
    App::instance().quit();
    endRun();
    forgetTheChoice();
    start();
    EXPECT_EQ(mdlMain::sgDatabasePath, path("Leer/"));
    EXPECT_EQ(filesIn(taken), untouched);

    const QString ours = mdlMain::sgDatabasePath;
    window = openSettings();
    chooseFolder(taken);
    answer = "Verschieben";
    click(window->chkCopyDeleteOldDatabase);
    ASSERT_TRUE(window->chkCopyDeleteOldDatabase->isChecked()) << answers->allText().toStdString();
    click(window->cmdOptionsOk);
    App::instance().quit();
    endRun();
    const QString kept = taken + "HortalProjects ersetzt 2026-03-09 10-15-00";
    EXPECT_EQ(read(kept + ".ht"), "die Projekte eines anderen");
    EXPECT_EQ(read(kept + ".backup"), "ihre Sicherungskopie");
    EXPECT_EQ(read(taken + "HortalProjects.ht"), read(ours + "HortalProjects.ht"));
    EXPECT_EQ(read(taken + "HortalProjects.backup"), read(ours + "HortalProjects.backup"));
    EXPECT_EQ(read(taken + "Reports/Eigener Bericht.krpt"), "ein eigener Bericht");
    // Each template of ours, "Rechnung.krpt" over the older one there too.
    const QDir reports(ours + "Reports");
    ASSERT_TRUE(reports.exists("Rechnung.krpt"));
    for (const QString& name : reports.entryList(QDir::Files))
        EXPECT_EQ(read(taken + "Reports/" + name), read(reports.filePath(name)))
            << name.toStdString();
    EXPECT_EQ(QDir(taken).entryList({"*.kvht*"}), QStringList());
    EXPECT_EQ(QDir(taken + "Reports").entryList({"*.kvht*"}), QStringList());
    start();
    EXPECT_EQ(mdlMain::sgDatabasePath, taken);
    EXPECT_TRUE(QFile::exists(oldFolder + "HortalProjects.ht"));
}

// A second choice in the same run moves from the folder in use to the folder chosen last.
TEST_F(DatabaseMoveTest, TwoChoicesInARunMoveFromTheFolderInUse) {
    start();
    const QString oldFolder = mdlMain::sgDatabasePath;
    chooseAndMove(path("Erste/"));
    chooseAndMove(path("Zweite/"));
    quitAndStartAgain();
    EXPECT_EQ(mdlMain::sgDatabasePath, path("Zweite/"));
    EXPECT_TRUE(QFile::exists(oldFolder + "HortalProjects.ht"));
    EXPECT_FALSE(QFile::exists(path("Erste/HortalProjects.ht")));
}

// "KVDB.ini" cannot be written at quit, neither the file itself nor, in a read-only preferences
// folder, a new one: the move fails, the next start stays on the old folder, which keeps every
// file and every row, and says that the database was not moved.
TEST_F(DatabaseMoveTest, AnUnwritableSettingsFileFailsTheMoveAndTheNextStartSaysSo) {
    for (const bool wholeFolder : {true, false}) {
        SCOPED_TRACE(wholeFolder ? "preferences folder read-only" : "KVDB.ini immutable");
        start();
        const QString oldFolder = mdlMain::sgDatabasePath;
        const QString newFolder = path(wholeFolder ? "Neu im Ordner/" : "Neu/");
        chooseAndMove(newFolder);
        const QString settingsFile = mdlMain::DatabaseFolderFile();
        ASSERT_TRUE(QFile::exists(settingsFile));
        {
            std::optional<Immutable> lockedFile;
            std::optional<ReadOnlyFolder> lockedFolder;
            if (wholeFolder)
                ASSERT_TRUE(lockedFolder.emplace(fw::Folders::preferences()).active());
            else if (!lockedFile.emplace(settingsFile).active())
                GTEST_SKIP() << "files cannot be made immutable here";
            App::instance().quit();
            endRun();
        }
        EXPECT_GT(dump(oldFolder + "HortalProjects.ht").size(), 100);
        EXPECT_TRUE(QFile::exists(oldFolder + "HortalProjects.backup"));
        start();
        EXPECT_EQ(mdlMain::sgDatabasePath, oldFolder);
        EXPECT_TRUE(answers->allText().contains("Die Datenbank konnte beim letzten Beenden nicht "
                                                "in den Ordner „" +
                                                newFolder + "“ verschoben werden."))
            << answers->allText().toStdString();
        App::instance().quit();
        endRun();
    }
}

} // namespace
