#include "db/DatabaseMove.h"
#include "db/mdlMain_database.h"
#include "fw/Folders.h"
#include "support/FileBytes.h"
#include "support/FolderChecksums.h"
#include "support/FolderHolder.h"
#include "support/FreshDatabase.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using RunningProgram = FreshDatabase;

// From its start to its quit the program holds its database folder: another program may work
// there too, but no move can have it to itself.
TEST_F(RunningProgram, HoldsItsFolderSharedUntilItsQuit) {
    const QString folder = mdlMain::sgDatabasePath;
    EXPECT_FALSE(FolderHolder::anotherCouldLock(folder, "--exclusive"));
    EXPECT_TRUE(FolderHolder::anotherCouldLock(folder, "--shared"));
    mdlMain::ReleaseDatabaseFolder();
    EXPECT_TRUE(FolderHolder::anotherCouldLock(folder, "--exclusive"));
}

// The quit's move into the folder of another program that runs there: the mover's database and
// the folder the other program works in, as plain files.
class MoveIntoAHeldFolder : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        writeBytes(ours + "HortalProjects.ht", "unsere Datenbank");
        writeBytes(ours + "Reports/Rechnung.krpt", "unsere Rechnung");
        writeBytes(his + "Reports/Eigener Bericht.krpt", "sein Bericht");
        hisBefore = filesIn(his);
    }
    void TearDown() override {
        DatabaseMove::setInterruption({});
        DatabaseMove::takeReports();
        DatabaseMove::takeNoteReports({});
        TempHome::TearDown();
    }
    bool moveAtQuit() {
        DatabaseMove::noteMove(ours, his, "m1");
        const bool moved = DatabaseMove::run(ours, his, "m1");
        if (moved)
            DatabaseMove::dropNote(ours);
        return moved;
    }
    // The mover's next start, which stays in his own folder and opens its database there; what
    // it tells.
    QString moversStart() {
        DatabaseMove::settleNotedMove();
        DatabaseMove::settleFolder(ours);
        return (DatabaseMove::takeReports() + DatabaseMove::takeNoteReports(ours)).join('\n');
    }

    const QString ours = path("unser/");
    const QString his = path("sein/");
    std::string hisBefore;
};

// Nothing goes into the folder while the other program holds it, and the next start says why;
// once that program has ended, the same move goes through.
TEST_F(MoveIntoAHeldFolder, MovesNothingAndTheNextStartSaysWhy) {
    {
        const FolderHolder other(his);
        ASSERT_TRUE(other.holds());
        EXPECT_FALSE(moveAtQuit());
        EXPECT_EQ(filesIn(his), hisBefore);
        EXPECT_EQ(moversStart(), "Die Datenbank wurde beim letzten Beenden nicht verschoben: der "
                                 "Ordner „" +
                                     his +
                                     "“ wird von einem laufenden KV-Horatally benutzt. "
                                     "KV-Horatally arbeitet weiter mit der Datenbank im Ordner „" +
                                     ours + "“; dort ist nichts verloren gegangen.");
        EXPECT_EQ(moversStart(), QString()) << "told once";
    }
    EXPECT_TRUE(moveAtQuit());
    EXPECT_EQ(QFile(his + "HortalProjects.ht").size(), QFile(ours + "HortalProjects.ht").size());
}

// A move killed in the middle leaves its plan in his folder. While another program holds the
// folder, no start settles it, his or the mover's, and both say why; the first start after that
// program's end takes the move back.
TEST_F(MoveIntoAHeldFolder, APlanLeftThereWaitsUntilNoOtherProgramHoldsTheFolder) {
    DatabaseMove::setInterruption(
        [](int step) { return step == 3 ? DatabaseMove::Stop::Kill : DatabaseMove::Stop::Go; });
    ASSERT_FALSE(moveAtQuit());
    DatabaseMove::setInterruption({});
    ASSERT_FALSE(moveLeftovers(his).isEmpty());
    const std::string left = filesIn(his);
    {
        const FolderHolder other(his);
        ASSERT_TRUE(other.holds());
        DatabaseMove::settleFolder(his);
        EXPECT_EQ(DatabaseMove::takeReports().join('\n'),
                  "Im Ordner „" + his +
                      "“ liegt ein unterbrochenes Verschieben einer Datenbank. Es bleibt, wie es "
                      "ist, solange der Ordner von einem anderen laufenden KV-Horatally benutzt "
                      "wird; KV-Horatally versucht es beim nächsten Start erneut.");
        EXPECT_TRUE(moversStart().contains("wird noch nicht geklärt: der Ordner „" + his +
                                           "“ wird von einem laufenden KV-Horatally benutzt."));
        EXPECT_EQ(filesIn(his), left);
    }
    EXPECT_TRUE(moversStart().contains("Was das Verschieben im Ordner „" + his +
                                       "“ schon angelegt hatte, ist wieder entfernt"));
    EXPECT_EQ(filesIn(his), hisBefore);
    EXPECT_EQ(moveLeftovers(his), QStringList());
}

} // namespace
