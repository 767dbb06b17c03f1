#include "app/App.h"
#include "app/ProgramRun.h"
#include "app/ReportPrint.h"
#include "app/SettingsClicks.h"
#include "backup/mdlKernelExtensionsDesktop_backup.h"
#include "common/frmMessagebox.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "fw/Folders.h"
#include "mainwindow/frmMainMenu.h"
#include "settings/frmOptionsDialog.h"
#include "support/DialogAnswers.h"
#include "support/FileBytes.h"
#include "support/FolderChecksums.h"
#include "support/FolderHolder.h"
#include "support/FullFolder.h"
#include "support/Immutable.h"
#include "support/PdfPrint.h"
#include "support/ReadOnlyFolder.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>
#include <optional>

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
                chooser->setDirectory(chosen);
                dialog.done(QDialog::Accepted);
                return;
            }
            if (qobject_cast<QPrintDialog*>(&dialog))
                return PdfPrint::into(pdf)(dialog);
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
    // "Rechnung 1043" booked in the session in B and committed.
    void bookRechnung() {
        ASSERT_TRUE(CProjects().AddNewProject("Kanzlei"));
        ASSERT_TRUE(CProjects().AddInProgramLog("Kanzlei", 0, "Rechnung 1043", "-", "-", "-", "-",
                                                1043, false, false));
        db().commit();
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
    // The regular quit, as the user ends the program.
    void pressCtrlQ() {
        frmMainMenu& main = frmMainMenu::instance();
        main.show();
        main.activateWindow();
        QCoreApplication::processEvents();
        const int before = exits;
        QTest::keyClick(&main, Qt::Key_Q, Qt::ControlModifier);
        ASSERT_EQ(exits, before + 1) << "Ctrl+Q did not quit";
        endRun();
        forgetTheChoice();
    }
    void endSession(bool killed) {
        if (killed)
            crash();
        else
            pressCtrlQ();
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
    QString chosen = b; // the folder the file chooser of the settings takes
    const QString pdf = path("Druck.pdf");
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

// His invoice and offer numbers had begun in B: a booking billed, the invoice counter at 1042, the
// offer counter at 71, in a database that an earlier version made, which keeps nothing of their
// series, so that giving a number changes nothing in the database. After his copy of
// B's database into A, a session in B gave invoice number 1043, printed or typed in the settings;
// the session goes on. The copy lacks that number, which is his data as a booking is.
class ACopyThatLacksANumber : public OlderCopyStart, public ::testing::WithParamInterface<bool> {
protected:
    void lastSessionInB() override {
        start();
        ASSERT_EQ(mdlMain::sgDatabasePath, b);
        addBookingToBill(db());
        db().commit();
        ASSERT_NO_FATAL_FAILURE(typeNumber(&frmOptionsDialog::txtInvoiceNumber, "1042"));
        ASSERT_NO_FATAL_FAILURE(typeNumber(&frmOptionsDialog::txtOfferNumber, "71"));
        db().execute("DELETE FROM T_SysDynOptions WHERE sOption = 'CountersWithoutNumber'");
        db().commit();
        ASSERT_NO_FATAL_FAILURE(pressCtrlQ());
        QFile::remove(a + "HortalProjects.ht");
        ASSERT_TRUE(QFile::copy(b + "HortalProjects.ht", a + "HortalProjects.ht"));
        start();
        if (GetParam()) {
            standInForTheAddressBook();
            EXPECT_EQ(printedNumber(pdf, "Rechnung"), "Rechnung Nr. 1043");
        } else {
            ASSERT_NO_FATAL_FAILURE(typeNumber(&frmOptionsDialog::txtInvoiceNumber, "1043"));
        }
        EXPECT_EQ(bytesOf(b + kCounter), "1043\n");
    }
    // "Einstellungen › Ausdruck": the number typed into its field, then OK.
    static void typeNumber(QLineEdit* frmOptionsDialog::*counter, const QString& number) {
        QLineEdit* field = settingsOn(frmOptionsDialog::Printing).*counter;
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, number);
        clickOk(frmOptionsDialog::instance());
        ASSERT_FALSE(frmOptionsDialog::exists());
    }
    void TearDown() override {
        ReportDialogs::pickAddress().set({});
        OlderCopyStart::TearDown();
    }
    const QString lacking = "Sie ist eine ältere Kopie Ihrer Datenbank, zuletzt geändert am "
                            "10.03.2026 um 10:15 Uhr: ihr fehlt alles, was Sie seitdem gebucht "
                            "haben.";
};

// "Wechseln" to A in the settings: the question names what the copy lacks.
TEST_P(ACopyThatLacksANumber, IsToldSoWhenSwitchedTo) {
    chosen = a;
    QTest::mouseClick(settingsOn(frmOptionsDialog::DatabaseFolder).cmdChangeDatabasePath,
                      Qt::LeftButton);
    const QString asked = answers->allText();
    EXPECT_TRUE(
        asked.contains("Der nächste Start öffnet die Datenbank im Ordner „" + a + "“. " + lacking))
        << asked.toStdString();
    EXPECT_FALSE(asked.contains("nichts gebucht")) << asked.toStdString();
}

// B damaged after the quit: the start names A's database as the older copy it is, and Return
// does not open it.
TEST_P(ACopyThatLacksANumber, IsToldSoWhenHisDatabaseIsDamaged) {
    ASSERT_NO_FATAL_FAILURE(pressCtrlQ());
    // The quit's backup goes into A's backup folder.
    copyInA = filesIn(a);
    exits = 0;
    damageB();
    start();
    EXPECT_TRUE(lastQuestion.contains(lacking)) << lastQuestion.toStdString();
    EXPECT_EQ(defaultButton.toStdString(), "&Beenden");
    expectTheEnd();
}

INSTANTIATE_TEST_SUITE_P(, ACopyThatLacksANumber, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Printed" : "Typed"; });

// How the settings folder stops taking new files, and when.
struct Stop {
    const char* name;
    bool full;        // a small disk run full, else a folder without write access
    bool beforeStart; // else during the session, after its start
    bool killed;      // else a regular quit by Ctrl+Q
};

[[maybe_unused]] void PrintTo(const Stop& stop, std::ostream* out) {
    *out << stop.name;
}

// The settings folder takes no new file; the session in B books "Rechnung 1043" and ends. His
// folder B damaged, the start names the copy in A as older however the session ended.
class ASettingsFolderWithoutWrites : public OlderCopyStart,
                                     public ::testing::WithParamInterface<Stop> {
protected:
    void lastSessionInB() override {
        ASSERT_NO_FATAL_FAILURE(copyIntoAAfterAQuitInB());
        const Stop& stop = GetParam();
        if (stop.beforeStart) {
            ASSERT_NO_FATAL_FAILURE(stopWrites(stop));
        }
        start();
        ASSERT_EQ(mdlMain::sgDatabasePath, b);
        if (!stop.beforeStart) {
            ASSERT_NO_FATAL_FAILURE(stopWrites(stop));
        }
        ASSERT_NO_FATAL_FAILURE(bookRechnung());
        ASSERT_NO_FATAL_FAILURE(endSession(stop.killed));
    }
    // The settings folder as a small disk of its own, holding what it held, then run full; or
    // without write access.
    void stopWrites(const Stop& stop) {
        const QString settings = fw::Folders::preferences();
        if (!stop.full) {
            readOnly.emplace(settings);
            if (!readOnly->active())
                GTEST_SKIP() << "no folder can be made read-only here";
            return;
        }
        QMap<QString, QByteArray> held;
        for (const QString& name : QDir(settings).entryList(QDir::Files | QDir::Hidden))
            held.insert(name, bytesOf(settings + name));
        full.emplace(settings, 64);
        if (!full->active())
            GTEST_SKIP() << "no small disk can be mounted here";
        for (auto file = held.cbegin(); file != held.cend(); ++file)
            writeBytes(settings + file.key(), file.value());
        full->fill();
    }
    void TearDown() override {
        readOnly.reset();
        full.reset();
        OlderCopyStart::TearDown();
    }
    std::optional<ReadOnlyFolder> readOnly;
    std::optional<FullFolder> full;
    const QString olderCopy = "Sie ist eine ältere Kopie Ihrer Datenbank, zuletzt geändert am "
                              "10.03.2026 um 10:15 Uhr: ihr fehlt alles, was Sie seitdem gebucht "
                              "haben.";
};

TEST_P(ASettingsFolderWithoutWrites, StillNamesTheCopyOlder) {
    // The folder takes writes again, as the start that opens the copy writes "KVDB.ini".
    readOnly.reset();
    if (full)
        full->free();
    damageB();
    returnEndsAndStandardordnerOpensTheCopy("„Standardordner“ öffnet die Datenbank im Ordner „" +
                                                a + "“, auch bei den nächsten Starts. " + olderCopy,
                                            "&Standardordner | &Beenden | &Neue Datenbank");
}

INSTANTIATE_TEST_SUITE_P(
    , ASettingsFolderWithoutWrites,
    ::testing::Values(Stop{"ReadOnlyKilled", false, true, true},
                      Stop{"ReadOnlyQuit", false, true, false},
                      Stop{"FullKilled", true, true, true}, Stop{"FullQuit", true, true, false},
                      Stop{"FullDuringTheSessionKilled", true, false, true},
                      Stop{"ReadOnlyDuringTheSessionQuit", false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// How the record of the last good start is kept from telling the state of the database.
struct Unkept {
    const char* name;
    bool unwritable; // no one can write the file, else it is cut after its identity line
    bool killed;     // else a regular quit by Ctrl+Q
};

[[maybe_unused]] void PrintTo(const Unkept& unkept, std::ostream* out) {
    *out << unkept.name;
}

// The record that the last quit in B left cannot say how far the crashed session went: it cannot
// be written (the user hears why, once), or it was cut short. The copy in A, as the record tells
// the database, is not called his.
class ARecordThatCannotBeKept : public OlderCopyStart,
                                public ::testing::WithParamInterface<Unkept> {
protected:
    void lastSessionInB() override {
        ASSERT_NO_FATAL_FAILURE(copyIntoAAfterAQuitInB());
        const QString record = fw::Folders::preferences() + "KVDB-zuletzt.ini";
        if (GetParam().unwritable) {
            immutable.emplace(record);
            if (!immutable->active())
                GTEST_SKIP() << "no file can be made immutable here";
            folder.emplace(fw::Folders::preferences());
        }
        start();
        ASSERT_EQ(mdlMain::sgDatabasePath, b);
        ASSERT_NO_FATAL_FAILURE(bookRechnung());
        ASSERT_NO_FATAL_FAILURE(endSession(GetParam().killed));
        toldInTheSession = unkeptTold();
        if (!GetParam().unwritable) {
            const QByteArray kept = bytesOf(record);
            const qsizetype identityEnd = kept.indexOf('\n', kept.indexOf("Datenbank "));
            writeBytes(record, kept.left(identityEnd + 1));
        }
    }
    void TearDown() override {
        folder.reset();
        immutable.reset();
        OlderCopyStart::TearDown();
    }
    // The messages that said the record cannot be kept.
    QStringList unkeptTold() const {
        QStringList told;
        for (const DialogAnswers::Shown& shown : answers->shown()) {
            const QString text = shown.texts.join(" ");
            if (text.contains("KVDB-zuletzt.ini"))
                told << text;
        }
        return told;
    }
    std::optional<Immutable> immutable;
    std::optional<ReadOnlyFolder> folder;
    QStringList toldInTheSession;
};

TEST_P(ARecordThatCannotBeKept, IsToldOnceAndNamesNoCopyHis) {
    if (GetParam().unwritable) {
        ASSERT_EQ(toldInTheSession.size(), 1);
        EXPECT_EQ(toldInTheSession[0].trimmed().toStdString(),
                  ("Die Datei „" + fw::Folders::preferences() +
                   "KVDB-zuletzt.ini“, in der KV-Horatally seinen letzten Start mit Ihrer "
                   "Datenbank festhält, konnte nicht geschrieben werden: Der Ordner ist "
                   "schreibgeschützt. Ist Ihre Datenbank später beschädigt oder fehlt ihr Ordner, "
                   "erkennt KV-Horatally daher keine Kopie von ihr als Ihre Datenbank.")
                      .toStdString());
    } else {
        EXPECT_TRUE(toldInTheSession.isEmpty());
    }
    damageB();
    const qsizetype toldBefore = unkeptTold().size();
    start();
    EXPECT_FALSE(lastQuestion.contains("Sie ist Ihre Datenbank")) << lastQuestion.toStdString();
    EXPECT_TRUE(lastQuestion.contains("„Standardordner“ öffnet die Datenbank im Ordner „" + a +
                                      "“, auch bei den nächsten Starts. Sie ist eine Datenbank "
                                      "unter dem Schlüssel dieses Programms, zuletzt geändert am "
                                      "10.03.2026 um 10:15 Uhr; ob sie Ihre aktuelle Datenbank "
                                      "ist, lässt sich nicht erkennen"))
        << lastQuestion.toStdString();
    EXPECT_EQ(defaultButton.toStdString(), "&Beenden");
    // The start that ends at the question writes nothing, and so tells nothing of the record.
    EXPECT_EQ(unkeptTold().size(), toldBefore);
    expectTheEnd();
}

INSTANTIATE_TEST_SUITE_P(, ARecordThatCannotBeKept,
                         ::testing::Values(Unkept{"UnwritableKilled", true, true},
                                           Unkept{"UnwritableQuit", true, false},
                                           Unkept{"CutAfterItsIdentity", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Another program worked in B too: after this program's quit in B he copied its database into A,
// and the other program went on in B until it was killed. The copy may lack what that program
// booked, so the start never calls it his.
class ACopyWhileAnotherProgramWorks : public OlderCopyStart {
protected:
    void lastSessionInB() override {
        start();
        ASSERT_EQ(mdlMain::sgDatabasePath, b);
        const FolderHolder other(b);
        ASSERT_TRUE(other.holds());
        ASSERT_TRUE(CProjects().AddNewProject("Kanzlei"));
        db().commit();
        ASSERT_NO_FATAL_FAILURE(pressCtrlQ());
        QFile::remove(a + "HortalProjects.ht");
        ASSERT_TRUE(QFile::copy(b + "HortalProjects.ht", a + "HortalProjects.ht"));
    }
};

TEST_F(ACopyWhileAnotherProgramWorks, IsNotCalledHis) {
    damageB();
    start();
    EXPECT_TRUE(lastQuestion.contains("„Standardordner“ öffnet die Datenbank im Ordner „" + a +
                                      "“, auch bei den nächsten Starts. Sie ist eine ältere Kopie "
                                      "Ihrer Datenbank"))
        << lastQuestion.toStdString();
    EXPECT_EQ(defaultButton.toStdString(), "&Beenden");
    expectTheEnd();
}

// During the session in B he copied its database into A; the session booked on and was killed.
// Nothing tells whether the copy holds all the session committed: it is not called his.
class ACopyMadeDuringAKilledSession : public OlderCopyStart {
protected:
    void lastSessionInB() override {
        ASSERT_NO_FATAL_FAILURE(copyIntoAAfterAQuitInB());
        start();
        ASSERT_EQ(mdlMain::sgDatabasePath, b);
        ASSERT_TRUE(CProjects().AddNewProject("Kanzlei"));
        db().commit();
        QFile::remove(a + "HortalProjects.ht");
        ASSERT_TRUE(QFile::copy(b + "HortalProjects.ht", a + "HortalProjects.ht"));
        ASSERT_TRUE(CProjects().AddInProgramLog("Kanzlei", 0, "Rechnung 1043", "-", "-", "-", "-",
                                                1043, false, false));
        db().commit();
        crash();
    }
};

TEST_F(ACopyMadeDuringAKilledSession, IsNotCalledHis) {
    damageB();
    returnEndsAndStandardordnerOpensTheCopy(
        "„Standardordner“ öffnet die Datenbank im Ordner „" + a +
            "“, auch bei den nächsten Starts. Sie ist eine Kopie Ihrer Datenbank, zuletzt "
            "geändert am 10.03.2026 um 10:15 Uhr, aus einer Sitzung, die nicht mit „Beenden“ "
            "endete: ob ihr fehlt, was Sie danach noch gebucht haben, lässt sich nicht erkennen.",
        "&Standardordner | &Beenden | &Neue Datenbank");
}

} // namespace
