#include "app/App.h"
#include "app/ProgramRun.h"
#include "app/SettingsClicks.h"
#include "backup/mdlKernelExtensionsDesktop_backup.h"
#include "common/frmMessagebox.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "mainwindow/frmMainMenu.h"
#include "settings/frmOptionsDialog.h"
#include "support/DialogAnswers.h"
#include "support/FileBytes.h"
#include "support/FolderChecksums.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

const QString kCounter = "Reports/Global Resources/InvoiceNumber.kinp";

// His database lay in the default folder A, with the invoice counter at 1042; the settings moved
// it into B, where he booked "Rechnung 1043" the next day and the counter went on to 1043; then
// the computer crashed. The move left his older copy in A. A question is answered by a click on the
// button named `answer`, else with Return.
class OlderCopyStart : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        answers = std::make_unique<DialogAnswers>([this](QDialog& dialog) {
            if (auto* chooser = qobject_cast<QFileDialog*>(&dialog)) {
                chooser->setDirectory(b);
                dialog.done(QDialog::Accepted);
                return;
            }
            if (auto* box = qobject_cast<QMessageBox*>(&dialog))
                remember(*box);
            if (auto* window = qobject_cast<frmMessagebox*>(&dialog))
                told << window->lblMessage->text();
            answerLike(dialog);
        });
        start();
        writeBytes(a + kCounter, "1042\n");
        QDir().mkpath(b);
        frmOptionsDialog& settings = settingsOn(frmOptionsDialog::DatabaseFolder);
        click(settings.cmdChangeDatabasePath);
        click(settings.chkCopyDeleteOldDatabase);
        clickOk(settings);
        ASSERT_TRUE(mdlMain::bgCopyDelteOldDatabase);
        quitAndForget();
        now = now.addDays(1);
        ASSERT_NO_FATAL_FAILURE(lastSessionInB());
        copyInA = filesIn(a);
        exits = 0;
    }
    // The session in B before the copy in A is looked at.
    virtual void lastSessionInB() { bookInBAndCrash(); }
    void bookInBAndCrash() {
        start();
        ASSERT_EQ(mdlMain::sgDatabasePath, b);
        ASSERT_TRUE(CProjects().AddNewProject("Kanzlei"));
        ASSERT_TRUE(CProjects().AddInProgramLog("Kanzlei", 0, "Rechnung 1043", "-", "-", "-", "-",
                                                1043, false, false));
        writeBytes(b + kCounter, "1043\n");
        db().commit();
        crash();
    }
    // A regular session in B, then his own copy of its database file into A, over the one the
    // move left there.
    void copyIntoAAfterAQuitInB() {
        start();
        ASSERT_EQ(mdlMain::sgDatabasePath, b);
        quitAndForget();
        QFile::remove(a + "HortalProjects.ht");
        ASSERT_TRUE(QFile::copy(b + "HortalProjects.ht", a + "HortalProjects.ht"));
    }
    void damageB() {
        for (const QString& file : {b + "HortalProjects.ht", b + "HortalProjects.backup"})
            writeBytes(file, QByteArray(16384, '\x5a'));
    }
    void TearDown() override {
        forgetTheChoice();
        ProgramRun::TearDown();
    }

    void quitAndForget() {
        App::instance().quit();
        endRun();
        forgetTheChoice();
    }
    // Like a kill: what was committed stays, no quit runs.
    void crash() {
        mdlKernelExtensionsDesktop::WaitForBackupDBs();
        mdlMain::gActiveProjectsDB.reset();
        endRun();
        forgetTheChoice();
    }
    static void click(QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
    }
    void remember(const QMessageBox& box) {
        buttons.clear();
        for (QAbstractButton* button : box.buttons())
            buttons << button->text();
        lastQuestion = box.text();
        told << box.text();
        defaultButton = box.defaultButton() ? box.defaultButton()->text() : QString();
    }
    // A click on the button of the answer, where the window has it; else Return.
    void answerLike(QDialog& dialog) {
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (!answer.isEmpty() && button->text() == answer)
                return QTest::mouseClick(button, Qt::LeftButton);
        }
        QTest::keyClick(&dialog, Qt::Key_Return);
    }

    // The start's question names A's database as the older copy (told) and offers the buttons;
    // Return ends the start without writing anything. "Standardordner", chosen knowing that,
    // opens A's copy at the next start.
    void returnEndsAndStandardordnerOpensTheCopy(const QString& told, const std::string& offered) {
        start();
        EXPECT_TRUE(lastQuestion.contains(told)) << lastQuestion.toStdString();
        EXPECT_EQ(buttons.join(" | ").toStdString(), offered);
        EXPECT_EQ(defaultButton.toStdString(), "&Beenden");
        expectTheEnd();
        answer = "&Standardordner";
        exits = 0;
        start();
        expectTheOlderCopyOpen();
    }
    // The start opened the database of folder, with `booked` bookings "Rechnung 1043".
    void expectOpenIn(const QString& folder, int booked) {
        ASSERT_TRUE(mdlMain::ProjectsDBOpen());
        EXPECT_EQ(mdlMain::sgDatabasePath, folder);
        EXPECT_EQ(db().scalar("SELECT count(*) FROM T_SysActionLog WHERE sProgram = "
                              "'Rechnung 1043'")
                      .toInt(),
                  booked);
    }
    // The start opened A's copy: without the booking made in B, the counter at 1042.
    void expectTheOlderCopyOpen() {
        ASSERT_TRUE(mdlMain::ProjectsDBOpen());
        EXPECT_EQ(mdlMain::sgDatabasePath, a);
        EXPECT_EQ(db().scalar("SELECT count(*) FROM T_SysActionLog WHERE sProgram = "
                              "'Rechnung 1043'")
                      .toInt(),
                  0);
        EXPECT_EQ(bytesOf(a + kCounter), "1042\n");
        EXPECT_TRUE(frmMainMenu::instance().isVisible());
    }
    // The start ended without writing anything.
    void expectTheEnd(const QByteArray& ini = {}) {
        EXPECT_EQ(exits, 1);
        EXPECT_FALSE(frmMainMenu::exists());
        EXPECT_EQ(bytesOf(mdlMain::DatabaseFolderFile()), ini.isNull() ? (b + "\n").toUtf8() : ini);
        endRun();
        EXPECT_EQ(filesIn(a), copyInA);
    }

    const QString a = databaseFolder();
    const QString b = path("B/");
    std::string copyInA;
    QString answer;
    QStringList buttons;
    QString defaultButton;
    QString lastQuestion;
    QStringList told; // every message and question, in turn
    const QString olderCopy = "Sie ist eine ältere Kopie Ihrer Datenbank, zuletzt geändert am "
                              "09.03.2026 um 10:15 Uhr: ihr fehlt alles, was Sie seitdem gebucht "
                              "haben.";
};

// His database in B is damaged, its safety copy too: the start's message names A's database as
// the older copy with what it lacks, and Return ends the start. Only "Standardordner", chosen
// knowing that, opens it, for the next starts too.
TEST_F(OlderCopyStart, HisDamagedDatabaseNamesTheOlderCopyAndReturnDoesNotOpenIt) {
    damageB();
    returnEndsAndStandardordnerOpensTheCopy("„Standardordner“ öffnet die Datenbank im Ordner „" +
                                                a + "“, auch bei den nächsten Starts. " + olderCopy,
                                            "&Standardordner | &Beenden | &Neue Datenbank");
    EXPECT_EQ(bytesOf(mdlMain::DatabaseFolderFile()), (a + "\n").toUtf8());
}

// B is missing (its drive not attached): the start names A's database as the older copy before
// it opens it in B's place, and Return ends the start. "Standardordner" opens it for this start
// only; with B back, the next start opens B with everything booked there.
TEST_F(OlderCopyStart, AMissingFolderNamesTheOlderCopyOpenedInItsPlace) {
    const QString away = path("B abgezogen");
    ASSERT_TRUE(QDir().rename(b, away));
    returnEndsAndStandardordnerOpensTheCopy(
        "Der Ordner „" + b + "“, den die Datei „" + mdlMain::DatabaseFolderFile() +
            "“ für die Datenbank nennt, fehlt. Ist er wieder da (etwa ein Laufwerk wieder "
            "angeschlossen), öffnet der nächste Start die Datenbank dort. „Standardordner“ öffnet "
            "die Datenbank im Ordner „" +
            a + "“ für diesen Start. " + olderCopy,
        "&Standardordner | &Beenden");
    EXPECT_EQ(bytesOf(mdlMain::DatabaseFolderFile()), (b + "\n").toUtf8());
    App::instance().quit();
    endRun();

    ASSERT_TRUE(QDir().rename(away, b));
    start();
    expectOpenIn(b, 1);
}

// "KVDB.ini" is lost while the last good start's file still names B: the start says so and
// offers B, which Return opens and "KVDB.ini" names again; the older copy in A stays as it was.
TEST_F(OlderCopyStart, ALostSettingsFileLeadsBackToHisFolder) {
    ASSERT_TRUE(QFile::remove(mdlMain::DatabaseFolderFile()));
    start();
    EXPECT_EQ(lastQuestion.toStdString(),
              ("Die Datei „" + mdlMain::DatabaseFolderFile() +
               "“, die den Ordner Ihrer Datenbank nennt, fehlt. „Zurück“ öffnet "
               "wieder die Datenbank im Ordner „" +
               b +
               "“, mit der KV-Horatally zuletzt gestartet ist, auch bei den "
               "nächsten Starts. „Beenden“ beendet KV-Horatally, ohne etwas zu "
               "schreiben.")
                  .toStdString());
    EXPECT_EQ(buttons.join(" | ").toStdString(), "&Zurück | &Beenden");
    EXPECT_EQ(defaultButton.toStdString(), "&Zurück");
    expectOpenIn(b, 1);
    EXPECT_EQ(bytesOf(mdlMain::DatabaseFolderFile()), (b + "\n").toUtf8());
    EXPECT_EQ(filesIn(a), copyInA);
}

// "KVDB.ini" is lost and B is missing too: the start names A's database as the older copy, and
// Return ends the start without writing anything.
TEST_F(OlderCopyStart, ALostSettingsFileWithoutHisFolderNamesTheOlderCopy) {
    ASSERT_TRUE(QFile::remove(mdlMain::DatabaseFolderFile()));
    ASSERT_TRUE(QDir().rename(b, path("B abgezogen")));
    start();
    EXPECT_EQ(lastQuestion.toStdString(),
              ("Die Datei „" + mdlMain::DatabaseFolderFile() +
               "“, die den Ordner Ihrer Datenbank nennt, fehlt. Auch der Ordner „" + b +
               "“, in dem KV-Horatally zuletzt gestartet ist, fehlt. "
               "„Standardordner“ öffnet die Datenbank im Ordner „" +
               a + "“, auch bei den nächsten Starts. " + olderCopy +
               " Einen anderen Ordner wählen Sie danach unter „Einstellungen › "
               "Speicherort Datenbanken“. „Beenden“ beendet KV-Horatally, ohne "
               "etwas zu schreiben.")
                  .toStdString());
    EXPECT_EQ(buttons.join(" | ").toStdString(), "&Standardordner | &Beenden");
    EXPECT_EQ(defaultButton.toStdString(), "&Beenden");
    expectTheEnd("");
}

// After a regular quit in B he copied its database into A; the next session in B booked
// "Rechnung 1043" and the computer crashed before any quit.
class ACopyMadeAfterTheLastQuit : public OlderCopyStart {
protected:
    void lastSessionInB() override {
        ASSERT_NO_FATAL_FAILURE(copyIntoAAfterAQuitInB());
        bookInBAndCrash();
    }
    const QString olderCopy = "Sie ist eine ältere Kopie Ihrer Datenbank, zuletzt geändert am "
                              "10.03.2026 um 10:15 Uhr: ihr fehlt alles, was Sie seitdem gebucht "
                              "haben.";
};

// B damaged or missing: the copy lacks what the crashed session committed, so the start names it
// older and Return does not open it.
TEST_F(ACopyMadeAfterTheLastQuit, IsNamedOlderThanWhatTheCrashedSessionCommitted) {
    damageB();
    returnEndsAndStandardordnerOpensTheCopy("„Standardordner“ öffnet die Datenbank im Ordner „" +
                                                a + "“, auch bei den nächsten Starts. " + olderCopy,
                                            "&Standardordner | &Beenden | &Neue Datenbank");
}

TEST_F(ACopyMadeAfterTheLastQuit, IsNamedOlderWhenHisFolderIsMissing) {
    ASSERT_TRUE(QDir().rename(b, path("B abgezogen")));
    returnEndsAndStandardordnerOpensTheCopy("„Standardordner“ öffnet die Datenbank im Ordner „" +
                                                a + "“ für diesen Start. " + olderCopy,
                                            "&Standardordner | &Beenden");
}

// After the copy, a session in B started and quit without booking anything: the copy is older,
// but it lacks nothing of his data, and the start says just that; its default still ends.
class ACopyThatLacksNoBooking : public OlderCopyStart {
protected:
    void lastSessionInB() override {
        ASSERT_NO_FATAL_FAILURE(copyIntoAAfterAQuitInB());
        start();
        quitAndForget();
    }
};

TEST_F(ACopyThatLacksNoBooking, IsNotSaidToLackBookings) {
    damageB();
    start();
    EXPECT_TRUE(lastQuestion.contains(
        "„Standardordner“ öffnet die Datenbank im Ordner „" + a +
        "“, auch bei den nächsten Starts. Sie ist eine ältere Kopie Ihrer Datenbank, zuletzt "
        "geändert am 10.03.2026 um 10:15 Uhr; seitdem wurde in Ihrer Datenbank nichts gebucht, "
        "geändert haben sich höchstens Einstellungen des Programms wie die Fensterpositionen."))
        << lastQuestion.toStdString();
    EXPECT_EQ(defaultButton.toStdString(), "&Beenden");
    expectTheEnd();
}

// "KVDB.ini" names no folder the start can read, while the last good start's file still names
// B. write: makes that shape of it; first: the question's first sentence, "%1" the file.
struct UnreadShape {
    const char* name;
    void (*write)(const QString& ini);
    const char* first;
    const char* afterwards; // "KVDB.ini" after B opened
    const char* alsoTold;   // the start's next message, where it has one
};

class UnreadSettingsFile : public OlderCopyStart,
                           public ::testing::WithParamInterface<UnreadShape> {};

// The start says what is wrong with the file and offers B, which Return opens with what he
// booked there; A's older copy stays as it was, and B is not forgotten.
TEST_P(UnreadSettingsFile, LeadsBackToHisFolder) {
    const QString ini = mdlMain::DatabaseFolderFile();
    GetParam().write(ini);
    start();
    ASSERT_FALSE(told.isEmpty());
    EXPECT_EQ(told.first().toStdString(),
              (QString(GetParam().first).arg(ini) +
               " „Zurück“ öffnet wieder die Datenbank im Ordner „" + b +
               "“, mit der KV-Horatally zuletzt gestartet ist, auch bei den nächsten Starts. "
               "„Beenden“ beendet KV-Horatally, ohne etwas zu schreiben.")
                  .toStdString());
    EXPECT_EQ(buttons.join(" | ").toStdString(), "&Zurück | &Beenden");
    expectOpenIn(b, 1);
    EXPECT_EQ(filesIn(a), copyInA);
    const QString alsoTold = QString(GetParam().alsoTold);
    EXPECT_EQ(told.size(), alsoTold.isEmpty() ? 1 : 2) << told.join("\n").toStdString();
    if (!alsoTold.isEmpty()) {
        EXPECT_TRUE(told.last().contains(alsoTold.arg(ini))) << told.last().toStdString();
    }
    EXPECT_EQ(bytesOf(ini).toStdString(), QString(GetParam().afterwards).arg(b).toStdString());
    App::instance().quit();
    endRun();

    told.clear();
    start();
    EXPECT_EQ(mdlMain::sgDatabasePath, b);
}

INSTANTIATE_TEST_SUITE_P(
    Start, UnreadSettingsFile,
    ::testing::Values(
        UnreadShape{"Empty", [](const QString& ini) { writeBytes(ini, ""); },
                    "Die Datei „%1“ nennt keinen Ordner für die Datenbank.", "%1\n", ""},
        UnreadShape{"AFolderInItsPlace",
                    [](const QString& ini) {
                        QFile::remove(ini);
                        QDir().mkpath(ini);
                    },
                    "Die Datei „%1“ lässt sich nicht lesen (an ihrer Stelle liegt ein Ordner).", "",
                    "Die Datei „%1“ konnte nicht geschrieben werden: "}),
    [](const auto& info) { return std::string(info.param.name); });

// The files of B, where his database lies, gone while B stays: removed by hand, or B the empty
// mount point of a drive that is away.
struct LostShape {
    const char* name;
    QStringList removed; // empty: everything in B
    const char* left;    // what the question names of what is still there
};

class HisDatabaseLost : public OlderCopyStart, public ::testing::WithParamInterface<LostShape> {
protected:
    void SetUp() override {
        OlderCopyStart::SetUp();
        ASSERT_TRUE(QDir(b).rename(b, away));
        ASSERT_TRUE(QDir().mkpath(b));
        for (const QString& name : QDir(away).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (!GetParam().removed.isEmpty() && !GetParam().removed.contains(name)) {
                ASSERT_TRUE(QDir().rename(away + "/" + name, b + name));
            }
        }
        before = {filesIn(a), filesIn(b), bytesOf(mdlMain::DatabaseFolderFile()),
                  bytesOf(lastStart)};
    }
    // Everything of both folders and both settings files as it was before the start.
    std::tuple<std::string, std::string, QByteArray, QByteArray> now() const {
        return {filesIn(a), filesIn(b), bytesOf(mdlMain::DatabaseFolderFile()), bytesOf(lastStart)};
    }
    // The drive is back: B holds his files again.
    void comesBack() {
        for (const QString& name :
             GetParam().removed.isEmpty()
                 ? QDir(away).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)
                 : GetParam().removed)
            ASSERT_TRUE(QDir().rename(away + "/" + name, b + name));
    }

    const QString away = path("B weg");
    const QString lastStart = path(".config/KV-Horatally/KVDB-zuletzt.ini");
    std::tuple<std::string, std::string, QByteArray, QByteArray> before;
};

// The start says that his database is missing in B and names the copies it finds; Return ends it
// without writing anything anywhere. Once the files are back, the next start opens B with what he
// booked there, asking nothing.
TEST_P(HisDatabaseLost, IsToldAndReturnEndsWithoutWritingAnything) {
    start();
    EXPECT_EQ(lastQuestion.toStdString(),
              ("Im Ordner „" + b +
               "“, in dem KV-Horatally zuletzt gestartet ist, fehlt Ihre "
               "Datenbank „" +
               b +
               "HortalProjects.ht“. Ist der Ordner der Einhängepunkt eines "
               "Laufwerks, das gerade nicht angeschlossen ist, schließen Sie es an und starten Sie "
               "KV-Horatally erneut." +
               QString(GetParam().left).arg(b) +
               " „Standardordner“ öffnet die Datenbank im Ordner „" + a +
               "“, auch bei den nächsten Starts. " + olderCopy +
               " Einen anderen Ordner wählen Sie danach unter „Einstellungen › Speicherort "
               "Datenbanken“. „Neue Datenbank“ legt im Ordner „" +
               b +
               "“ eine neue Datenbank an "
               "und öffnet sie, auch bei den nächsten Starts; eine Sicherungskopie dort bleibt "
               "unter anderem Namen erhalten, eine Datensicherung bleibt, wo sie ist. „Beenden“ "
               "beendet KV-Horatally, ohne "
               "etwas zu schreiben.")
                  .toStdString());
    EXPECT_EQ(buttons.join(" | ").toStdString(), "&Standardordner | &Beenden | &Neue Datenbank");
    EXPECT_EQ(defaultButton.toStdString(), "&Beenden");
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(mdlMain::ProjectsDBOpen());
    endRun();
    EXPECT_TRUE(now() == before);

    ASSERT_NO_FATAL_FAILURE(comesBack());
    told.clear();
    start();
    EXPECT_TRUE(told.isEmpty()) << told.join("\n").toStdString();
    expectOpenIn(b, 1);
}

// Only a way he chose makes or opens another database: "Standardordner" opens the older copy in
// A, for the next starts too; "Neue Datenbank" makes a new one in B and keeps what lay there.
TEST_P(HisDatabaseLost, OpensOnlyTheWayHeChose) {
    answer = "&Standardordner";
    start();
    expectTheOlderCopyOpen();
    EXPECT_EQ(bytesOf(mdlMain::DatabaseFolderFile()), (a + "\n").toUtf8());
    App::instance().quit();
    endRun();

    // As he stood before that choice.
    writeBytes(mdlMain::DatabaseFolderFile(), (b + "\n").toUtf8());
    writeBytes(lastStart, std::get<3>(before));
    answer = "&Neue Datenbank";
    start();
    expectOpenIn(b, 0);
    EXPECT_EQ(QDir(b).entryList({"* aufbewahrt *"}, QDir::AllEntries).size(),
              QString(GetParam().left).count("liegt noch dort"))
        << QDir(b).entryList().join(", ").toStdString();
}

// "KVDB.ini" is lost too, and the default folder holds no database: the start says that B holds
// none, names what is left there, and Return makes no new database in the default folder.
TEST_P(HisDatabaseLost, WithoutTheSettingsFileReturnMakesNoneElsewhere) {
    ASSERT_TRUE(QFile::remove(mdlMain::DatabaseFolderFile()));
    for (const char* name : {"HortalProjects.ht", "HortalProjects.backup"})
        ASSERT_TRUE(QFile::remove(a + name));
    before = now();
    start();
    EXPECT_EQ(lastQuestion.toStdString(),
              ("Die Datei „" + mdlMain::DatabaseFolderFile() +
               "“, die den Ordner Ihrer Datenbank nennt, fehlt. Im Ordner „" + b +
               "“, in dem KV-Horatally zuletzt gestartet ist, liegt keine Datenbank mehr." +
               QString(GetParam().left).arg(b) + " „Standardordner“ legt im Ordner „" + a +
               "“ eine neue Datenbank an und öffnet sie, auch bei den nächsten Starts. Einen "
               "anderen Ordner wählen Sie danach unter „Einstellungen › Speicherort Datenbanken“. "
               "„Beenden“ beendet KV-Horatally, ohne etwas zu schreiben.")
                  .toStdString());
    EXPECT_EQ(defaultButton.toStdString(), "&Beenden");
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(mdlMain::ProjectsDBOpen());
    endRun();
    EXPECT_TRUE(now() == before);
}

INSTANTIATE_TEST_SUITE_P(
    Start, HisDatabaseLost,
    ::testing::Values(LostShape{"DatabaseOnly",
                                {"HortalProjects.ht"},
                                " Ihre Sicherungskopie „%1HortalProjects.backup“ liegt noch dort."},
                      LostShape{
                          "WithItsSafetyCopy", {"HortalProjects.ht", "HortalProjects.backup"}, ""},
                      LostShape{"EmptyMountPoint", {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// His database in the default folder, where every start was, is gone with its safety copy; its
// backup set is still there.
class LostInTheDefaultFolder : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        answers = std::make_unique<DialogAnswers>([this](QDialog& dialog) {
            if (auto* box = qobject_cast<QMessageBox*>(&dialog)) {
                question = box->text();
                defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            }
            QTest::keyClick(&dialog, Qt::Key_Return);
        });
        start();
        App::instance().quit();
        endRun();
        for (const char* name : {"HortalProjects.ht", "HortalProjects.backup"})
            ASSERT_TRUE(QFile::remove(databaseFolder() + name));
        exits = 0;
    }
    QString question;
    QString defaultButton;
};

// The start says so and names the backup set; Return ends it without making a new one there.
TEST_F(LostInTheDefaultFolder, IsToldAndNotMadeAnew) {
    const std::string before = filesIn(path(""));
    start();
    EXPECT_EQ(question.toStdString(),
              ("Im Ordner „" + databaseFolder() +
               "“, in dem KV-Horatally zuletzt gestartet ist, fehlt Ihre Datenbank „" +
               databaseFile() +
               "“. Ist der Ordner der Einhängepunkt eines Laufwerks, das gerade nicht "
               "angeschlossen ist, schließen Sie es an und starten Sie KV-Horatally erneut. Ihre "
               "Datensicherung im Ordner „" +
               databaseFolder() + "Backup“ liegt noch dort. „Neue Datenbank“ legt im Ordner „" +
               databaseFolder() +
               "“ eine neue Datenbank an und öffnet sie, auch bei den nächsten Starts; eine "
               "Sicherungskopie dort bleibt unter anderem Namen erhalten, eine Datensicherung "
               "bleibt, wo sie ist. „Beenden“ "
               "beendet KV-Horatally, ohne etwas zu schreiben.")
                  .toStdString());
    EXPECT_EQ(defaultButton.toStdString(), "&Beenden");
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(mdlMain::ProjectsDBOpen());
    endRun();
    EXPECT_EQ(filesIn(path("")), before);
}

} // namespace
