#include "settings/OptionsWindowFixture.h"

#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/Folders.h"
#include "fw/WindowPlace.h"
#include "settings/mdlMain_databasefolder.h"
#include "support/FullFolder.h"
#include "support/PaintedTexts.h"
#include "support/ReadOnlyFolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>
#include <optional>

using namespace mdlMain;

namespace {

const QString kPathMessage = "Dieser Pfad kann nicht verwendet werden! Entweder fehlt Ihnen die "
                             "Berechtigung oder dieser Pfad ist länger als 1969 Zeichen!";
const QString kNoOtherFolder = "Sie haben kein anderes Verzeichnis gewählt! Wählen Sie ein "
                               "anderes Verzeichnis um die Datenbanken zu verschieben! Diese "
                               "Option wird nicht beachtet!";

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

class OptionsFolders : public OptionsWindowFixture {
protected:
    void TearDown() override {
        fw::Folders::setApplication(QString());
        OptionsWindowFixture::TearDown();
    }
    // A new folder in the home, as the chooser's answer; its path ends with "/".
    QString choose(const QString& name) {
        chosenFolder = path(name) + "/";
        QDir().mkpath(chosenFolder);
        return chosenFolder;
    }
    // A click on the box as the mouse gives it: pressed, then released.
    static void click(QCheckBox* box) {
        const QPointF centre = QRectF(box->rect()).center();
        const QPointF global = box->mapToGlobal(centre);
        QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(box, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(box, &release);
    }
    // A click on the tab, which shows its controls.
    static void showTab(frmOptionsDialog& w, frmOptionsDialog::Tab tab) {
        QTest::mouseClick(w.tabOptionsDialog, Qt::LeftButton, {},
                          w.tabOptionsDialog->tabRect(tab).center());
    }
    static QString iniIn(const QString& folder) {
        return QString::fromUtf8(read(folder + "KVDB.ini"));
    }
};

TEST_F(OptionsFolders, FolderPathsOfUpTo1969CharactersAreTaken) {
    // Nested folders whose path, with its closing "/", is 1968 characters long.
    QString base = path("lang");
    while (base.size() < 1968 - 200)
        base += "/" + QString(150, QChar('a'));
    base += "/" + QString(1968 - int(base.size()) - 2, QChar('b'));
    for (const int length : {1969, 1970}) {
        SCOPED_TRACE(length);
        answers.reset();
        answers = std::make_unique<DialogAnswers>([this](QDialog& dialog) {
            if (auto* files = qobject_cast<QFileDialog*>(&dialog)) {
                files->setDirectory(chosenFolder);
                return dialog.done(QDialog::Accepted);
            }
            DialogAnswers::pressDefault(dialog);
        });
        chosenFolder = base + QString(length - int(base.size()) - 1, QChar('c')) + "/";
        ASSERT_EQ(chosenFolder.size(), length);
        ASSERT_TRUE(QDir().mkpath(chosenFolder));
        frmOptionsDialog& w = reopened();
        w.SetBackupPath();
        w.SetDatabasePath();
        if (length == 1969) {
            EXPECT_EQ(messages(), QStringList());
            EXPECT_EQ(w.txtBackupPath->toPlainText(), chosenFolder);
            EXPECT_EQ(w.txtDatabasePath->toPlainText(), chosenFolder);
        } else {
            EXPECT_EQ(messages(), QStringList({kPathMessage, kPathMessage}));
            EXPECT_NE(w.txtBackupPath->toPlainText(), chosenFolder);
            EXPECT_EQ(w.txtDatabasePath->toPlainText(), sgDatabasePath);
        }
    }
}

// The chosen folder is, from "OK" on, the one line of "KVDB.ini", beside the program when the file
// lies there, else in the Preferences folder; the next start opens it, whatever letters its name
// holds.
TEST_F(OptionsFolders, TheDatabaseFolderIsNamedForTheNextStart) {
    const QString prefs = fw::Folders::preferences();
    const QString folder = choose("Daten für Łódź");
    window().cmdChangeDatabasePath->click();
    EXPECT_FALSE(QFile::exists(prefs + "KVDB.ini"));
    ok();
    EXPECT_EQ(iniIn(prefs), folder + "\n");
    EXPECT_EQ(window().txtDatabasePath->toPlainText(), folder);
    EXPECT_EQ(sgNewDatabasePath, folder);
    EXPECT_EQ(reopened().txtDatabasePath->toPlainText(), folder);
    gActiveProjectsDB.reset();
    ASSERT_TRUE(SetActualProjectsDB());
    EXPECT_EQ(sgDatabasePath, folder);

    const QString program = path("Programm/");
    QDir().mkpath(program);
    fw::Folders::setApplication(program);
    write(program + "KVDB.ini", "/alt/\n");
    QFile::remove(prefs + "KVDB.ini");
    const QString second = choose("Zweite Wahl");
    window().cmdChangeDatabasePath->click();
    ok();
    EXPECT_EQ(iniIn(program), second + "\n");
    EXPECT_FALSE(QFile::exists(prefs + "KVDB.ini"));
}

// "KVDB.ini" that cannot be replaced at "OK" keeps naming the folder in use, byte for byte, and the
// user reads why; the window stays open with the choice, and nothing else is stored.
TEST_F(OptionsFolders, AFolderFileThatCannotBeWrittenChangesNothing) {
    const QString prefs = fw::Folders::preferences();
    const QByteArray before = (sgDatabasePath + "\n").toUtf8();
    struct Case {
        const char* name;
        std::function<std::shared_ptr<void>()> spoil;
        QString reason;
        // The record of the last good start cannot be made there either (the disk mounted over
        // the folder hides it), which the next start tells.
        bool recordLost = false;
    };
    const Case cases[] = {
        {"read-only folder",
         [&] {
             write(prefs + "KVDB.ini", before);
             auto locked = std::make_shared<ReadOnlyFolder>(prefs);
             return locked->active() ? std::shared_ptr<void>(locked) : nullptr;
         },
         "Der Ordner ist schreibgeschützt"},
        {"full disk",
         [&] {
             auto full = std::make_shared<FullFolder>(prefs, 64);
             if (!full->active())
                 return std::shared_ptr<void>();
             write(prefs + "KVDB.ini", before);
             full->fill();
             return std::shared_ptr<void>(full);
         },
         "Die Datei lässt sich nicht schreiben (No space left on device)", true},
    };
    choose("Neu");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const qsizetype told = messages().size();
        const std::shared_ptr<void> spoilt = c.spoil();
        if (!spoilt) {
            RecordProperty(c.name, "skipped: the machine does not allow it");
            continue;
        }
        frmOptionsDialog& w = reopened();
        w.txtCurrency->setText("$");
        w.cmdChangeDatabasePath->click();
        w.cmdOptionsOk->click();
        ASSERT_EQ(messages().size(), told + 1);
        EXPECT_EQ(messages().last(),
                  "Der Ordner für die Datenbank konnte nicht gespeichert werden. Die Datei „" +
                      prefs + "KVDB.ini“ konnte nicht geschrieben werden: " + c.reason)
            << messages().last().toStdString();
        EXPECT_EQ(read(prefs + "KVDB.ini"), before);
        EXPECT_EQ(QDir(prefs).entryList({"KVDB.ini*"}, QDir::Files | QDir::Hidden),
                  QStringList{"KVDB.ini"});
        ASSERT_TRUE(frmOptionsDialog::exists());
        EXPECT_EQ(&window(), &w);
        EXPECT_EQ(w.txtDatabasePath->toPlainText(), chosenFolder);
        EXPECT_NE(LoadOptionString(0, "Currency"), "$");
        EXPECT_TRUE(sgNewDatabasePath.isEmpty());
        w.cmdBreak->click();
        // The next start opens the database in use, without a word of "KVDB.ini".
        const QString inUse = sgDatabasePath;
        gActiveProjectsDB.reset();
        ASSERT_TRUE(SetActualProjectsDB());
        EXPECT_EQ(sgDatabasePath, inUse);
        ASSERT_EQ(messages().size(), told + 1 + (c.recordLost ? 1 : 0));
        if (c.recordLost) {
            EXPECT_TRUE(messages().last().startsWith("Die Datei „" + prefs +
                                                     "KVDB-zuletzt.ini“, in der KV-Horatally"))
                << messages().last().toStdString();
        }
    }
}

// Without another folder the box is refused and a new window opens on its tab; the folder in use
// chosen again is no other folder.
TEST_F(OptionsFolders, TheMoveWithoutAnotherFolderIsRefused) {
    for (const bool chooseFolderInUse : {false, true}) {
        SCOPED_TRACE(chooseFolderInUse);
        const qsizetype before = messages().size();
        frmOptionsDialog* first = &reopened();
        if (chooseFolderInUse) {
            chosenFolder = sgDatabasePath;
            first->SetDatabasePath();
        }
        first->tabOptionsDialog->setCurrentIndex(frmOptionsDialog::DatabaseFolder);
        click(first->chkCopyDeleteOldDatabase);
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_EQ(messages().last(), kNoOtherFolder);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmOptionsDialog& now = window();
        now.Event_Activate();
        EXPECT_EQ(now.tabOptionsDialog->currentIndex(), frmOptionsDialog::DatabaseFolder);
        EXPECT_FALSE(now.chkCopyDeleteOldDatabase->isChecked());
        EXPECT_FALSE(bgCopyDelteOldDatabase);
    }
}

// The move waits for "OK" and then for the quit: until the move has copied everything the next
// start keeps the folder in use. The window made anew shows it ticked with the folder it goes to,
// also when another folder was chosen before in the same window; cleared there and "OK", the move
// ends and the next start opens the chosen folder.
TEST_F(OptionsFolders, TheMoveWaitsForOkAndKeepsTheFolderInUseUntilTheQuit) {
    const QString ini = fw::Folders::preferences() + "KVDB.ini";
    frmOptionsDialog* w = &window();
    w->tabOptionsDialog->setCurrentIndex(frmOptionsDialog::DatabaseFolder);
    choose("Erste Wahl");
    w->cmdChangeDatabasePath->click();
    const QString folder = choose("Zweite Wahl");
    w->cmdChangeDatabasePath->click();
    click(w->chkCopyDeleteOldDatabase);
    EXPECT_TRUE(w->chkCopyDeleteOldDatabase->isChecked());
    EXPECT_FALSE(bgCopyDelteOldDatabase);
    EXPECT_FALSE(QFile::exists(ini));
    w->cmdOptionsOk->click();
    EXPECT_TRUE(bgCopyDelteOldDatabase);
    EXPECT_EQ(iniIn(fw::Folders::preferences()), sgDatabasePath + "\n");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    w = &window();
    w->tabOptionsDialog->setCurrentIndex(frmOptionsDialog::DatabaseFolder);
    EXPECT_TRUE(w->chkCopyDeleteOldDatabase->isChecked());
    EXPECT_EQ(w->txtDatabasePath->toPlainText(), folder);
    click(w->chkCopyDeleteOldDatabase);
    EXPECT_FALSE(w->chkCopyDeleteOldDatabase->isChecked());
    EXPECT_TRUE(bgCopyDelteOldDatabase);
    w->cmdOptionsOk->click();
    EXPECT_FALSE(bgCopyDelteOldDatabase);
    EXPECT_EQ(iniIn(fw::Folders::preferences()), folder + "\n");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(window().chkCopyDeleteOldDatabase->isChecked());
    EXPECT_EQ(window().txtDatabasePath->toPlainText(), folder);
    EXPECT_EQ(answers->count(), 2) << "the folder choosers, no message nor question";
}

// A folder that holds a database, any file of one, or a report file of ours with other bytes is
// asked about whenever the move would go there: the folder chosen with the box ticked, and the box
// ticked after the folder was chosen. The question says for each answer which database the next
// start opens. "Bisherige Wahl behalten", the default, keeps the choice made before the question:
// the move waiting for the quit, or the folder in use; "Ohne Verschieben verwenden" clears the box
// and takes the folder for the next start. The box never stays ticked for such a folder, and "OK"
// stores the choice the window shows.
TEST_F(OptionsFolders, AMoveIntoAFolderThatHoldsADatabaseIsAskedAbout) {
    const QString unreadable = "Die Datenbank im Ordner „%1“ lässt sich mit dem Schlüssel dieses "
                               "Programms nicht öffnen: sie gehört einem anderen Benutzer oder "
                               "ist beschädigt. Der nächste Start fragt dann, wie es weitergeht.";
    const QString made = "Der nächste Start legt im Ordner „%1“ eine neue, leere Datenbank an.";
    const struct {
        QString file;
        QString opened;
    } cases[] = {{"HortalProjects.ht", unreadable},
                 {"HortalProjects.backup", made},
                 {"PlugInDB.ht", made},
                 {"HortalProjects.ht-wal", made},
                 {"Reports/Rechnung.krpt", made}};
    // The questions asked so far.
    const auto asked = [this] {
        QStringList texts;
        for (const DialogAnswers::Shown& shown : answers->shown()) {
            if (shown.title == "Datenbank verschieben?")
                texts << shown.texts.filter("„Bisherige Wahl behalten“: ");
        }
        return texts;
    };
    const QString prefs = fw::Folders::preferences();
    write(sgDatabasePath + "Reports/Rechnung.krpt", "unsere Rechnung");
    for (const auto& [file, opened] : cases) {
        SCOPED_TRACE(file.toStdString());
        frmOptionsDialog& w = reopened();
        w.tabOptionsDialog->setCurrentIndex(frmOptionsDialog::DatabaseFolder);
        const QString empty = choose("Leer " + QFileInfo(file).fileName());
        w.cmdChangeDatabasePath->click();
        click(w.chkCopyDeleteOldDatabase);
        ASSERT_TRUE(w.chkCopyDeleteOldDatabase->isChecked());
        const QString taken = choose("Belegt " + QFileInfo(file).fileName());
        write(taken + file, "eine andere Datei");
        const qsizetype before = asked().size();
        const auto question = [&](const QString& kept) {
            return "Im Ordner „" + taken +
                   "“ liegen bereits eine Datenbank oder Berichte, die das Verschieben Ihrer "
                   "Datenbank ersetzen würde: „" +
                   file +
                   "“. Dorthin wird nicht verschoben, denn nichts davon wird ersetzt.\n\n"
                   "„Ohne Verschieben verwenden“: " +
                   opened.arg(taken) + " Ihre jetzige Datenbank bleibt unverändert im Ordner „" +
                   sgDatabasePath + "“.\n\n„Bisherige Wahl behalten“: " + kept;
        };

        answer.clear();
        w.cmdChangeDatabasePath->click();
        EXPECT_EQ(asked().mid(before),
                  QStringList{question("Ihre Datenbank wird beim Beenden wie gewählt in den "
                                       "Ordner „" +
                                       empty +
                                       "“ verschoben, und der nächste Start öffnet sie "
                                       "dort.")});
        EXPECT_EQ(w.txtDatabasePath->toPlainText(), empty);
        EXPECT_TRUE(w.chkCopyDeleteOldDatabase->isChecked());
        answer = "Ohne Verschieben verwenden";
        w.cmdChangeDatabasePath->click();
        EXPECT_EQ(asked().size(), before + 2);
        EXPECT_EQ(w.txtDatabasePath->toPlainText(), taken);
        EXPECT_FALSE(w.chkCopyDeleteOldDatabase->isChecked());

        click(w.chkCopyDeleteOldDatabase);
        EXPECT_FALSE(w.chkCopyDeleteOldDatabase->isChecked());
        EXPECT_EQ(w.txtDatabasePath->toPlainText(), taken);
        answer.clear();
        click(w.chkCopyDeleteOldDatabase);
        EXPECT_EQ(asked().mid(before + 3),
                  QStringList{question("Der nächste Start öffnet wie bisher Ihre Datenbank im "
                                       "Ordner „" +
                                       sgDatabasePath + "“.")});
        EXPECT_FALSE(w.chkCopyDeleteOldDatabase->isChecked());
        EXPECT_EQ(w.txtDatabasePath->toPlainText(), sgDatabasePath);
        EXPECT_FALSE(bgCopyDelteOldDatabase);
        w.cmdOptionsOk->click();
        EXPECT_EQ(iniIn(prefs), sgDatabasePath + "\n");
        EXPECT_FALSE(bgCopyDelteOldDatabase);
        QFile::remove(taken + file);
    }
}

// Without the move, "Wechseln" onto a folder that holds a database under this program's key (his
// own older copy, say) asks before the folder is taken: the question says which database the next
// start would open there, and that the earlier choice keeps the database in use. Return, Escape
// and the window's close keep it; only "Diese Datenbank verwenden" takes the folder. A folder
// without such a database, or with one of another key (which the next start asks about), is
// taken without a question.
TEST_F(OptionsFolders, AFolderWithADatabaseOfOurKeyIsAskedAboutBeforeItIsTaken) {
    const QString ours = choose("Kopie");
    db().commit();
    ASSERT_TRUE(QFile::copy(sgDatabasePath + "HortalProjects.ht", ours + "HortalProjects.ht"));
    const QString kept = "„Bisherige Wahl behalten“: Der nächste Start öffnet wie bisher Ihre "
                         "Datenbank im Ordner „" +
                         sgDatabasePath + "“.";
    const struct {
        const char* way;
        std::function<void(QDialog&)> answer;
        bool taken;
    } ways[] = {
        {"Return", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Return); }, false},
        {"Escape", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, false},
        {"close box", [](QDialog& d) { d.windowHandle()->close(); }, false},
        {"Diese Datenbank verwenden",
         [](QDialog& d) { DialogAnswers::pressButton(d, "Diese Datenbank verwenden"); }, true},
    };
    for (const auto& [way, answerWith, taken] : ways) {
        SCOPED_TRACE(way);
        std::optional<DialogAnswers::Shown> question;
        answers.reset();
        answers = std::make_unique<DialogAnswers>([&](QDialog& dialog) {
            if (auto* chooser = qobject_cast<QFileDialog*>(&dialog)) {
                chooser->setDirectory(chosenFolder);
                return dialog.done(QDialog::Accepted);
            }
            question = answers->shown().last();
            answerWith(dialog);
        });
        frmOptionsDialog& w = reopened();
        w.tabOptionsDialog->setCurrentIndex(frmOptionsDialog::DatabaseFolder);
        QTest::mouseClick(w.cmdChangeDatabasePath, Qt::LeftButton);
        ASSERT_TRUE(question);
        EXPECT_EQ(question->title, "Datenbank wechseln?");
        const QString text = question->texts.filter("Im Ordner").join("");
        EXPECT_TRUE(text.startsWith("Im Ordner „" + ours +
                                    "“ liegt bereits eine Datenbank von KV-Horatally.\n\n„Diese "
                                    "Datenbank verwenden“: Der nächste Start öffnet die "
                                    "Datenbank im Ordner „" +
                                    ours + "“"))
            << text.toStdString();
        EXPECT_TRUE(text.endsWith(" Ihre jetzige Datenbank bleibt unverändert im Ordner „" +
                                  sgDatabasePath + "“.\n\n" + kept))
            << text.toStdString();
        EXPECT_EQ(w.txtDatabasePath->toPlainText(), taken ? ours : sgDatabasePath);
        QTest::mouseClick(w.cmdOptionsOk, Qt::LeftButton);
        EXPECT_EQ(QFile::exists(fw::Folders::preferences() + "KVDB.ini"), taken);
        if (taken) {
            EXPECT_EQ(iniIn(fw::Folders::preferences()), ours + "\n");
        }
    }

    answer.clear();
    const QString his = choose("Seine");
    write(his + "HortalProjects.ht", "seine Projekte unter seinem Schlüssel");
    for (const QString& folder : {his, choose("Leer")}) {
        SCOPED_TRACE(folder.toStdString());
        chosenFolder = folder;
        frmOptionsDialog& w = reopened();
        w.tabOptionsDialog->setCurrentIndex(frmOptionsDialog::DatabaseFolder);
        const int shown = answers->count();
        QTest::mouseClick(w.cmdChangeDatabasePath, Qt::LeftButton);
        EXPECT_EQ(answers->count(), shown + 1) << "the folder chooser alone";
        EXPECT_EQ(w.txtDatabasePath->toPlainText(), folder);
    }
}

// Every folder choice of "Einstellungen" waits for "OK": the backup folder, the database folder of
// the next start and the move there. Left in any other way, the window leaves the stored backup
// folder, "KVDB.ini" (missing here) and the quit's move as it found them, and the next window
// shows the folders as before; "OK" stores them all.
TEST_F(OptionsFolders, FolderChoicesAreStoredOnlyByOk) {
    const QString ini = fw::Folders::preferences() + "KVDB.ini";
    const QString earlierBackup = choose("Bisherige Sicherung");
    const QString backup = choose("Neue Sicherung");
    const QString target = choose("Neuer Ort");
    const struct {
        const char* way;
        std::function<void(frmOptionsDialog&)> leave;
        bool stores;
    } ways[] = {
        {"Abbrechen", [](frmOptionsDialog& w) { QTest::mouseClick(w.cmdBreak, Qt::LeftButton); },
         false},
        {"Escape", [](frmOptionsDialog& w) { QTest::keyClick(&w, Qt::Key_Escape); }, false},
        {"close box", [](frmOptionsDialog& w) { w.windowHandle()->close(); }, false},
        {"OK", [](frmOptionsDialog& w) { QTest::mouseClick(w.cmdOptionsOk, Qt::LeftButton); },
         true},
    };
    for (const auto& [way, leave, stores] : ways) {
        for (const bool move : {false, true}) {
            SCOPED_TRACE(std::string(way) + (move ? ", with the move" : ""));
            QFile::remove(ini);
            sgOldDatabasePath.clear();
            sgNewDatabasePath.clear();
            bgCopyDelteOldDatabase = false;
            SaveOption(0, "BackupPath", earlierBackup, "Null", "Null");
            frmOptionsDialog& w = reopened();
            showTab(w, frmOptionsDialog::Backup);
            chosenFolder = backup;
            QTest::mouseClick(w.cmdChangeBackupFolder, Qt::LeftButton);
            showTab(w, frmOptionsDialog::DatabaseFolder);
            chosenFolder = target;
            QTest::mouseClick(w.cmdChangeDatabasePath, Qt::LeftButton);
            if (move)
                click(w.chkCopyDeleteOldDatabase);
            ASSERT_EQ(w.txtBackupPath->toPlainText(), backup);
            ASSERT_EQ(w.txtDatabasePath->toPlainText(), target);
            ASSERT_EQ(w.chkCopyDeleteOldDatabase->isChecked(), move);

            leave(w);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_FALSE(frmOptionsDialog::exists());
            EXPECT_EQ(LoadOptionString(0, "BackupPath"), stores ? backup : earlierBackup);
            EXPECT_EQ(QFile::exists(ini), stores);
            if (stores) {
                EXPECT_EQ(iniIn(fw::Folders::preferences()),
                          (move ? sgDatabasePath : target) + "\n");
            }
            EXPECT_EQ(bgCopyDelteOldDatabase, stores && move);
            EXPECT_EQ(window().txtBackupPath->toPlainText(), stores ? backup : earlierBackup);
            EXPECT_EQ(window().txtDatabasePath->toPlainText(), stores ? target : sgDatabasePath);
            EXPECT_EQ(window().chkCopyDeleteOldDatabase->isChecked(), stores && move);
        }
    }
}

// A window made anew on the way (the automatic backup refused without a backup folder) goes on
// with the folder choice of the old one, which its "Abbrechen" drops and its "OK" stores.
TEST_F(OptionsFolders, TheWindowMadeAnewGoesOnWithTheFolderChoice) {
    const QString target = choose("Neuer Ort");
    for (const bool store : {false, true}) {
        SCOPED_TRACE(store ? "OK" : "Abbrechen");
        SaveOption(0, "BackupPath", "Null", "Null", "Null");
        frmOptionsDialog& w = reopened();
        showTab(w, frmOptionsDialog::DatabaseFolder);
        QTest::mouseClick(w.cmdChangeDatabasePath, Qt::LeftButton);
        click(w.chkCopyDeleteOldDatabase);
        showTab(w, frmOptionsDialog::Backup);
        click(w.chkAutomaticBackup);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmOptionsDialog& anew = window();
        ASSERT_NE(&anew, &w);
        EXPECT_EQ(anew.txtDatabasePath->toPlainText(), target);
        EXPECT_TRUE(anew.chkCopyDeleteOldDatabase->isChecked());
        QTest::mouseClick(store ? anew.cmdOptionsOk : anew.cmdBreak, Qt::LeftButton);
        EXPECT_EQ(bgCopyDelteOldDatabase, store);
        EXPECT_EQ(sgNewDatabasePath, store ? target : QString());
    }
}

// "Backup" and "Recover" work on the backup folder the window shows, also on one chosen in it and
// not stored yet: the backup goes there, the recover reads from there, and the window made anew
// by the recover still shows it. "Abbrechen" leaves it unstored.
TEST_F(OptionsFolders, BackupAndRecoverUseTheBackupFolderShown) {
    const QString stored = LoadOptionString(0, "BackupPath");
    const QString backup = choose("Neue Sicherung");
    frmOptionsDialog& w = window();
    showTab(w, frmOptionsDialog::Backup);
    QTest::mouseClick(w.cmdChangeBackupFolder, Qt::LeftButton);
    answer = "OK";
    QTest::mouseClick(w.cmdBackup, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(backup + "ActionLog.csv"));
    EXPECT_FALSE(QFile::exists(stored + "ActionLog.csv"));

    const int projects = db().select("SELECT count(*) FROM T_SysProjects").idxField(1).toInt();
    db().execute("DELETE FROM T_SysProjects");
    QTest::mouseClick(w.cmdRecover, Qt::LeftButton);
    EXPECT_EQ(db().select("SELECT count(*) FROM T_SysProjects").idxField(1).toInt(), projects);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    frmOptionsDialog& anew = window();
    EXPECT_EQ(anew.txtBackupPath->toPlainText(), backup);
    QTest::mouseClick(anew.cmdBreak, Qt::LeftButton);
    EXPECT_EQ(LoadOptionString(0, "BackupPath"), stored);
}

// The box's label and tips say what the move does with the files it finds: it replaces none.
TEST_F(OptionsFolders, TheMoveBoxSaysThatNoFileInTheTargetIsReplaced) {
    frmOptionsDialog& w = window();
    w.tabOptionsDialog->setCurrentIndex(frmOptionsDialog::DatabaseFolder);
    QStringList lines;
    for (const PaintedText& painted : paintedTexts(*w.lblCopyDeleteOldDatabase))
        lines << painted.text;
    const QString shown = lines.join(' ').simplified();
    EXPECT_TRUE(shown.endsWith("Datenbanken und Berichte, die sich dort bereits befinden, "
                               "werden nie ersetzt!"))
        << shown.toStdString();
    for (const QString& text :
         {w.lblCopyDeleteOldDatabase->toolTip(), w.chkCopyDeleteOldDatabase->toolTip()}) {
        EXPECT_TRUE(text.contains("In ein Verzeichnis, in dem sich bereits eine Datenbank von "
                                  "KV-Horatally oder Berichte gleichen Namens mit anderem Inhalt "
                                  "befinden, wird nicht verschoben: dort wird nichts ersetzt!"))
            << text.toStdString();
        EXPECT_FALSE(text.contains("unter anderem Namen")) << text.toStdString();
    }
}

// However many report files a move would replace, the question names each and fits the screen:
// its text scrolls where the screen is too small for it, both buttons stay inside the screen, and
// a click on "Ohne Verschieben verwenden" takes the folder without the move.
TEST_F(OptionsFolders, TheMoveQuestionFitsTheScreenHoweverManyFilesItNames) {
    QStringList faults;
    QString question;
    const auto measure = [&](QDialog& dialog) {
        const QRect screen = fw::WindowPlace::availableArea();
        if (!screen.contains(dialog.frameGeometry()))
            faults << QString("the window %1x%2 leaves the screen %3x%4")
                          .arg(dialog.frameGeometry().width())
                          .arg(dialog.frameGeometry().height())
                          .arg(screen.width())
                          .arg(screen.height());
        QPushButton* move = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            const QRect place(button->mapTo(&dialog, QPoint()), button->size());
            if (!button->isVisible() || !dialog.rect().contains(place))
                faults << button->text() + " lies outside the window";
            if (button->text() == "Ohne Verschieben verwenden")
                move = button;
        }
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            if (!label->text().contains("„Bisherige Wahl behalten“: "))
                continue;
            question = label->text();
            // What the label shows, scrolled through where it scrolls.
            auto* area = qobject_cast<QScrollArea*>(label->parentWidget()->parentWidget());
            const int reachable =
                area ? area->viewport()->height() + area->verticalScrollBar()->maximum()
                     : label->height();
            const int needed = label->heightForWidth(label->width());
            if (reachable < needed)
                faults << QString("%1 of %2 pixels of text can be seen").arg(reachable).arg(needed);
        }
        if (move)
            QTest::mouseClick(move, Qt::LeftButton);
    };
    answers.reset();
    answers = std::make_unique<DialogAnswers>([&](QDialog& dialog) {
        if (auto* chooser = qobject_cast<QFileDialog*>(&dialog)) {
            chooser->setDirectory(chosenFolder);
            return dialog.done(QDialog::Accepted);
        }
        measure(dialog);
    });
    for (const int files : {1, 104}) {
        SCOPED_TRACE(files);
        faults.clear();
        question.clear();
        const QString target = choose(QString("Belegt %1").arg(files));
        for (int i = 1; i <= files; ++i) {
            const QString name = QString("Reports/Vorlage %1.krpt").arg(i, 3, 10, QChar('0'));
            write(sgDatabasePath + name, "unsere Vorlage");
            write(target + name, "seine Vorlage");
        }
        frmOptionsDialog& w = reopened();
        w.tabOptionsDialog->setCurrentIndex(frmOptionsDialog::DatabaseFolder);
        w.cmdChangeDatabasePath->click();
        click(w.chkCopyDeleteOldDatabase);
        EXPECT_EQ(faults.join('\n').toStdString(), "");
        EXPECT_EQ(question.count("„Reports/Vorlage "), files);
        EXPECT_FALSE(w.chkCopyDeleteOldDatabase->isChecked());
        EXPECT_EQ(w.txtDatabasePath->toPlainText(), target);
    }
}

} // namespace
