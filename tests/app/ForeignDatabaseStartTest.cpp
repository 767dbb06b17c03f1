#include "app/App.h"
#include "app/ProgramRun.h"
#include "app/SettingsClicks.h"
#include "common/PasswordHash.h"
#include "db/AccessPassword.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/Folders.h"
#include "mainwindow/frmMainMenu.h"
#include "settings/frmOptionsDialog.h"
#include "settings/frmPassword.h"
#include "settings/mdlMain_databasefolder.h"
#include "settings/mdlMain_settings.h"
#include "support/DialogAnswers.h"
#include "support/FileBytes.h"
#include "support/FolderChecksums.h"
#include "support/FolderHolder.h"
#include "support/ReadOnlyFolder.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <functional>

namespace {

// A folder the user chooses in the settings window whose database another user made under his
// own key. Questions are answered with `answer` (by its button's text), else their default.
class ForeignDatabaseStart : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        answers = std::make_unique<DialogAnswers>([this](QDialog& dialog) {
            if (auto* chooser = qobject_cast<QFileDialog*>(&dialog)) {
                chooser->setDirectory(chosen);
                dialog.done(QDialog::Accepted);
                return;
            }
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                buttons.clear();
                for (QAbstractButton* button : box->buttons())
                    buttons << button->text();
            }
            DialogAnswers::pressButton(dialog, answer);
        });
        fw::Database other;
        other.databaseFile = his + "HortalProjects.ht";
        other.encryptionKey = "der Schlüssel des anderen";
        QDir().mkpath(his);
        ASSERT_TRUE(other.createDatabaseFile());
        other.execute("CREATE TABLE T_SysProjects(TKey INTEGER)");
        other.commit();
        other.close();
        hisBefore = filesIn(his);
    }
    void TearDown() override {
        forgetTheChoice();
        ProgramRun::TearDown();
    }

    static void click(QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
    }
    frmOptionsDialog& databaseFolderTab() {
        mdlMain::ShowOptionsDialog();
        frmOptionsDialog& window = frmOptionsDialog::instance();
        window.tabOptionsDialog->setCurrentIndex(frmOptionsDialog::DatabaseFolder);
        return window;
    }
    QString opensUnderNoKey() const {
        return "Die Projektdatenbank im Ordner „" + his +
               "“ lässt sich mit dem Schlüssel dieses Programms nicht öffnen, ihre "
               "Sicherungskopie auch nicht: Sie gehört einem anderen Benutzer oder ist beschädigt. "
               "KV-Horatally hat in diesem Ordner nichts verändert.";
    }

    const QString his = path("Kanzlei/");
    QString chosen = his; // the chooser's answer
    std::string hisBefore;
    QString answer;
    QStringList buttons; // of the last message with buttons of their own
};

// "Wechseln" to his folder, the move box clear, or ticked and his database taken without the move
// at the question: the next start says
// that the database there does not open with this program's key, naming the folder, writes
// nothing there, and "Zurück" goes on with the user's own database in the folder of his last
// good start, which "KVDB.ini" names again.
TEST_F(ForeignDatabaseStart, TheWayBackFromAFolderWhoseDatabaseHasAnotherKey) {
    const struct {
        const char* choice;
        std::function<void(frmOptionsDialog&)> make;
    } choices[] = {
        {"Wechseln without the move box",
         [](frmOptionsDialog& window) { click(window.cmdChangeDatabasePath); }},
        {"the move box ticked, its database used without the move",
         [this](frmOptionsDialog& window) {
             click(window.cmdChangeDatabasePath);
             answer = "Ohne Verschieben verwenden";
             click(window.chkCopyDeleteOldDatabase);
             ASSERT_FALSE(window.chkCopyDeleteOldDatabase->isChecked());
         }},
    };
    for (const auto& c : choices) {
        SCOPED_TRACE(c.choice);
        answer.clear();
        start();
        const QString ours = mdlMain::sgDatabasePath;
        const int bookings = db().scalar("SELECT count(*) FROM T_SysActionLog").toInt();
        frmOptionsDialog& window = databaseFolderTab();
        c.make(window);
        click(window.cmdOptionsOk);
        App::instance().quit();
        endRun();
        ASSERT_EQ(bytesOf(mdlMain::DatabaseFolderFile()), (his + "\n").toUtf8());

        answer = "&Zurück";
        const int shownBefore = answers->count();
        start();
        ASSERT_GT(answers->count(), shownBefore);
        EXPECT_TRUE(answers->shown()[shownBefore].texts.join('\n').contains(opensUnderNoKey()))
            << answers->allText().toStdString();
        EXPECT_EQ(filesIn(his), hisBefore);
        EXPECT_EQ(mdlMain::sgDatabasePath, ours);
        ASSERT_TRUE(mdlMain::ProjectsDBOpen());
        EXPECT_EQ(db().scalar("SELECT count(*) FROM T_SysActionLog").toInt(), bookings);
        EXPECT_TRUE(frmMainMenu::instance().isVisible());
        EXPECT_EQ(bytesOf(mdlMain::DatabaseFolderFile()), (ours + "\n").toUtf8());
        App::instance().quit();
        endRun();
        EXPECT_EQ(filesIn(his), hisBefore);
    }
}

// Without a folder of a good start to go back to ("KVDB.ini" copied from another computer, or
// written by an earlier version), the message offers the default folder and says what it does:
// "Standardordner" opens the database there, or makes a new one where there is none, and
// "KVDB.ini" names that folder from then on; "Beenden" ends the start. A database there is named
// without being called the user's current one, which nothing shows: Return does not open it.
// Nothing is written in his folder either way.
TEST_F(ForeignDatabaseStart, WithoutAGoodStartTheDefaultFolderIsTheWayOn) {
    const QString lastGood = fw::Folders::preferences() + "KVDB-zuletzt.ini";
    const QString ini = mdlMain::DatabaseFolderFile();
    const QString told = " „Zurück“";
    const struct {
        const char* start;
        bool ourDatabase; // the default folder holds the user's own database
        const char* answer;
        const char* offer; // what the message says of the default folder
    } starts[] = {
        {"our database in the default folder, taken", true, "&Standardordner",
         "„Standardordner“ öffnet die Datenbank im Ordner „"},
        {"no database in the default folder, a new one taken", false, "&Standardordner",
         "„Standardordner“ legt im Ordner „"},
        {"the end", true, "&Beenden", "„Standardordner“ öffnet die Datenbank im Ordner „"},
        {"Return", true, "", "„Standardordner“ öffnet die Datenbank im Ordner „"},
    };
    const QString unknown = "ob sie Ihre aktuelle Datenbank ist, lässt sich nicht erkennen";
    for (const auto& s : starts) {
        SCOPED_TRACE(s.start);
        QDir(databaseFolder()).removeRecursively();
        QFile::remove(ini);
        int bookings = -1;
        if (s.ourDatabase) {
            start();
            bookings = db().scalar("SELECT count(*) FROM T_SysActionLog").toInt();
            App::instance().quit();
            endRun();
        }
        ASSERT_TRUE(!QFileInfo::exists(lastGood) || QFile::remove(lastGood));
        writeBytes(ini, (his + "\n").toUtf8());
        exits = 0;
        answer = s.answer;
        const int shownBefore = answers->count();
        start();
        ASSERT_GT(answers->count(), shownBefore);
        const QString message = answers->shown()[shownBefore].texts.join('\n');
        EXPECT_TRUE(message.contains(opensUnderNoKey())) << message.toStdString();
        EXPECT_TRUE(message.contains(s.offer + databaseFolder() + "“")) << message.toStdString();
        EXPECT_FALSE(message.contains(told)) << message.toStdString();
        EXPECT_EQ(message.contains(unknown), s.ourDatabase) << message.toStdString();
        EXPECT_EQ(buttons.join(" | "), "&Standardordner | &Beenden");
        if (QString(s.answer) != "&Standardordner") {
            EXPECT_EQ(exits, 1);
            EXPECT_FALSE(frmMainMenu::exists());
            EXPECT_EQ(bytesOf(ini), (his + "\n").toUtf8());
        } else {
            ASSERT_TRUE(mdlMain::ProjectsDBOpen());
            EXPECT_EQ(exits, 0);
            EXPECT_EQ(mdlMain::sgDatabasePath, databaseFolder());
            EXPECT_TRUE(frmMainMenu::instance().isVisible());
            if (s.ourDatabase) {
                EXPECT_EQ(db().scalar("SELECT count(*) FROM T_SysActionLog").toInt(), bookings);
            }
            EXPECT_TRUE(QFileInfo::exists(databaseFile()));
            EXPECT_EQ(bytesOf(ini), (databaseFolder() + "\n").toUtf8());
            App::instance().quit();
        }
        endRun();
        EXPECT_EQ(filesIn(his), hisBefore);
    }
}

// Where no folder is left whose database opens (the refused one is the default folder itself,
// or "KVDB.ini" from another computer names his folder and the default folder holds another
// user's database too), "Beenden" alone is offered and the message says what the user can do;
// nothing is written, "KVDB.ini" stays as it was, and a later start says the same.
TEST_F(ForeignDatabaseStart, WithNoWayLeftTheMessageSaysWhatToDo) {
    const QString ini = mdlMain::DatabaseFolderFile();
    const QString toDo = "So starten Sie KV-Horatally wieder: Schreiben Sie in die Datei „" + ini +
                         "“ als einzige Zeile den Ordner Ihrer Datenbank oder einen leeren Ordner, "
                         "in dem KV-Horatally dann eine neue Datenbank anlegt.";
    const struct {
        const char* start;
        bool iniNamesHis;
    } starts[] = {
        {"the refused folder is the default folder", false},
        {"KVDB.ini names his folder, the default folder holds another user's database", true},
    };
    for (const auto& s : starts) {
        SCOPED_TRACE(s.start);
        QDir(databaseFolder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(databaseFolder()));
        ASSERT_TRUE(QFile::copy(his + "HortalProjects.ht", databaseFile()));
        QFile::remove(ini);
        if (s.iniNamesHis)
            writeBytes(ini, (his + "\n").toUtf8());
        const QByteArray iniBefore = bytesOf(ini);
        const std::string before = filesIn(databaseFolder());
        for (const char* which : {"the first start", "a later start"}) {
            SCOPED_TRACE(which);
            exits = 0;
            const int shownBefore = answers->count();
            start();
            EXPECT_EQ(exits, 1);
            EXPECT_FALSE(frmMainMenu::exists());
            ASSERT_EQ(answers->count(), shownBefore + 1);
            const QString message = answers->shown().last().texts.join('\n');
            EXPECT_TRUE(message.contains(toDo)) << message.toStdString();
            EXPECT_FALSE(message.contains("Standardordner")) << message.toStdString();
            EXPECT_EQ(buttons.join(" | ").toStdString(), "&Beenden");
            endRun();
            EXPECT_EQ(bytesOf(ini), iniBefore);
            EXPECT_EQ(filesIn(databaseFolder()), before);
            EXPECT_EQ(filesIn(his), hisBefore);
        }
    }
}

// "Standardordner" taken where the default folder takes no new database: the start ends with the
// reason, and "KVDB.ini" still names his folder, so the next start asks again.
TEST_F(ForeignDatabaseStart, AWayThatDoesNotOpenLeavesKvdbIniAsItWas) {
    const QString ini = mdlMain::DatabaseFolderFile();
    writeBytes(ini, (his + "\n").toUtf8());
    ASSERT_TRUE(QDir().mkpath(databaseFolder()));
    const ReadOnlyFolder locked(databaseFolder());
    if (!locked.active())
        GTEST_SKIP() << "the file system lets every folder be written";
    answer = "&Standardordner";
    start();
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(mdlMain::ProjectsDBOpen());
    EXPECT_TRUE(answers->allText().contains("kann nicht beschrieben werden"))
        << answers->allText().toStdString();
    EXPECT_EQ(bytesOf(ini), (his + "\n").toUtf8());
}

// What the start found of the last quit's move is told even where the start then ends early:
// the quit could not move into a folder that another program held, and the next start ends at
// its password prompt.
TEST_F(ForeignDatabaseStart, WhatTheStartFoundOfAMoveIsToldAlsoWhenItEndsEarly) {
    PasswordHash::setLimits(1, 8192); // the least work the hash allows: tests stay fast
    const QString target = path("Ziel/");
    QDir().mkpath(target);
    const FolderHolder other(target);
    ASSERT_TRUE(other.holds());
    start();
    const QString ours = mdlMain::sgDatabasePath;
    frmOptionsDialog& window = databaseFolderTab();
    chosen = target;
    click(window.cmdChangeDatabasePath);
    click(window.chkCopyDeleteOldDatabase);
    ASSERT_TRUE(window.chkCopyDeleteOldDatabase->isChecked());
    click(window.cmdOptionsOk);
    ASSERT_TRUE(mdlMain::bgCopyDelteOldDatabase);
    ASSERT_TRUE(AccessPassword::Store("Zugang"));
    App::instance().quit();
    endRun();
    EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());

    exits = 0;
    start();
    ASSERT_TRUE(frmPassword::exists());
    frmPassword::instance().cmdBreak->click();
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(answers->allText().contains("Die Datenbank wurde beim letzten Beenden nicht "
                                            "verschoben: der Ordner „" +
                                            target +
                                            "“ wird von einem laufenden KV-Horatally benutzt. "
                                            "KV-Horatally arbeitet weiter mit der Datenbank im "
                                            "Ordner „" +
                                            ours + "“; dort ist nichts verloren gegangen."))
        << answers->allText().toStdString();
}

} // namespace
