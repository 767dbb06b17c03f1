#include "app/App.h"
#include "app/BookedInFile.h"
#include "app/ProgramRun.h"
#include "backup/mdlKernelExtensionsDesktop_backup.h"
#include "db/CProjects.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/ScriptedFrontProbe.h"
#include "mainwindow/frmMainMenu.h"
#include "recording/frmControlWindow.h"
#include "support/DialogAnswers.h"
#include "support/FullFolder.h"
#include "support/ReadOnlyFolder.h"
#include "view/mdlMain_view.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest/QSpontaneKeyEvent>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace {

const QString kAgain = QStringLiteral("Erneut speichern");
const QString kKeep = QStringLiteral("Beim nächsten Start speichern");
const QString kLetGo = QStringLiteral("Ohne Speichern beenden");

// What the quit asked: its text and its buttons.
struct Question {
    QString text;
    QStringList buttons;
};

// How the database's disk stops taking writes while the program records: its folder turns
// read-only, or the disk runs full.
enum class Loss { ReadOnly, Full };
// How the user answers the question at the quit: the button "Beim nächsten Start speichern",
// Escape, or the window manager's close box.
enum class Answer { Button, Escape, CloseBox };

// "Webseite" records every program; the disk stops taking writes after the first booking
// reached the file, and the program records on until Ctrl+Q.
class QuitWhileChangesWait : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        m_runtime = qgetenv("XDG_RUNTIME_DIR");
        qunsetenv("XDG_RUNTIME_DIR");
        answers = std::make_unique<DialogAnswers>([this](QDialog& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            if (!box || !button(*box, kAgain)) {
                DialogAnswers::pressDefault(dialog);
                return;
            }
            Question asked{box->text(), {}};
            for (QAbstractButton* each : box->buttons())
                asked.buttons << each->text();
            questions << asked;
            // A keeping that never comes would otherwise ask forever.
            if (questions.size() > 3)
                QTest::mouseClick(button(*box, kLetGo), Qt::LeftButton);
            else
                answer(*box);
        });
        auto scripted = std::make_unique<fw::ScriptedFrontProbe>();
        probe = scripted.get();
        fw::FrontProbe::setCurrent(std::move(scripted));
    }
    void TearDown() override {
        // The folders take writes again before the home goes.
        endRun();
        readOnly.reset();
        dataReadOnly.reset();
        disk.reset();
        ProgramRun::TearDown();
        fw::FrontProbe::setCurrent(nullptr);
        if (m_runtime.isNull())
            qunsetenv("XDG_RUNTIME_DIR");
        else
            qputenv("XDG_RUNTIME_DIR", m_runtime);
    }

    static QAbstractButton* button(QMessageBox& box, const QString& text) {
        for (QAbstractButton* each : box.buttons())
            if (each->text() == text)
                return each;
        return nullptr;
    }
    // Without that button, the changes are let go: the question is not asked forever.
    static void clickKeep(QMessageBox& box) {
        QAbstractButton* keep = button(box, kKeep);
        QTest::mouseClick(keep ? keep : button(box, kLetGo), Qt::LeftButton);
    }
    static void answerBy(QMessageBox& box, Answer how) {
        switch (how) {
        case Answer::Button:
            clickKeep(box);
            break;
        case Answer::Escape:
            QTest::keyClick(&box, Qt::Key_Escape);
            break;
        case Answer::CloseBox: {
            QCloseEvent close; // as the window manager sends it
            QSpontaneKeyEvent::setSpontaneous(&close);
            QCoreApplication::sendEvent(box.windowHandle(), &close);
            break;
        }
        }
    }

    // The program's own folder for its data, which keeps the changes where the database's folder
    // takes no writes.
    static QString dataFolder() {
        return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    }
    static QStringList keptFiles(const QString& folder) {
        return QDir(folder).entryList({"*.kvhtpending"}, QDir::Files);
    }

    void startRecording() {
        if (loss == Loss::Full) {
            ASSERT_TRUE(QDir().mkpath(databaseFolder()));
            disk = std::make_unique<FullFolder>(databaseFolder(), 8192);
            ASSERT_TRUE(disk->active()) << "no right to mount a file system here";
        }
        ASSERT_NO_FATAL_FAILURE(startWithWebseite());
        record("gedit", 10, 20);
        commit();
        ASSERT_EQ(inFile(), QStringList{"gedit 10:20:00 Uhr-"});
    }
    // The start, and "Webseite" made to record every program.
    void startWithWebseite() {
        start();
        ASSERT_TRUE(mdlMain::gActiveProjectsDB);
        CProjects projects;
        ASSERT_TRUE(projects.AddNewProject("Webseite"));
        projects.SetLogAll("Webseite", true);
        mdlMain::sgActiveProject = "Webseite";
        mdlMain::bgAutomaticTime = true;
    }
    void loseTheDisk() {
        // A safety copy under way would give its room back as it fails.
        mdlKernelExtensionsDesktop::WaitForBackupDBs();
        if (loss == Loss::Full) {
            disk->fill();
            return;
        }
        readOnly = std::make_unique<ReadOnlyFolder>(databaseFolder());
        ASSERT_TRUE(readOnly->active()) << "the folder's write access cannot be taken here";
    }
    void giveTheDiskBack() {
        readOnly.reset();
        if (disk)
            disk->free();
    }
    // Records on the lost disk, its first commit refused; the last booking has no commit before
    // the quit.
    void recordOnTheLostDisk() {
        record("kate", 10, 22);
        commit();
        record("vim", 10, 24);
    }
    void pressCtrlQ() {
        now = QDateTime(now.date(), QTime(10, 30, 0));
        frmMainMenu& main = frmMainMenu::instance();
        main.show();
        main.activateWindow();
        QCoreApplication::processEvents();
        QTest::keyClick(&main, Qt::Key_Q, Qt::ControlModifier);
        ASSERT_EQ(exits, 1) << "Ctrl+Q did not quit";
        endRun();
    }
    // The quit while the changes wait, the program's data folder taking no writes either.
    void quitOnTheLostDiskWithTheDataFolderReadOnly() {
        ASSERT_NO_FATAL_FAILURE(startRecording());
        dataReadOnly = std::make_unique<ReadOnlyFolder>(dataFolder());
        ASSERT_TRUE(dataReadOnly->active());
        ASSERT_NO_FATAL_FAILURE(loseTheDisk());
        recordOnTheLostDisk();
        ASSERT_NO_FATAL_FAILURE(pressCtrlQ());
    }
    // The next start, where the disk takes writes, and its quit.
    void startAndQuitAgain() {
        now = QDateTime(now.date(), QTime(11, 0, 0));
        start();
        ASSERT_TRUE(mdlMain::gActiveProjectsDB);
        App::instance().quit();
        endRun();
    }

    void record(const QString& program, int h, int m) {
        now = QDateTime(now.date(), QTime(h, m, 0));
        probe->show(program);
        frmControlWindow::instance().tiRecordCurrentProcess_Action();
    }
    static void commit() {
        frmControlWindow::instance().tiCommit_Action();
        QCoreApplication::processEvents();
    }
    // What the windows shown since the first of them said.
    QString toldSince(int first) const {
        QStringList texts;
        for (int i = first; i < answers->count(); ++i)
            texts << answers->shown()[i].texts;
        return texts.join(QLatin1Char('\n'));
    }
    // The changes kept at the quit on the read-only disk, the disk given back.
    void keepAtTheQuit() {
        answer = [](QMessageBox& box) { clickKeep(box); };
        ASSERT_NO_FATAL_FAILURE(startRecording());
        ASSERT_NO_FATAL_FAILURE(loseTheDisk());
        recordOnTheLostDisk();
        ASSERT_NO_FATAL_FAILURE(pressCtrlQ());
        ASSERT_EQ(keptFiles(dataFolder()).size(), 1);
        giveTheDiskBack();
    }

    // The bookings of "Webseite" in the file, as another program reads them.
    QStringList inFile() const { return bookedInFile(databaseFile(), QStringLiteral("Webseite")); }

    // Everything recorded since the disk was lost, the running booking closed at Ctrl+Q.
    const QStringList all{"gedit 10:20:00 Uhr-10:22:00 Uhr", "kate 10:22:00 Uhr-10:24:00 Uhr",
                          "vim 10:24:00 Uhr-10:30:00 Uhr"};

    Loss loss = Loss::ReadOnly;
    std::function<void(QMessageBox&)> answer;
    QList<Question> questions;
    fw::ScriptedFrontProbe* probe = nullptr;
    std::unique_ptr<ReadOnlyFolder> readOnly;
    std::unique_ptr<ReadOnlyFolder> dataReadOnly;
    std::unique_ptr<FullFolder> disk;

private:
    QByteArray m_runtime;
};

struct KeptCase {
    const char* name;
    Loss loss;
    Answer answer;
};

void PrintTo(const KeptCase& c, std::ostream* os) {
    *os << c.name;
}

class ChangesKeptAtTheQuit : public QuitWhileChangesWait,
                             public ::testing::WithParamInterface<KeptCase> {};

// The quit asks once, offers to keep the changes for the next start, names the program's data
// folder where it keeps them, and ends with the answer; the next start on the writable disk
// writes every booking since the loss once, and the kept file is gone.
TEST_P(ChangesKeptAtTheQuit, AndTheNextStartWritesThemOnce) {
    loss = GetParam().loss;
    answer = [](QMessageBox& box) { answerBy(box, GetParam().answer); };
    ASSERT_NO_FATAL_FAILURE(startRecording());
    ASSERT_NO_FATAL_FAILURE(loseTheDisk());
    recordOnTheLostDisk();
    ASSERT_NO_FATAL_FAILURE(pressCtrlQ());

    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].buttons, (QStringList{kAgain, kKeep, kLetGo}));
    EXPECT_TRUE(questions[0].text.contains(
        QStringLiteral("Mit „Beim nächsten Start speichern“ endet KV-Horatally und bewahrt sie im "
                       "Ordner „%1“ auf; der nächste Start, der die Datenbank beschreiben kann, "
                       "speichert sie.")
            .arg(dataFolder())))
        << questions[0].text.toStdString();
    EXPECT_EQ(inFile(), QStringList{"gedit 10:20:00 Uhr-"});
    EXPECT_EQ(keptFiles(dataFolder()).size(), 1);

    giveTheDiskBack();
    ASSERT_NO_FATAL_FAILURE(startAndQuitAgain());
    EXPECT_EQ(inFile(), all);
    EXPECT_EQ(keptFiles(dataFolder()), QStringList());
    EXPECT_EQ(keptFiles(databaseFolder()), QStringList());
    EXPECT_EQ(questions.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Quit, ChangesKeptAtTheQuit,
    ::testing::Values(KeptCase{"ReadOnlyButton", Loss::ReadOnly, Answer::Button},
                      KeptCase{"ReadOnlyEscape", Loss::ReadOnly, Answer::Escape},
                      KeptCase{"ReadOnlyCloseBox", Loss::ReadOnly, Answer::CloseBox},
                      KeptCase{"FullButton", Loss::Full, Answer::Button}),
    [](const ::testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

// Where no folder takes the changes, the quit says so and offers no keeping; Escape tries again.
// Once the data folder takes writes again, the next question keeps them there.
TEST_F(QuitWhileChangesWait, WithNowhereToKeepThemSaysSoAndEscapeTriesAgain) {
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    answer = [this](QMessageBox& box) {
        if (questions.size() == 1) {
            QTest::keyClick(&box, Qt::Key_Escape);
            dataReadOnly.reset();
        } else {
            clickKeep(box);
        }
    };
    ASSERT_NO_FATAL_FAILURE(quitOnTheLostDiskWithTheDataFolderReadOnly());

    ASSERT_EQ(questions.size(), 2);
    EXPECT_EQ(questions[0].buttons, (QStringList{kAgain, kLetGo}));
    EXPECT_TRUE(questions[0].text.contains("Auch für den nächsten Start lassen sie sich nicht "
                                           "aufbewahren: kein Ordner nimmt sie auf."))
        << questions[0].text.toStdString();
    EXPECT_FALSE(questions[0].text.contains(kKeep)) << questions[0].text.toStdString();
    EXPECT_EQ(questions[1].buttons, (QStringList{kAgain, kKeep, kLetGo}));
    EXPECT_TRUE(questions[1].text.contains(dataFolder())) << questions[1].text.toStdString();

    giveTheDiskBack();
    ASSERT_NO_FATAL_FAILURE(startAndQuitAgain());
    EXPECT_EQ(inFile(), all);
    EXPECT_EQ(keptFiles(dataFolder()), QStringList());
}

// The runtime folder, the last to take them, is emptied at logout: the question says so.
TEST_F(QuitWhileChangesWait, KeptInTheRuntimeFolderTheyLastUntilLogout) {
    const QString runtime = path("run");
    ASSERT_TRUE(QDir().mkpath(runtime));
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    answer = [](QMessageBox& box) { clickKeep(box); };
    ASSERT_NO_FATAL_FAILURE(quitOnTheLostDiskWithTheDataFolderReadOnly());

    ASSERT_EQ(questions.size(), 1);
    EXPECT_TRUE(questions[0].text.contains(
        QStringLiteral("bewahrt sie bis zu Ihrer Abmeldung im Ordner „%1“ auf").arg(runtime)))
        << questions[0].text.toStdString();
    EXPECT_EQ(keptFiles(runtime).size(), 1);

    giveTheDiskBack();
    dataReadOnly.reset();
    ASSERT_NO_FATAL_FAILURE(startAndQuitAgain());
    EXPECT_EQ(inFile(), all);
}

// Where the quit keeps the changes: in the program's data folder, or in the runtime folder on a
// file system of its own, as tmpfs is; or in the data folder, with a change (the main window's
// place) begun in the file before its folder stopped taking writes, so that the next commit
// writes the file and leaves its journal beside it.
enum class KeptIn { DataFolder, RuntimeFolder, DataFolderBesideAJournal };

const char* nameOf(KeptIn where) {
    switch (where) {
    case KeptIn::DataFolder:
        return "DataFolder";
    case KeptIn::RuntimeFolder:
        return "RuntimeFolder";
    case KeptIn::DataFolderBesideAJournal:
        break;
    }
    return "DataFolderBesideAJournal";
}

void PrintTo(KeptIn where, std::ostream* os) {
    *os << nameOf(where);
}

class KeptChangesThatDoNotFit : public QuitWhileChangesWait,
                                public ::testing::WithParamInterface<KeptIn> {};

// The user keeps the changes at the quit on the read-only disk and, before the next start, puts
// back his own earlier copy of the database (a commit that the disk lost is rolled back to such
// an earlier state as well). The start opens that database without the changes, moves their file
// beside it under a dated name and says what it holds, when it was kept and where it lies now;
// the next start says nothing more of it.
TEST_P(KeptChangesThatDoNotFit, AreSetAsideBesideTheDatabaseAndTold) {
    const QString runtimeFolder = path("run");
    std::unique_ptr<FullFolder> runtime;
    if (GetParam() == KeptIn::RuntimeFolder) {
        ASSERT_TRUE(QDir().mkpath(runtimeFolder));
        runtime = std::make_unique<FullFolder>(runtimeFolder, 4096);
        if (!runtime->active())
            GTEST_SKIP() << "no right to mount a file system here";
        qputenv("XDG_RUNTIME_DIR", runtimeFolder.toUtf8());
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        dataReadOnly = std::make_unique<ReadOnlyFolder>(dataFolder());
        ASSERT_TRUE(dataReadOnly->active());
    }
    const QString keptFolder = runtime ? runtimeFolder : dataFolder();
    answer = [](QMessageBox& box) { clickKeep(box); };
    ASSERT_NO_FATAL_FAILURE(startWithWebseite());
    commit();
    const QString hisCopy = path("HortalProjects Kopie.ht");
    ASSERT_TRUE(QFile::copy(databaseFile(), hisCopy));
    record("gedit", 10, 20);
    commit();
    const bool journalLeft = GetParam() == KeptIn::DataFolderBesideAJournal;
    if (journalLeft) {
        frmMainMenu::instance().move(40, 60);
        frmMainMenu::instance().SavePlace();
    }
    ASSERT_NO_FATAL_FAILURE(loseTheDisk());
    recordOnTheLostDisk();
    ASSERT_NO_FATAL_FAILURE(pressCtrlQ());
    ASSERT_EQ(questions.size(), 1);
    ASSERT_EQ(keptFiles(keptFolder).size(), 1);
    // Elsewhere a save of the window's place that the timer began in time leaves one too.
    const QString journal = databaseFile() + "-journal";
    if (journalLeft) {
        ASSERT_TRUE(QFileInfo::exists(journal)) << "the commit left no journal";
    }

    giveTheDiskBack();
    dataReadOnly.reset();
    ASSERT_TRUE(QFile::remove(databaseFile()));
    ASSERT_TRUE(QFile::copy(hisCopy, databaseFile()));
    now = QDateTime(now.date(), QTime(11, 0, 0));
    const int shownBefore = answers->count();
    start();
    ASSERT_TRUE(mdlMain::gActiveProjectsDB && mdlMain::gActiveProjectsDB->isConnected())
        << "the database did not open";
    const QStringList aside =
        QDir(databaseFolder()).entryList({"HortalProjects nicht gespeichert *.kvhtpending"});
    ASSERT_EQ(aside.size(), 1);
    const QString told = toldSince(shownBefore);
    const QRegularExpression when(
        QStringLiteral("Eine Datei mit Änderungen, aufbewahrt am \\d+\\. \\S+ \\d{4} (um|zwischen) "
                       "[^,]+ Uhr, wurde nicht in die Datenbank geschrieben\\."));
    EXPECT_TRUE(when.match(told).hasMatch()) << told.toStdString();
    // kate and vim are new, gedit's end came after the loss.
    EXPECT_TRUE(told.contains("Sie enthält 2 neue Buchungen und 1 geänderte Buchung (Projekt "
                              "„Webseite“)"))
        << told.toStdString();
    EXPECT_TRUE(told.contains("Sie gehört zu einem anderen Stand der Datenbank"))
        << told.toStdString();
    EXPECT_TRUE(told.contains(
        QStringLiteral("Die Datei liegt jetzt unter „%1“.").arg(databaseFolder() + aside[0])))
        << told.toStdString();
    EXPECT_TRUE(told.contains("Die Datenbank wurde ohne diese Änderungen geöffnet."))
        << told.toStdString();
    // The journal made for the lost file is never played into his copy.
    const QStringList journalAside =
        QDir(databaseFolder()).entryList({"HortalProjects Journal nicht übernommen *.ht-journal"});
    EXPECT_FALSE(QFileInfo::exists(journal));
    if (journalLeft) {
        EXPECT_EQ(journalAside.size(), 1);
        EXPECT_TRUE(told.contains(QStringLiteral("Das Journal liegt jetzt unter „%1“.")
                                      .arg(databaseFolder() + journalAside.value(0))))
            << told.toStdString();
    }
    EXPECT_EQ(mdlMain::gActiveProjectsDB->scalar("PRAGMA integrity_check").toString(), "ok");
    App::instance().quit();
    endRun();
    EXPECT_EQ(inFile(), QStringList()) << "his copy holds no booking";
    EXPECT_EQ(keptFiles(keptFolder), QStringList());

    const int shownAtTheSecondStart = answers->count();
    ASSERT_NO_FATAL_FAILURE(startAndQuitAgain());
    EXPECT_FALSE(toldSince(shownAtTheSecondStart).contains("aufbewahrt"));
    EXPECT_TRUE(QFileInfo::exists(databaseFolder() + aside[0]));
}

INSTANTIATE_TEST_SUITE_P(Start, KeptChangesThatDoNotFit,
                         ::testing::Values(KeptIn::DataFolder, KeptIn::RuntimeFolder,
                                           KeptIn::DataFolderBesideAJournal),
                         [](const ::testing::TestParamInfo<KeptIn>& info) {
                             return std::string(nameOf(info.param));
                         });

// Where nothing was put back, the journal left beside his database takes it back to the state the
// kept changes were made for, and they are written once; nothing is set aside or told.
TEST_F(QuitWhileChangesWait, AJournalLeftBesideHisOwnDatabaseLetsTheKeptChangesInOnce) {
    answer = [](QMessageBox& box) { clickKeep(box); };
    ASSERT_NO_FATAL_FAILURE(startRecording());
    frmMainMenu::instance().move(40, 60);
    frmMainMenu::instance().SavePlace();
    ASSERT_NO_FATAL_FAILURE(loseTheDisk());
    recordOnTheLostDisk();
    ASSERT_NO_FATAL_FAILURE(pressCtrlQ());
    ASSERT_TRUE(QFileInfo::exists(databaseFile() + "-journal"));
    EXPECT_EQ(inFile(), QStringList{"gedit 10:20:00 Uhr-"});

    giveTheDiskBack();
    const int shownBefore = answers->count();
    ASSERT_NO_FATAL_FAILURE(startAndQuitAgain());
    EXPECT_EQ(inFile(), all);
    EXPECT_EQ(keptFiles(dataFolder()), QStringList());
    EXPECT_EQ(QDir(databaseFolder()).entryList({"*nicht*"}), QStringList());
    EXPECT_FALSE(QFileInfo::exists(databaseFile() + "-journal"));
    QStringList told;
    for (int i = shownBefore; i < answers->count(); ++i)
        told << answers->shown()[i].texts;
    EXPECT_FALSE(told.join('\n').contains("Journal")) << told.join('\n').toStdString();
    EXPECT_FALSE(told.join('\n').contains("aufbewahrt")) << told.join('\n').toStdString();
}

// A copy of the very state the changes were kept for, written page by page anew (the safety
// copy, a database copied back and forth), takes them once, and nothing is told.
TEST_F(QuitWhileChangesWait, ACopyOfTheirStateWrittenAnewTakesTheKeptChangesOnce) {
    answer = [](QMessageBox& box) { clickKeep(box); };
    ASSERT_NO_FATAL_FAILURE(startRecording());
    const QString copy = path("HortalProjects Kopie.ht");
    fw::Database::copyFile(databaseFile(), copy, fw::Database::defaultKey(), 1000);
    ASSERT_NO_FATAL_FAILURE(loseTheDisk());
    recordOnTheLostDisk();
    ASSERT_NO_FATAL_FAILURE(pressCtrlQ());
    ASSERT_EQ(keptFiles(dataFolder()).size(), 1);
    giveTheDiskBack();
    ASSERT_TRUE(QFile::remove(databaseFile()));
    ASSERT_TRUE(QFile::copy(copy, databaseFile()));

    const int shownBefore = answers->count();
    ASSERT_NO_FATAL_FAILURE(startAndQuitAgain());
    EXPECT_EQ(inFile(), all);
    EXPECT_EQ(keptFiles(dataFolder()), QStringList());
    EXPECT_EQ(QDir(databaseFolder()).entryList({"*nicht gespeichert*"}), QStringList());
    EXPECT_FALSE(toldSince(shownBefore).contains("aufbewahrt"))
        << toldSince(shownBefore).toStdString();
}

// Two computers start on one database folder, each with a data folder of its own. The disk
// fails under the first, which keeps its changes; the second then changes the database. The
// first one's next start writes none of the changes into it, sets them aside and says what is
// true: another start changed the database since, it was neither replaced nor reset.
TEST_F(QuitWhileChangesWait, KeptChangesOfAStateAnotherStartWentOnFromAreToldSo) {
    ASSERT_NO_FATAL_FAILURE(keepAtTheQuit());
    const QByteArray ownData = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", path("anderer Rechner").toUtf8());
    now = QDateTime(now.date(), QTime(10, 45, 0));
    start();
    ASSERT_TRUE(mdlMain::gActiveProjectsDB && mdlMain::gActiveProjectsDB->isConnected());
    ASSERT_TRUE(CProjects().AddNewProject("Vom anderen Rechner"));
    mdlMain::gActiveProjectsDB->commit();
    App::instance().quit();
    endRun();
    qputenv("XDG_DATA_HOME", ownData);

    const int shownBefore = answers->count();
    start();
    ASSERT_TRUE(mdlMain::gActiveProjectsDB && mdlMain::gActiveProjectsDB->isConnected());
    EXPECT_TRUE(CProjects().IsProjectAvailable("Vom anderen Rechner"));
    App::instance().quit();
    endRun();
    const QString told = toldSince(shownBefore);
    EXPECT_TRUE(told.contains("Sie enthält 2 neue Buchungen und 1 geänderte Buchung (Projekt "
                              "„Webseite“)"))
        << told.toStdString();
    EXPECT_TRUE(told.contains("Sie gehört zu einem früheren Stand der Datenbank: Ein anderer Start "
                              "von KV-Horatally hat die Datenbank seitdem geändert."))
        << told.toStdString();
    EXPECT_FALSE(told.contains("ersetzt")) << told.toStdString();
    EXPECT_EQ(
        QDir(databaseFolder()).entryList({"HortalProjects nicht gespeichert *.kvhtpending"}).size(),
        1);
    EXPECT_EQ(keptFiles(dataFolder()), QStringList());
    EXPECT_FALSE(inFile().contains(all[1])) << inFile().join('\n').toStdString();
}

} // namespace
