#include "db/DatabaseMove.h"
#include "app/App.h"
#include "app/ProgramRun.h"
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
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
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

// A folder that holds another database, its safety copy and report templates of its own:
// chosen with the box ticked and answered "Abbrechen", the quit moves the database to the folder
// chosen before and leaves that folder as it was; ticked after it was chosen and answered
// "Verschieben", the quit moves the database there and keeps the other one and its copy byte for
// byte under dated names, the templates only that folder had, and his own version of a template
// ours replace, with its resource folder, under a dated name that the question named. The next
// start opens the database moved.
TEST_F(DatabaseMoveTest, AnotherDatabaseInTheFolderIsAskedAboutAndKeptUnderAnotherName) {
    const QString taken = path("Belegt/");
    write(taken + "HortalProjects.ht", "die Projekte eines anderen");
    write(taken + "HortalProjects.backup", "ihre Sicherungskopie");
    write(taken + "Reports/Eigener Bericht.krpt", "ein eigener Bericht");
    write(taken + "Reports/Rechnung.krpt", "eine ältere Rechnung");
    write(taken + "Reports/Rechnung Resources/Logo.png", "sein Logo");
    write(taken + "Reports/Rechnung Resources/Zähler", "17");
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
    EXPECT_TRUE(answers->allText().contains(
        "Berichtsdateien dieses Verzeichnisses, die durch Ihre ersetzt werden, bleiben unter "
        "anderem Namen erhalten: „Reports/Rechnung.krpt“ als „Reports/Rechnung ersetzt <Datum> "
        "<Uhrzeit>.krpt“, „Reports/Rechnung Resources“ als „Reports/Rechnung ersetzt <Datum> "
        "<Uhrzeit> Resources“. Die umbenannten Berichte („Reports/Rechnung.krpt“) zählen mit den "
        "Zählern dieses Verzeichnisses weiter, die mit ihnen umbenannt werden; Ihre Berichte "
        "zählen mit Ihren Zählern. Wollen Sie Ihre Datenbank trotzdem"))
        << answers->allText().toStdString();
    click(window->cmdOptionsOk);
    App::instance().quit();
    endRun();
    const QString kept = taken + "HortalProjects ersetzt 2026-03-09 10-15-00";
    EXPECT_EQ(read(kept + ".ht"), "die Projekte eines anderen");
    EXPECT_EQ(read(kept + ".backup"), "ihre Sicherungskopie");
    EXPECT_EQ(read(taken + "HortalProjects.ht"), read(ours + "HortalProjects.ht"));
    EXPECT_EQ(read(taken + "HortalProjects.backup"), read(ours + "HortalProjects.backup"));
    EXPECT_EQ(read(taken + "Reports/Eigener Bericht.krpt"), "ein eigener Bericht");
    const QString hisInvoice = taken + "Reports/Rechnung ersetzt 2026-03-09 10-15-00";
    EXPECT_EQ(read(hisInvoice + ".krpt"), "eine ältere Rechnung");
    EXPECT_EQ(read(hisInvoice + " Resources/Logo.png"), "sein Logo");
    EXPECT_EQ(read(hisInvoice + " Resources/Zähler"), "17");
    // His resource folder went with his template: ours beside our template holds only ours.
    EXPECT_EQ(filesIn(taken + "Reports/Rechnung Resources"),
              filesIn(ours + "Reports/Rechnung Resources"));
    EXPECT_EQ(QDir(taken + "Reports").entryList({"* ersetzt *"}),
              QStringList({"Rechnung ersetzt 2026-03-09 10-15-00 Resources",
                           "Rechnung ersetzt 2026-03-09 10-15-00.krpt"}));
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

// The other user's database was left in the middle of a commit, with changes waiting for his
// next start: it is kept with its journal and those changes under its new name, and opens whole
// under his key with every booking he committed. Nothing of it lies beside the moved database,
// whose next start finds it as the quit left it.
TEST_F(DatabaseMoveTest, ADatabaseLeftInTheMiddleOfACommitIsKeptWhole) {
    const QString taken = path("Kanzlei Daten/");
    leaveInTheMiddleOfACommit(taken + "HortalProjects.ht", 400);
    const QString hisChanges = fw::PendingChanges::paths(taken + "HortalProjects.ht").first();
    write(hisChanges, "seine wartenden Änderungen");
    start();
    const QString oldFolder = mdlMain::sgDatabasePath;
    answer = "Verschieben";
    chooseAndMove(taken);
    App::instance().quit();
    endRun();

    const QString kept = taken + "HortalProjects ersetzt 2026-03-09 10-15-00.ht";
    EXPECT_TRUE(QFile::exists(kept + "-journal"));
    EXPECT_EQ(read(fw::PendingChanges::paths(kept).first()), "seine wartenden Änderungen");
    EXPECT_EQ(QDir(taken).entryList({"HortalProjects.*"}, QDir::Files),
              QStringList({"HortalProjects.backup", "HortalProjects.ht"}));
    EXPECT_EQ(checked(kept, kHisKey), std::make_pair(QString("ok"), 400));
    const QStringList rows = tableDumpOf(oldFolder + "HortalProjects.ht");
    start();
    EXPECT_EQ(mdlMain::sgDatabasePath, taken);
    EXPECT_FALSE(answers->allText().contains("Leider")) << answers->allText().toStdString();
    ASSERT_TRUE(mdlMain::gActiveProjectsDB);
    EXPECT_EQ(tableDump(db()), rows);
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

// The folder of another user, who works with the program under his own key: his database made by
// his own start, and report files of his that ours replace.
class AnotherUsersFolder : public DatabaseMoveTest {
protected:
    void SetUp() override {
        DatabaseMoveTest::SetUp();
        answer = "Verschieben";
        asHim(true);
        QDir().mkpath(taken);
        write(fw::Folders::preferences() + "KVDB.ini", (taken + "\n").toUtf8());
        start();
        hisBookings = bookings();
        App::instance().quit();
        endRun();
        asHim(false);
        for (int i = 1; i <= 12; ++i)
            write(taken + QStringLiteral("Reports/Vorlage %1.krpt").arg(i), "seine Vorlage");
        write(taken + "Reports/Global Resources/InvoiceNumber.kinp", "0500\n");
        ASSERT_TRUE(DatabaseFiles::copyTree(taken, path("unberührt")));
        hisBefore = filesIn(taken);
        // The mover's database, and templates of his own of those names.
        start();
        mover = mdlMain::sgDatabasePath;
        for (int i = 1; i <= 12; ++i)
            write(mover + QStringLiteral("Reports/Vorlage %1.krpt").arg(i), "unsere Vorlage");
        write(mover + "Reports/Global Resources/InvoiceNumber.kinp", "1042\n");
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
    // The mover's run: the move chosen in the settings and the quit, which makes it.
    void moveAtQuit() {
        start();
        chooseAndMove(taken);
        App::instance().quit();
        endRun();
        forgetTheChoice();
    }
    void restoreHisFolder() {
        QDir(taken).removeRecursively();
        ASSERT_TRUE(DatabaseFiles::copyTree(path("unberührt"), taken));
    }

    const QString taken = path("Kanzlei Daten/");
    QString mover;
    int hisBookings = 0;
    std::string hisBefore;
};

// One of his report files cannot be renamed (immutable): the quit gives the move up and takes
// back what it did, every file of his under its own name with its own bytes and nothing of ours
// beside them; the next start stays on the old folder and says so.
TEST_F(AnotherUsersFolder, AMoveThatStopsAtOneReportFileLeavesHisFolderAsItWas) {
    const Immutable locked(taken + "Reports/Vorlage 9.krpt");
    if (!locked.active())
        GTEST_SKIP() << "files cannot be made immutable here";
    moveAtQuit();
    EXPECT_EQ(filesIn(taken), hisBefore);
    EXPECT_EQ(moveLeftovers(taken), QStringList());
    start();
    EXPECT_EQ(mdlMain::sgDatabasePath, mover);
    EXPECT_TRUE(answers->allText().contains(
        "Die Datenbank konnte beim letzten Beenden nicht in den Ordner „" + taken +
        "“ verschoben werden. KV-Horatally arbeitet weiter mit der Datenbank im Ordner „" + mover +
        "“; dort ist nichts verloren gegangen. Was das Verschieben im Ordner „" + taken +
        "“ schon kopiert und umbenannt hatte, ist rückgängig gemacht: jede Datei dort ist wieder, "
        "wie sie vorher war."))
        << answers->allText().toStdString();
}

// The quit killed at the moments a user meets at a power cut: the next start, his in his folder
// or the mover's, whichever comes first, undoes the move before a database opens. He works on
// with his own database, every booking of it, and his report files; the mover on the old
// folder; both are told; nothing staged stays.
TEST_F(AnotherUsersFolder, AKillInTheMiddleOfTheMoveIsUndoneByTheNextStartOfEither) {
    const QString kept = taken + "HortalProjects ersetzt 2026-03-09 10-15-00.ht";
    const struct {
        const char* moment;
        std::function<bool()> reached;
    } moments[] = {
        {"his database renamed aside", [&] { return QFile::exists(kept); }},
        {"ours in the place of his",
         [&] {
             return QFile::exists(kept) &&
                    QDir(taken).entryList({"HortalProjects.ht.*.kvhtmove"}).isEmpty();
         }},
        {"while the reports are copied",
         [&] { return QDir(taken + "Reports").entryList({"*.kvhtmove"}).size() >= 3; }},
    };
    for (const auto& m : moments) {
        for (const bool hisStartFirst : {true, false}) {
            SCOPED_TRACE(std::string(m.moment) + (hisStartFirst ? ", his start" : ", mover's"));
            restoreHisFolder();
            bool killed = false;
            DatabaseMove::setInterruption([&](int) {
                killed = killed || m.reached();
                return killed ? DatabaseMove::Stop::Kill : DatabaseMove::Stop::Go;
            });
            moveAtQuit();
            DatabaseMove::setInterruption({});
            ASSERT_TRUE(killed);
            const int shownBefore = answers->count();
            for (const bool him : {hisStartFirst, !hisStartFirst}) {
                asHim(him);
                start();
                EXPECT_EQ(mdlMain::sgDatabasePath, him ? taken : mover);
                ASSERT_TRUE(mdlMain::gActiveProjectsDB);
                if (him) {
                    EXPECT_EQ(bookings(), hisBookings);
                }
                EXPECT_EQ(moveLeftovers(taken), QStringList());
                EXPECT_EQ(filesIn(taken + "Reports"), filesIn(path("unberührt/Reports")));
                App::instance().quit();
                endRun();
                asHim(false);
            }
            QString told;
            for (const DialogAnswers::Shown& shown : answers->shown().mid(shownBefore))
                told += shown.texts.join('\n') + '\n';
            EXPECT_TRUE(told.contains("Die Datenbank konnte beim letzten Beenden nicht in den "
                                      "Ordner „" +
                                      taken + "“ verschoben werden."))
                << told.toStdString();
            EXPECT_EQ(told.contains("wurde das Verschieben einer Datenbank in den Ordner „" +
                                    taken + "“ unterbrochen. Es ist rückgängig gemacht"),
                      hisStartFirst)
                << told.toStdString();
        }
    }
}

} // namespace
