/*
 * Runs the program against a simulated full disk and compares what the database file holds, what
 * the user is told and how the quit ends. The tests set the clock `now`, let a scripted probe name
 * the front program and call the recorder's timer actions directly, so no real time passes.
 * Results are read back from the file, not from the program's memory. The write fault set by
 * fw::SetWriteFault outlives a single call, so each test that sets it has to clear it again.
 */
#include "app/App.h"
#include "app/BookedInFile.h"
#include "app/ProgramRun.h"
#include "app/frmErrorWindow.h"
#include "backup/mdlKernelExtensionsDesktop_backup.h"
#include "db/CProjects.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/BufferedWrites.h"
#include "fw/ScriptedFrontProbe.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recording.h"
#include "recording/mdlMain_recordingstate.h"
#include "support/DialogAnswers.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>

namespace {

const QString kDiskFull = QStringLiteral(
    "Auf dem Laufwerk ist kein Platz mehr frei. Ihre Änderungen und die laufende Zeiterfassung "
    "bleiben erhalten, solange KV-Horatally läuft, und werden gespeichert, sobald wieder Platz "
    "frei ist.");

// The running program records while its disk fills up and is freed again: every booking and
// option reaches the file, the user hears of the full disk once, and the fatal error window
// never opens.
class DiskFullTest : public ProgramRun {
protected:
    // The answerer and the probe are in place before start(), so the start already meets both. The
    // closing commit gives the tests a file that holds the new project.
    void SetUp() override {
        ProgramRun::SetUp();
        answers = std::make_unique<DialogAnswers>([this](QDialog& dialog) {
            auto* box = qobject_cast<QMessageBox*>(&dialog);
            // A box with a single button is a plain message and is just confirmed; only one that
            // offers a choice counts as a question.
            if (!box || box->buttons().size() < 2) {
                DialogAnswers::pressDefault(dialog);
                return;
            }
            // The question at quit: the disk is freed after `freeAfter` questions.
            if (++questions > freeAfter)
                fw::SetWriteFault(fw::WriteFault::None);
            const QString wanted = letGo ? "Ohne Speichern beenden" : "Erneut speichern";
            for (QAbstractButton* button : box->buttons())
                if (button->text() == wanted)
                    button->click();
        });
        auto scripted = std::make_unique<fw::ScriptedFrontProbe>();
        // Ownership moves to FrontProbe on the next line; `probe` only borrows the object and must
        // not be used after TearDown replaces it.
        probe = scripted.get();
        fw::FrontProbe::setCurrent(std::move(scripted));
        start();
        CProjects projects;
        ASSERT_TRUE(projects.AddNewProject("Webseite"));
        projects.SetLogAll("Webseite", true);
        mdlMain::sgActiveProject = "Webseite";
        mdlMain::bgAutomaticTime = true;
        mdlMain::igStopAfterMinutes = 0;
        mdlKernelExtensionsDesktop::WaitForBackupDBs();
        commit();
    }
    void TearDown() override {
        // Cleared first, so that nothing written while the run is torn down meets the fault. The
        // probe goes last, once the base class has finished.
        fw::SetWriteFault(fw::WriteFault::None);
        ProgramRun::TearDown();
        fw::FrontProbe::setCurrent(nullptr);
    }

    static frmControlWindow& control() { return frmControlWindow::instance(); }
    // One poll of the recorder at h:m on the current date. A change of program ends the previous
    // booking at that time and opens the next one.
    void record(const QString& program, int h, int m) {
        now = QDateTime(now.date(), QTime(h, m, 0));
        probe->show(program);
        control().tiRecordCurrentProcess_Action();
    }
    void commit() {
        control().tiCommit_Action();
        QCoreApplication::processEvents();
    }
    // Counts dialogs, not occurrences: a dialog that shows the text counts once.
    int toldFull() const {
        int n = 0;
        for (const DialogAnswers::Shown& shown : answers->shown())
            n += shown.texts.join("\n").contains(kDiskFull) ? 1 : 0;
        return n;
    }

    // The bookings of "Webseite" in the file, as another program reads them.
    QStringList inFile() const { return bookedInFile(databaseFile(), QStringLiteral("Webseite")); }
    // Uses a connection of its own, so a value the program still holds back does not count as
    // stored. Empty if the file cannot be opened.
    QString optionInFile(const QString& name) const {
        fw::Database file;
        file.databaseFile = databaseFile();
        if (!file.connect())
            return {};
        return file.scalar("SELECT sString FROM T_SysDynOptions WHERE sOption = ?", {name})
            .toString();
    }

    fw::ScriptedFrontProbe* probe = nullptr;
    int questions = 0;
    int freeAfter = 0;
    bool letGo = false;
};

TEST_F(DiskFullTest, EverythingRecordedWhileTheDiskWasFullIsWrittenWhenThereIsRoomAgain) {
    const QByteArray oldCopy = [this] {
        QFile copy(databaseFolder() + "HortalProjects.backup");
        return copy.open(QIODevice::ReadOnly) ? copy.readAll() : QByteArray();
    }();
    record("gedit", 10, 20);
    record("xterm", 10, 21);
    commit();
    // The last booking has no end time because xterm is still in front.
    const QStringList before{"gedit 10:20:00 Uhr-10:21:00 Uhr", "xterm 10:21:00 Uhr-"};
    ASSERT_EQ(inFile(), before);

    fw::SetWriteFault(fw::WriteFault::DiskFull);
    record("kate", 10, 22);
    commit();
    mdlMain::SaveOption(0, "Notiz", "voll", "Null", "Null");
    // A backup is tried on the full disk as well and waited for, so the comparison below sees its
    // outcome: the earlier copy, unchanged.
    mdlKernelExtensionsDesktop::BackupDBs(true);
    mdlKernelExtensionsDesktop::WaitForBackupDBs();
    record("vim", 10, 24);
    commit();
    // Another commit on the still full disk must not repeat the message.
    commit();
    EXPECT_EQ(toldFull(), 1) << answers->allText().toStdString();
    EXPECT_FALSE(frmErrorWindow::exists());
    EXPECT_EQ(inFile(), before);
    QFile copy(databaseFolder() + "HortalProjects.backup");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), oldCopy);

    fw::SetWriteFault(fw::WriteFault::None);
    // A single commit catches up on everything: xterm gets its end, kate and vim appear, and the
    // option is stored.
    commit();
    EXPECT_EQ(inFile(),
              (QStringList{"gedit 10:20:00 Uhr-10:21:00 Uhr", "xterm 10:21:00 Uhr-10:22:00 Uhr",
                           "kate 10:22:00 Uhr-10:24:00 Uhr", "vim 10:24:00 Uhr-"}));
    EXPECT_EQ(optionInFile("Notiz"), "voll");

    // The quit ends the open vim booking at the clock's time, hence 10:30.
    now = QDateTime(now.date(), QTime(10, 30, 0));
    App::instance().quit();
    endRun();
    EXPECT_EQ(inFile().value(3), "vim 10:24:00 Uhr-10:30:00 Uhr");
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(toldFull(), 1);
}

TEST_F(DiskFullTest, TheQuitAsksUntilTheChangesAreWrittenOrLetGo) {
    for (const bool letThemGo : {false, true}) {
        SCOPED_TRACE(letThemGo);
        // The first round uses the run from SetUp; endRun() ended it, so the second starts anew
        // and sets the recording state again.
        if (!App::exists()) {
            start();
            mdlMain::sgActiveProject = "Webseite";
            mdlMain::bgAutomaticTime = true;
        }
        letGo = letThemGo;
        questions = 0;
        freeAfter = 1;
        now = QDateTime(now.date(), QTime(11, 0, 0));
        record(letThemGo ? "kate" : "gedit", 11, 0);
        commit();
        const QStringList before = inFile();
        fw::SetWriteFault(fw::WriteFault::DiskFull);
        record("xterm", 11, 5);
        now = QDateTime(now.date(), QTime(11, 10, 0));
        App::instance().quit();
        endRun();
        // When the changes are let go, the single question does not exceed `freeAfter`, so the
        // fault is still set here.
        fw::SetWriteFault(fw::WriteFault::None);
        if (letThemGo) {
            EXPECT_EQ(questions, 1);
            EXPECT_EQ(inFile(), before);
        } else {
            // Asked again while the disk stayed full, written once it was freed.
            EXPECT_EQ(questions, 2);
            // The last row of `before` is the open gedit booking; the comparison starts there and
            // skips older rows.
            EXPECT_EQ(inFile().mid(before.size() - 1),
                      (QStringList{"gedit 11:00:00 Uhr-11:05:00 Uhr",
                                   "xterm 11:05:00 Uhr-11:10:00 Uhr"}));
        }
        EXPECT_FALSE(frmErrorWindow::exists());
    }
}

} // namespace
