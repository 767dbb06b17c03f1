#include "start/StartSupport.h"
#include "support/FileBytes.h"
#include "support/FolderChecksums.h"

#include <QDir>
#include <QFile>

namespace {

// The program on its desktop: his database moved from the default folder into "B" (the move
// copies the files byte for byte and leaves them in the default folder), where it ran once more;
// then the database in B and its safety copy were damaged on the disk.
class OlderCopyLeftByAMove : public RealProgram {
protected:
    void SetUp() override {
        RealProgram::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAndQuit());
        ASSERT_TRUE(QDir().mkpath(moved));
        for (const char* name : {"HortalProjects.ht", "HortalProjects.backup"})
            ASSERT_TRUE(QFile::copy(databaseFolder() + name, moved + name));
        writeBytes(ini(), moved.toUtf8() + '\n');
        {
            ProgramRun inB(home(), desktop.display());
            ASSERT_TRUE(startToMainWindow(inB)) << inB.output().toStdString();
            quit(inB);
        }
        for (const char* name : {"HortalProjects.ht", "HortalProjects.backup"})
            writeBytes(moved + name, QByteArray(16384, '\x5a'));
        copyLeft = filesIn(databaseFolder());
    }

    QString ini() const { return home() + QStringLiteral("/.config/KV-Horatally/KVDB.ini"); }

    const QString moved = home() + QStringLiteral("/B/");
    std::string copyLeft;
};

// The start says that the database in B does not open and names the default folder's as the
// older copy that lacks what was booked since; Return ends the program without opening it or
// writing anything. "Standardordner", chosen knowing that, opens it.
TEST_F(OlderCopyLeftByAMove, IsNamedAsOlderAndReturnDoesNotOpenIt) {
    {
        ProgramRun run(home(), desktop.display());
        ASSERT_TRUE(run.start());
        const QString message = desktop.waitForWindow(run.pid(), kTitle, 60000, kDialog);
        ASSERT_FALSE(message.isEmpty()) << run.output().toStdString();
        EXPECT_TRUE(run.output().contains(QStringLiteral("„Standardordner“ öffnet die Datenbank im "
                                                         "Ordner „") +
                                          databaseFolder() +
                                          QStringLiteral("“, auch bei den nächsten Starts. Sie "
                                                         "ist eine ältere Kopie Ihrer Datenbank")))
            << run.output().toStdString();
        desktop.pressUntilGone(message, {"Return"}, 20000);
        EXPECT_TRUE(run.waitForEnd(20000)) << run.output().toStdString();
        EXPECT_FALSE(run.crashed());
    }
    EXPECT_EQ(filesIn(databaseFolder()), copyLeft);
    EXPECT_EQ(bytesOf(ini()), moved.toUtf8() + '\n');

    ProgramRun run(home(), desktop.display());
    ASSERT_TRUE(run.start());
    const QString message = desktop.waitForWindow(run.pid(), kTitle, 60000, kDialog);
    ASSERT_FALSE(message.isEmpty()) << run.output().toStdString();
    desktop.pressUntilGone(message, {"s"}, 20000);
    ASSERT_TRUE(mainWindowShows(run, 90000, true)) << run.output().toStdString();
    quit(run);
    EXPECT_EQ(bytesOf(ini()), databaseFolder().toUtf8() + '\n');
}

// The program on its desktop: his database lay in the default folder, where it ran and quit;
// then the folder was emptied, as a drive's mount point shows while the drive is away.
class LostDatabaseFolder : public RealProgram {
protected:
    void SetUp() override {
        RealProgram::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAndQuit());
        ASSERT_TRUE(QDir().rename(databaseFolder(), away));
        ASSERT_TRUE(QDir().mkpath(databaseFolder()));
    }
    // His folders and the program's two files that name them (not its log).
    std::string everything() const {
        const QString settings = home() + QStringLiteral("/.config/KV-Horatally/");
        return filesIn(databaseFolder()) + filesIn(away) +
               bytesOf(settings + "KVDB.ini").toStdString() +
               bytesOf(settings + "KVDB-zuletzt.ini").toStdString();
    }

    const QString away = home() + QStringLiteral("/Laufwerk weg");
};

// Escape, the window manager's close and Return each end the start at the question and write
// nothing; once the drive is back, the program opens his database as before.
TEST_F(LostDatabaseFolder, EscapeTheCloseBoxAndReturnEndWithoutWriting) {
    const std::string before = everything();
    for (const char* key : {"Escape", "alt+F4", "Return"}) {
        SCOPED_TRACE(key);
        ProgramRun run(home(), desktop.display());
        ASSERT_TRUE(run.start());
        const QString message = desktop.waitForWindow(run.pid(), kTitle, 60000, kDialog);
        ASSERT_FALSE(message.isEmpty()) << run.output().toStdString();
        EXPECT_TRUE(run.output().contains("fehlt Ihre Datenbank „" + databaseFile() + "“"))
            << run.output().toStdString();
        desktop.pressUntilGone(message, {key}, 20000);
        EXPECT_TRUE(run.waitForEnd(20000)) << run.output().toStdString();
        EXPECT_FALSE(run.crashed());
        EXPECT_EQ(everything(), before);
    }
    ASSERT_TRUE(QDir().rmdir(databaseFolder()));
    ASSERT_TRUE(QDir().rename(away, databaseFolder()));
    ProgramRun run(home(), desktop.display());
    ASSERT_TRUE(startToMainWindow(run)) << run.output().toStdString();
    EXPECT_FALSE(run.output().contains("fehlt Ihre Datenbank")) << run.output().toStdString();
    quit(run);
}

} // namespace
