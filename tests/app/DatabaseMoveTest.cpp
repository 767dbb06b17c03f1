#include "db/DatabaseMove.h"
#include "app/App.h"
#include "app/ProgramRun.h"
#include "app/ReportPrint.h"
#include "app/SettingsClicks.h"
#include "db/CProjects.h"
#include "db/DatabaseFiles.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/Folders.h"
#include "fw/PendingChanges.h"
#include "settings/frmOptionsDialog.h"
#include "settings/mdlMain_databasefolder.h"
#include "settings/mdlMain_settings.h"
#include "support/DialogAnswers.h"
#include "support/FolderChecksums.h"
#include "support/ReadOnlyFolder.h"
#include "support/TableDump.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTest>
#include <optional>
#include <sqlcipher/sqlite3.h>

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

const QString kHisKey = "der Schlüssel des anderen";

bool run(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The database of another user, under his own key, with `bookings` rows committed, as a crash in
// the middle of its next commit leaves it: changed pages written into the file, and the rollback
// journal that undoes them beside it.
void leaveInTheMiddleOfACommit(const QString& file, int bookings) {
    const QString scratch = file + ".werdend";
    QDir().mkpath(QFileInfo(file).absolutePath());
    const QByteArray name = QFile::encodeName(scratch);
    const QByteArray key = kHisKey.toUtf8();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(name.constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_key(db, key.constData(), int(key.size())), SQLITE_OK);
    ASSERT_TRUE(run(db, "PRAGMA cache_size = 10"));
    ASSERT_TRUE(run(db, "CREATE TABLE T_SysActionLog (lKey Integer, sText VarChar)"));
    ASSERT_TRUE(run(db, "BEGIN"));
    for (int i = 0; i < bookings; ++i)
        ASSERT_TRUE(run(db, "INSERT INTO T_SysActionLog VALUES (1, hex(randomblob(150)))"));
    ASSERT_TRUE(run(db, "COMMIT"));
    // More changed pages than the cache holds: they go into the file before the commit.
    ASSERT_TRUE(run(db, "BEGIN"));
    ASSERT_TRUE(run(db, "UPDATE T_SysActionLog SET sText = hex(randomblob(300))"));
    ASSERT_GT(QFileInfo(scratch + "-journal").size(), 0);
    ASSERT_TRUE(QFile::copy(scratch, file));
    ASSERT_TRUE(QFile::copy(scratch + "-journal", file + "-journal"));
    run(db, "ROLLBACK");
    sqlite3_close(db);
    QFile::remove(scratch);
}

// PRAGMA integrity_check and the number of bookings of a database under its own key.
std::pair<QString, int> checked(const QString& file, const QString& key) {
    fw::Database db;
    db.databaseFile = file;
    db.encryptionKey = key;
    if (!db.connect())
        return {"nicht lesbar", 0};
    try {
        return {db.select("PRAGMA integrity_check").idxField(1).toString(),
                db.select("SELECT count(*) FROM T_SysActionLog").idxField(1).toInt()};
    } catch (const std::exception& error) {
        return {error.what(), 0};
    }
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

    // Chooses the folder in the settings window and ticks the move.
    void chooseAndMove(const QString& folder) {
        chosenFolder = folder;
        QDir().mkpath(folder);
        mdlMain::ShowOptionsDialog();
        frmOptionsDialog& window = frmOptionsDialog::instance();
        window.cmdChangeDatabasePath->click();
        window.AfterPasswordDBPath();
        window.chkCopyDeleteOldDatabase->setChecked(true);
        window.cmdOptionsOk->click();
    }
    void quitAndStartAgain() {
        App::instance().quit();
        endRun();
        start();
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
    const QStringList rows = tableDumpOf(oldFile);
    EXPECT_GT(rows.size(), 100);
    EXPECT_EQ(tableDumpOf(path("Ziel/HortalProjects.ht")), rows);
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

// The question names what lies in the folder, and neither answer moves anything into it: "Bisherige
// Wahl behalten", the default, keeps the move into the folder chosen before; "Ohne Verschieben
// verwenden" clears the box and names the folder for the next start. His folder stays byte for
// byte.
TEST_F(DatabaseMoveTest, AFolderWithADatabaseIsAskedAboutAndNeverMovedInto) {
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
    chooseFolder(taken);
    EXPECT_TRUE(answers->allText().contains(
        "Im Ordner „" + taken +
        "“ liegen bereits eine Datenbank oder Berichte, die das Verschieben Ihrer Datenbank "
        "ersetzen würde: „HortalProjects.ht“, „HortalProjects.backup“, „Reports/Rechnung.krpt“. "
        "Dorthin wird nicht verschoben, denn nichts davon wird ersetzt.\n\n„Ohne Verschieben "
        "verwenden“: Die Datenbank im Ordner „" +
        taken +
        "“ lässt sich mit dem Schlüssel dieses Programms nicht öffnen: sie gehört einem anderen "
        "Benutzer oder ist beschädigt. Der nächste Start fragt dann, wie es weitergeht. Ihre "
        "jetzige Datenbank bleibt unverändert im Ordner „" +
        oldFolder +
        "“.\n\n„Bisherige Wahl behalten“: Ihre Datenbank wird beim Beenden wie gewählt in den "
        "Ordner „" +
        path("Leer/") + "“ verschoben, und der nächste Start öffnet sie dort."))
        << answers->allText().toStdString();
    EXPECT_EQ(window->txtDatabasePath->toPlainText(), path("Leer/"));
    EXPECT_TRUE(window->chkCopyDeleteOldDatabase->isChecked());
    click(window->cmdOptionsOk);
    App::instance().quit();
    endRun();
    forgetTheChoice();
    EXPECT_EQ(filesIn(taken), untouched);
    start();
    EXPECT_EQ(mdlMain::sgDatabasePath, path("Leer/"));

    window = openSettings();
    chooseFolder(path("Neu/"));
    click(window->chkCopyDeleteOldDatabase);
    answer = "Ohne Verschieben verwenden";
    chooseFolder(taken);
    EXPECT_FALSE(window->chkCopyDeleteOldDatabase->isChecked());
    EXPECT_EQ(window->txtDatabasePath->toPlainText(), taken);
    click(window->cmdOptionsOk);
    App::instance().quit();
    endRun();
    EXPECT_EQ(filesIn(taken), untouched);
    EXPECT_EQ(moveLeftovers(taken), QStringList());
    EXPECT_EQ(QDir(path("Neu/")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    EXPECT_EQ(read(mdlMain::DatabaseFolderFile()), (taken + "\n").toUtf8());
}

// The other user's database appears in the chosen folder after the choice, left in the middle of
// a commit with changes waiting for his next start: the quit looks again and moves nothing, his
// files stay byte for byte and his database opens whole under his key, and the next start names
// the folder and his files.
TEST_F(DatabaseMoveTest, ADatabaseThatAppearsBeforeTheQuitStopsTheMove) {
    const QString taken = path("Kanzlei Daten/");
    start();
    const QString oldFolder = mdlMain::sgDatabasePath;
    chooseAndMove(taken);
    leaveInTheMiddleOfACommit(taken + "HortalProjects.ht", 400);
    const QString hisChanges = fw::PendingChanges::paths(taken + "HortalProjects.ht").first();
    write(hisChanges, "seine wartenden Änderungen");
    const std::string his = filesIn(taken);
    App::instance().quit();
    endRun();
    EXPECT_EQ(filesIn(taken), his);
    forgetTheChoice();
    start();
    EXPECT_EQ(mdlMain::sgDatabasePath, oldFolder);
    EXPECT_TRUE(answers->allText().contains(
        "Die Datenbank konnte beim letzten Beenden nicht in den Ordner „" + taken +
        "“ verschoben werden: dort liegen inzwischen Dateien, die das Verschieben nicht ersetzt: "
        "„HortalProjects.ht“, „HortalProjects.ht-journal“, „" +
        QDir(taken).relativeFilePath(hisChanges) + "“. Im Ordner „" + taken +
        "“ wurde nichts verändert. KV-Horatally arbeitet weiter mit der Datenbank im Ordner „" +
        oldFolder + "“; dort ist nichts verloren gegangen."))
        << answers->allText().toStdString();
    App::instance().quit();
    endRun();
    EXPECT_EQ(checked(taken + "HortalProjects.ht", kHisKey), std::make_pair(QString("ok"), 400));
}

// The folder in use chosen again after the move was ticked ends the move: the box is cleared,
// and the next start opens that folder without a word of a move. Another folder chosen after it
// with the box clear is named for the next start and gets no copy: nothing is moved.
TEST_F(DatabaseMoveTest, TheFolderInUseChosenAgainEndsTheMove) {
    for (const QString& then : {QString(), QString("Danach gewählt/")}) {
        SCOPED_TRACE(then.toStdString());
        start();
        const QString inUse = mdlMain::sgDatabasePath;
        mdlMain::ShowOptionsDialog();
        frmOptionsDialog& window = frmOptionsDialog::instance();
        window.tabOptionsDialog->setCurrentIndex(frmOptionsDialog::DatabaseFolder);
        chosenFolder = path("Kanzlei Daten/");
        QDir().mkpath(chosenFolder);
        click(window.cmdChangeDatabasePath);
        click(window.chkCopyDeleteOldDatabase);
        ASSERT_TRUE(window.chkCopyDeleteOldDatabase->isChecked());
        chosenFolder = inUse;
        click(window.cmdChangeDatabasePath);
        EXPECT_FALSE(window.chkCopyDeleteOldDatabase->isChecked());
        EXPECT_EQ(window.txtDatabasePath->toPlainText(), inUse);
        const QString next = then.isEmpty() ? inUse : path(then);
        if (!then.isEmpty()) {
            chosenFolder = next;
            QDir().mkpath(next);
            click(window.cmdChangeDatabasePath);
            EXPECT_FALSE(window.chkCopyDeleteOldDatabase->isChecked());
        }
        click(window.cmdOptionsOk);
        App::instance().quit();
        endRun();
        EXPECT_FALSE(QFile::exists(path("Kanzlei Daten/HortalProjects.ht")));
        if (!then.isEmpty()) {
            EXPECT_EQ(QDir(next).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(", "), "");
        }
        forgetTheChoice();
        start();
        EXPECT_EQ(mdlMain::sgDatabasePath, next);
        EXPECT_FALSE(answers->allText().contains("verschoben")) << answers->allText().toStdString();
        App::instance().quit();
        endRun();
        forgetTheChoice();
    }
}

// A quit killed while it copied the database into the other folder leaves the note of the move
// and the staged copy there: the next start removes that copy, and only that one (another
// program's staged copy stays), says that the move failed, and opens the folder in use.
TEST_F(DatabaseMoveTest, TheNextStartRemovesWhatAKilledMoveLeftStaged) {
    const QString taken = path("Kanzlei Daten/");
    write(taken + "HortalProjects.ht", "seine Projekte");
    write(taken + "HortalProjects.ht.4711.kvhtmove", "die halbe Kopie unserer Datenbank");
    write(taken + "HortalProjects.ht.0815.kvhtmove", "eine Kopie, die ein anderer anlegt");
    write(fw::Folders::preferences() + "KVDB-Umzug.txt", (taken + "\n4711").toUtf8());
    start();
    EXPECT_EQ(mdlMain::sgDatabasePath, databaseFolder());
    EXPECT_FALSE(QFile::exists(taken + "HortalProjects.ht.4711.kvhtmove"));
    EXPECT_EQ(read(taken + "HortalProjects.ht.0815.kvhtmove"),
              "eine Kopie, die ein anderer anlegt");
    EXPECT_EQ(read(taken + "HortalProjects.ht"), "seine Projekte");
    EXPECT_TRUE(answers->allText().contains(
        "Die Datenbank konnte beim letzten Beenden nicht in den Ordner „" + taken +
        "“ verschoben werden."))
        << answers->allText().toStdString();
}

// A quit killed after the move's last step, "KVDB.ini" naming the new folder, left the note:
// the start in that folder says nothing of a failed move.
TEST_F(DatabaseMoveTest, ANoteOfAMoveThatReachedItsEndIsDroppedSilently) {
    write(fw::Folders::preferences() + "KVDB-Umzug.txt", (databaseFolder() + "\n4711").toUtf8());
    start();
    EXPECT_EQ(mdlMain::sgDatabasePath, databaseFolder());
    EXPECT_FALSE(answers->allText().contains("verschoben")) << answers->allText().toStdString();
    EXPECT_FALSE(QFile::exists(fw::Folders::preferences() + "KVDB-Umzug.txt"));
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
        EXPECT_GT(tableDumpOf(oldFolder + "HortalProjects.ht").size(), 100);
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

// After a move into B and an invoice numbered there, the move back into A, which holds the
// mover's earlier database and his own counter, is refused: ticking the box asks, names the files
// of A, and leaves the box clear; the quit moves nothing, and A keeps every file byte for byte.
TEST_F(DatabaseMoveTest, AMoveBackIntoTheFolderItCameFromIsRefused) {
    start();
    const QString a = mdlMain::sgDatabasePath;
    write(a + "Reports/Global Resources/InvoiceNumber.kinp", "1042\n");
    chooseAndMove(path("B/"));
    quitAndStartAgain();
    ASSERT_EQ(mdlMain::sgDatabasePath, path("B/"));
    write(path("B/Reports/Global Resources/InvoiceNumber.kinp"), "1043\n");
    // The database files and the reports of A; its backup folder is written at every quit.
    const auto filesOfA = [&a] {
        return filesIn(a + "Reports") + read(a + "HortalProjects.ht").toStdString() +
               read(a + "HortalProjects.backup").toStdString();
    };
    const std::string before = filesOfA();
    forgetTheChoice();
    mdlMain::ShowOptionsDialog();
    frmOptionsDialog& window = frmOptionsDialog::instance();
    window.tabOptionsDialog->setCurrentIndex(frmOptionsDialog::DatabaseFolder);
    chosenFolder = a;
    answer = "Diese Datenbank verwenden";
    click(window.cmdChangeDatabasePath);
    click(window.chkCopyDeleteOldDatabase);
    EXPECT_FALSE(window.chkCopyDeleteOldDatabase->isChecked());
    EXPECT_FALSE(mdlMain::bgCopyDelteOldDatabase);
    EXPECT_TRUE(answers->allText().contains("Im Ordner „" + a +
                                            "“ liegen bereits eine Datenbank oder Berichte, die "
                                            "das Verschieben Ihrer Datenbank ersetzen würde: "
                                            "„HortalProjects.ht“, „HortalProjects.backup“, "
                                            "„Reports/Global Resources/InvoiceNumber.kinp“."))
        << answers->allText().toStdString();
    click(window.cmdOptionsOk);
    App::instance().quit();
    endRun();
    EXPECT_EQ(filesOfA(), before);
    EXPECT_EQ(moveLeftovers(a), QStringList());
}

// His database moved from A into B, an invoice numbered and a booking made there; then "Wechseln"
// back to A (taken past its own question) with the move box: A holds his older copy, so the
// question asks and says which database the next start opens for each answer, A's as an older
// copy that lacks what was booked since. "Bisherige Wahl behalten", and either answer left with
// "Abbrechen", keep B: the next start opens B with its booking and its counter. Only "Ohne
// Verschieben verwenden" with "OK" names A.
TEST_F(DatabaseMoveTest, AMoveBackThatIsNotMadeKeepsTheFolderInUse) {
    const QString counter = "Reports/Global Resources/InvoiceNumber.kinp";
    const QString booked = "SELECT count(*) FROM T_SysActionLog WHERE sProgram = 'Rechnung 1043'";
    start();
    const QString a = mdlMain::sgDatabasePath;
    const QString b = path("B/");
    write(a + counter, "1042\n");
    chooseAndMove(b);
    quitAndStartAgain();
    forgetTheChoice();
    ASSERT_EQ(mdlMain::sgDatabasePath, b);
    ASSERT_TRUE(CProjects().AddNewProject("Kanzlei"));
    ASSERT_TRUE(CProjects().AddInProgramLog("Kanzlei", 0, "Rechnung 1043", "-", "-", "-", "-", 1043,
                                            false, false));
    write(b + counter, "1043\n");
    // A's copy was left there when the database moved; its file time is newer than B's (it was
    // copied back without its times): what it holds tells its age.
    QFile copyInA(a + "HortalProjects.ht");
    ASSERT_TRUE(copyInA.open(QIODevice::ReadOnly));
    ASSERT_TRUE(copyInA.setFileTime(QFileInfo(b + "HortalProjects.ht").lastModified().addDays(1),
                                    QFileDevice::FileModificationTime));
    copyInA.close();
    const auto filesOfA = [&a] {
        return filesIn(a + "Reports") +
               QCryptographicHash::hash(read(a + "HortalProjects.ht"), QCryptographicHash::Sha256)
                   .toHex()
                   .toStdString();
    };
    const std::string before = filesOfA();
    const QString question =
        "Im Ordner „" + a +
        "“ liegen bereits eine Datenbank oder Berichte, die das Verschieben Ihrer Datenbank "
        "ersetzen würde: „HortalProjects.ht“, „HortalProjects.backup“, „" +
        counter +
        "“. Dorthin wird nicht verschoben, denn nichts davon wird ersetzt.\n\n„Ohne Verschieben "
        "verwenden“: Der nächste Start öffnet die Datenbank im Ordner „" +
        a +
        "“. Sie ist eine ältere Kopie Ihrer Datenbank, zuletzt geändert am 09.03.2026 um 10:15 "
        "Uhr: ihr fehlt alles, was Sie seitdem gebucht haben. Ihre jetzige Datenbank bleibt "
        "unverändert im Ordner „" +
        b +
        "“.\n\n„Bisherige Wahl behalten“: Der nächste Start öffnet wie bisher Ihre "
        "Datenbank im Ordner „" +
        b + "“.";

    const struct {
        const char* answer;
        bool ok;
        QString opened;
    } cases[] = {
        {"Bisherige Wahl behalten", true, b},
        {"Bisherige Wahl behalten", false, b},
        {"Ohne Verschieben verwenden", false, b},
        {"Ohne Verschieben verwenden", true, a},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + (c.ok ? ", OK" : ", Abbrechen"));
        frmOptionsDialog& window = settingsOn(frmOptionsDialog::DatabaseFolder);
        chosenFolder = a;
        answer = "Diese Datenbank verwenden";
        click(window.cmdChangeDatabasePath);
        answer = c.answer;
        const qsizetype asked = answers->shown().size();
        click(window.chkCopyDeleteOldDatabase);
        ASSERT_EQ(answers->shown().size(), asked + 1);
        EXPECT_EQ(answers->shown().last().texts.filter("Im Ordner").join("").toStdString(),
                  question.toStdString());
        EXPECT_FALSE(window.chkCopyDeleteOldDatabase->isChecked());
        click(c.ok ? window.cmdOptionsOk : window.cmdBreak);
        EXPECT_EQ(read(mdlMain::DatabaseFolderFile()).toStdString(),
                  (c.opened + "\n").toStdString());
        App::instance().quit();
        endRun();
        forgetTheChoice();
        EXPECT_EQ(filesOfA(), before);
        start();
        EXPECT_EQ(mdlMain::sgDatabasePath.toStdString(), c.opened.toStdString());
        EXPECT_EQ(read(c.opened + counter).toStdString(), c.opened == b ? "1043\n" : "1042\n");
        EXPECT_EQ(db().select(booked).idxField(1).toInt(), c.opened == b ? 1 : 0);
    }
}

// His database moved from A (invoice counter 1042) into B; in B a booking and "Rechnung Nr. 1043".
// "Wechseln" back to A without the move box: A holds his older copy, and the question says so
// before A is taken. Return keeps B: after "OK" and the quit the next start opens B with its
// booking, and the next invoice is 1044.
TEST_F(DatabaseMoveTest, AFolderWithHisOlderCopyChosenWithoutTheMoveIsAskedAbout) {
    const QString pdf = path("Druck.pdf");
    const auto noStandIn = qScopeGuard([] { ReportDialogs::pickAddress().set({}); });
    std::optional<DialogAnswers::Shown> asked;
    answers.reset();
    answers = std::make_unique<DialogAnswers>([&, print = PdfPrint::into(pdf)](QDialog& dialog) {
        if (auto* chooser = qobject_cast<QFileDialog*>(&dialog)) {
            chooser->setDirectory(chosenFolder);
            return dialog.done(QDialog::Accepted);
        }
        if (dialog.windowTitle() != "Datenbank wechseln?")
            return print(dialog);
        asked = answers->shown().last();
        QTest::keyClick(&dialog, Qt::Key_Return);
    });
    start();
    const QString a = mdlMain::sgDatabasePath;
    const QString b = path("B/");
    write(a + "Reports/Global Resources/InvoiceNumber.kinp", "1042\n");
    chooseAndMove(b);
    quitAndStartAgain();
    forgetTheChoice();
    ASSERT_EQ(mdlMain::sgDatabasePath, b);
    standInForTheAddressBook();
    addBookingToBill(db());
    EXPECT_EQ(printedNumber(pdf, "Rechnung"), "Rechnung Nr. 1043");
    // A's copy was left there when the database moved.
    QFile copyInA(a + "HortalProjects.ht");
    ASSERT_TRUE(copyInA.open(QIODevice::ReadOnly));
    ASSERT_TRUE(copyInA.setFileTime(QDateTime(QDate(2026, 3, 9), QTime(10, 5)),
                                    QFileDevice::FileModificationTime));
    copyInA.close();

    frmOptionsDialog& window = settingsOn(frmOptionsDialog::DatabaseFolder);
    chosenFolder = a;
    click(window.cmdChangeDatabasePath);
    ASSERT_TRUE(asked) << "no question before A was taken";
    const QString text = asked->texts.filter("Im Ordner").join("");
    EXPECT_TRUE(text.startsWith("Im Ordner „" + a +
                                "“ liegt bereits eine Datenbank von KV-Horatally.\n\n„Diese "
                                "Datenbank verwenden“: "))
        << text.toStdString();
    EXPECT_TRUE(text.contains("ältere Kopie Ihrer Datenbank")) << text.toStdString();
    EXPECT_TRUE(text.endsWith("„Bisherige Wahl behalten“: Der nächste Start öffnet wie bisher "
                              "Ihre Datenbank im Ordner „" +
                              b + "“."))
        << text.toStdString();
    EXPECT_EQ(window.txtDatabasePath->toPlainText(), b);
    click(window.cmdOptionsOk);
    EXPECT_EQ(read(mdlMain::DatabaseFolderFile()).toStdString(), (b + "\n").toStdString());
    App::instance().quit();
    endRun();
    forgetTheChoice();

    start();
    EXPECT_EQ(mdlMain::sgDatabasePath.toStdString(), b.toStdString());
    EXPECT_EQ(db().select("SELECT count(*) FROM T_SysActionLog WHERE sProgram = 'Beratung'")
                  .idxField(1)
                  .toInt(),
              1);
    standInForTheAddressBook();
    EXPECT_EQ(printedNumber(pdf, "Rechnung"), "Rechnung Nr. 1044");
}

// His database lies in the chosen folder in the middle of a commit, its journal beside it: the
// question, which tries the key on it, says that it does not open and writes nothing there.
TEST_F(DatabaseMoveTest, TheQuestionLooksAtHisDatabaseWithoutWritingIt) {
    const QString taken = path("Kanzlei Daten/");
    leaveInTheMiddleOfACommit(taken + "HortalProjects.ht", 400);
    const std::string his = filesIn(taken);
    start();
    frmOptionsDialog& window = settingsOn(frmOptionsDialog::DatabaseFolder);
    chosenFolder = taken;
    click(window.cmdChangeDatabasePath);
    click(window.chkCopyDeleteOldDatabase);
    EXPECT_TRUE(answers->allText().contains(
        "„Ohne Verschieben verwenden“: Die Datenbank im Ordner „" + taken +
        "“ lässt sich mit dem Schlüssel dieses Programms nicht öffnen: sie gehört einem anderen "
        "Benutzer oder ist beschädigt. Der nächste Start fragt dann, wie es weitergeht."))
        << answers->allText().toStdString();
    EXPECT_EQ(filesIn(taken), his);
    click(window.cmdBreak);
    App::instance().quit();
    endRun();
    EXPECT_EQ(filesIn(taken), his);
    EXPECT_EQ(checked(taken + "HortalProjects.ht", kHisKey), std::make_pair(QString("ok"), 400));
}

// His folder, which he works in under his own key: its database made by his own start, and report
// files of his.
class AnotherUsersFolder : public DatabaseMoveTest {
protected:
    void SetUp() override {
        DatabaseMoveTest::SetUp();
        asHim(true);
        QDir().mkpath(taken);
        write(fw::Folders::preferences() + "KVDB.ini", (taken + "\n").toUtf8());
        start();
        hisBookings = bookings();
        App::instance().quit();
        endRun();
        asHim(false);
        write(taken + "Reports/Rechnung.krpt", "seine Rechnung");
        write(taken + "Reports/Eigene Rechnung.krpt", "seine eigene Rechnung");
        ASSERT_TRUE(DatabaseFiles::copyTree(taken, path("seine Sicherung")));
        hisBefore = filesIn(taken);
        // The mover's database, and templates of his own.
        start();
        mover = mdlMain::sgDatabasePath;
        for (int i = 1; i <= 12; ++i)
            write(mover + QStringLiteral("Reports/Vorlage %1.krpt").arg(i), "unsere Vorlage");
        write(mover + "Reports/Rechnung.krpt", "unsere Rechnung");
        App::instance().quit();
        endRun();
    }
    void TearDown() override {
        DatabaseMove::setInterruption({});
        asHim(false);
        DatabaseMoveTest::TearDown();
    }
    // The preferences and the key of the other user, or the mover's.
    void asHim(bool him) {
        qputenv("XDG_CONFIG_HOME", path(him ? "sein/.config" : ".config").toUtf8());
        if (him)
            qputenv("KVHT_DB_KEY", kHisKey.toUtf8());
        else
            qunsetenv("KVHT_DB_KEY");
    }
    int bookings() {
        return db().select("SELECT count(*) FROM T_SysActionLog").idxField(1).toInt();
    }
    // Every file of his safety copy back in his folder, over whatever lies under its name.
    void putHisFilesBack() {
        const QDir saved(path("seine Sicherung"));
        QDirIterator it(saved.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            const QString back = taken + saved.relativeFilePath(file);
            QDir().mkpath(QFileInfo(back).absolutePath());
            QFile::remove(back);
            ASSERT_TRUE(QFile::copy(file, back));
        }
    }

    const QString taken = path("Kanzlei Daten/");
    QString mover;
    int hisBookings = 0;
    std::string hisBefore;
};

// He had taken his files out of his folder for a while; the mover's quit, moving into it, was
// killed as it began to place its copies. He removed the move's staged copies as a crash's
// leftovers and put his files back. Neither his start nor the mover's removes anything of his:
// the plan proves none of it the move's, so nothing changes, his database opens with every
// booking, and each start shows the folder, the plan and what stands in the way.
TEST_F(AnotherUsersFolder, HisFilesPutBackAfterAKilledMoveStayAtEveryStart) {
    QDir(taken).removeRecursively();
    QDir().mkpath(taken);
    bool killed = false;
    DatabaseMove::setInterruption([&](int) {
        killed = killed || QFile::exists(taken + "Reports/Rechnung.krpt");
        return killed ? DatabaseMove::Stop::Kill : DatabaseMove::Stop::Go;
    });
    start();
    chooseAndMove(taken);
    App::instance().quit();
    endRun();
    forgetTheChoice();
    DatabaseMove::setInterruption({});
    ASSERT_TRUE(killed);
    for (const QString& left : moveLeftovers(taken)) {
        if (left.endsWith(".kvhtmove")) {
            ASSERT_TRUE(QFile::remove(left));
        }
    }
    putHisFilesBack();
    for (const bool him : {true, false, true}) {
        SCOPED_TRACE(him ? "his start" : "the mover's start");
        const int shownBefore = answers->count();
        asHim(him);
        start();
        EXPECT_EQ(mdlMain::sgDatabasePath, him ? taken : mover);
        ASSERT_TRUE(mdlMain::gActiveProjectsDB);
        if (him) {
            EXPECT_EQ(bookings(), hisBookings);
        }
        App::instance().quit();
        endRun();
        asHim(false);
        QString told;
        for (const DialogAnswers::Shown& shown : answers->shown().mid(shownBefore))
            told += shown.texts.join('\n') + '\n';
        EXPECT_TRUE(told.contains("Im Ordner „" + taken +
                                  "“ liegt ein unterbrochenes Verschieben einer Datenbank, das "
                                  "KV-Horatally nicht sicher rückgängig machen oder abschließen "
                                  "kann: "))
            << told.toStdString();
        EXPECT_TRUE(told.contains("„HortalProjects.ht“ hat nicht den Inhalt, den das Verschieben "
                                  "dort abgelegt hat"))
            << told.toStdString();
        EXPECT_TRUE(told.contains("„Reports/Rechnung.krpt“ hat nicht den Inhalt"))
            << told.toStdString();
        EXPECT_TRUE(QFile::exists(taken + DatabaseMove::kPlanFile));
        const QDir saved(path("seine Sicherung"));
        QDirIterator it(saved.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // His own start writes into his database and its safety copy.
            if (!file.contains("HortalProjects.")) {
                EXPECT_EQ(read(taken + saved.relativeFilePath(file)), read(file))
                    << file.toStdString();
            }
        }
    }
}

// A start in his folder whose database then does not open (the mover's key) still shows what it
// found of an interrupted move there, whether the user goes back to his own database or ends the
// program there: the message comes before the database opens.
TEST_F(AnotherUsersFolder, AnInterruptedMoveIsShownAlsoWhenTheDatabaseDoesNotOpen) {
    for (const QString& choice : {QString(), QString("&Beenden")}) {
        SCOPED_TRACE(choice.isEmpty() ? "Zurück" : "Beenden");
        answer = choice;
        const int shownBefore = answers->count();
        write(taken + DatabaseMove::kPlanFile, "");
        write(taken + "HortalProjects.ht.4711.kvhtmove", "die halbe Kopie einer Datenbank");
        write(fw::Folders::preferences() + "KVDB.ini", (taken + "\n").toUtf8());
        start();
        QString told;
        for (const DialogAnswers::Shown& shown : answers->shown().mid(shownBefore))
            told += shown.texts.join('\n') + '\n';
        EXPECT_TRUE(told.contains(
            "Im Ordner „" + taken +
            "“ liegt ein unterbrochenes Verschieben einer Datenbank, das KV-Horatally nicht sicher "
            "rückgängig machen oder abschließen kann: die Datei „KV-Horatally Umzug.kvhtplan“ ist "
            "unvollständig oder verändert und kann nicht gelesen werden. Deshalb wurde dort nichts "
            "verändert. Zu diesem Verschieben gehören dort: „KV-Horatally Umzug.kvhtplan“, "
            "„HortalProjects.ht.4711.kvhtmove“."))
            << told.toStdString();
        EXPECT_TRUE(told.contains("„" + taken +
                                  "“ lässt sich mit dem Schlüssel dieses Programms nicht öffnen"))
            << told.toStdString();
        endRun();
    }
}

// The mover's quit, moving into another folder, was killed once its plan lay there; then
// "KVDB.ini" came to name his folder (copied from his account). The start there finds his database,
// which does not open with this program's key, and asks. Only once the user has answered does it
// say that the database was not moved, and where it goes on: with "Zurück" (the default) in the
// mover's own folder, with "Beenden" nowhere; his folder is named as no folder it works in.
TEST_F(AnotherUsersFolder, ALeftMoveIsToldWithTheFolderTheStartGoesOnIn) {
    const QString elsewhere = path("Anderswo/");
    for (const QString& choice : {QString(), QString("&Beenden")}) {
        SCOPED_TRACE(choice.isEmpty() ? "Zurück" : "Beenden");
        DatabaseMove::setInterruption([&](int) {
            return QFile::exists(elsewhere + DatabaseMove::kPlanFile) ? DatabaseMove::Stop::Kill
                                                                      : DatabaseMove::Stop::Go;
        });
        start();
        chooseAndMove(elsewhere);
        App::instance().quit();
        endRun();
        forgetTheChoice();
        DatabaseMove::setInterruption({});
        ASSERT_TRUE(QFile::exists(fw::Folders::preferences() + "KVDB-Umzug.txt"));
        write(fw::Folders::preferences() + "KVDB.ini", (taken + "\n").toUtf8());
        answer = choice;
        const int shownBefore = answers->count();
        start();
        // The question first, then the message of the move.
        QStringList shown;
        for (const DialogAnswers::Shown& window : answers->shown().mid(shownBefore))
            shown << window.texts.join("").trimmed();
        const QStringList asked = shown.filter("mit dem Schlüssel dieses Programms nicht öffnen");
        const QStringList toldOfTheMove = shown.filter("verschoben werden");
        ASSERT_EQ(asked.size(), 1) << shown.join('\n').toStdString();
        ASSERT_EQ(toldOfTheMove.size(), 1) << shown.join('\n').toStdString();
        EXPECT_TRUE(asked[0].contains("„" + taken + "“")) << asked[0].toStdString();
        EXPECT_LT(shown.indexOf(asked[0]), shown.indexOf(toldOfTheMove[0]));
        const QString& told = toldOfTheMove[0];
        const QString notMoved = "Die Datenbank konnte beim letzten Beenden nicht in den Ordner „" +
                                 elsewhere + "“ verschoben werden. ";
        const QString goingOn =
            choice.isEmpty() ? "KV-Horatally arbeitet weiter mit der Datenbank im Ordner „" +
                                   mover + "“; dort ist nichts verloren gegangen."
                             : "KV-Horatally öffnet bei diesem Start keine Datenbank. Im Ordner „" +
                                   mover + "“ ist nichts verloren gegangen.";
        EXPECT_EQ(told.toStdString(),
                  (notMoved + goingOn + " Was das Verschieben im Ordner „" + elsewhere +
                   "“ schon angelegt hatte, ist wieder entfernt: jede Datei dort ist wieder, wie "
                   "sie vorher war.")
                      .toStdString());
        EXPECT_EQ(mdlMain::gActiveProjectsDB != nullptr, choice.isEmpty());
        if (choice.isEmpty()) {
            EXPECT_EQ(mdlMain::sgDatabasePath, mover);
            App::instance().quit();
        }
        endRun();
        EXPECT_EQ(filesIn(taken), hisBefore);
    }
}

} // namespace
