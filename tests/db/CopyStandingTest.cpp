#include "db/CProjects.h"
#include "db/DatabaseLineage.h"
#include "db/DatabaseStanding.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/CommitHook.h"
#include "fw/Database.h"
#include "support/DialogAnswers.h"
#include "support/TempHome.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

// How a failure names a standing.
static void PrintTo(DatabaseStanding::Kind kind, std::ostream* out) {
    static const char* const names[] = {"None",           "Unreadable",    "Same",  "Newer",
                                        "Older",          "OlderUnbooked", "Apart", "Other",
                                        "EarlierVersion", "Unknown"};
    *out << names[int(kind)];
}

namespace {

using Kind = DatabaseStanding::Kind;

// Copies of one database in several folders, made and used as starts, a move and a user's
// copying make and use them, judged by what they hold.
class CopyStanding : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        // The program counts its commits so.
        fw::setBeforeCommit(DatabaseLineage::noteCommit);
    }
    void TearDown() override {
        fw::setBeforeCommit({});
        mdlMain::gActiveProjectsDB.reset();
        mdlMain::ReleaseDatabaseFolder();
        TempHome::TearDown();
    }

    // A start in the folder, which "KVDB.ini" names, a project added and the quit's commit.
    void workIn(const QString& folder) {
        QDir().mkpath(folder);
        ASSERT_EQ(mdlMain::WriteDatabaseFolderFile(folder), QString());
        ASSERT_TRUE(mdlMain::SetActualProjectsDB()) << answers.allText().toStdString();
        ASSERT_TRUE(CProjects().AddNewProject(QStringLiteral("Projekt %1").arg(++m_projects)));
        mdlMain::gActiveProjectsDB->commit();
        mdlMain::RememberDatabaseStand();
        mdlMain::gActiveProjectsDB.reset();
        mdlMain::ReleaseDatabaseFolder();
    }
    // A start in the folder that changes nothing but the option, and the quit's commit.
    void startAndQuit(const QString& folder, const QString& option) {
        ASSERT_EQ(mdlMain::WriteDatabaseFolderFile(folder), QString());
        ASSERT_TRUE(mdlMain::SetActualProjectsDB()) << answers.allText().toStdString();
        mdlMain::SaveOption(0, option, "Null", "120", "Null");
        mdlMain::gActiveProjectsDB->commit();
        mdlMain::RememberDatabaseStand();
        mdlMain::gActiveProjectsDB.reset();
        mdlMain::ReleaseDatabaseFolder();
    }
    // The database file copied as it lies, as a move or a user copies it, with the copy's time.
    void copy(const QString& from, const QString& to, const QDateTime& time = {}) {
        QDir().mkpath(to);
        QFile::remove(to + "HortalProjects.ht");
        ASSERT_TRUE(QFile::copy(from + "HortalProjects.ht", to + "HortalProjects.ht"));
        if (!time.isValid())
            return;
        QFile file(to + "HortalProjects.ht");
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    }
    // How the database in folder stands to the one in own.
    static Kind standing(const QString& folder, const QString& own) {
        const std::optional<DatabaseLineage> ownLineage =
            DatabaseLineage::inFile(own + "HortalProjects.ht");
        return ownLineage ? DatabaseStanding::of(folder, own, *ownLineage).kind()
                          : Kind::Unreadable;
    }

    const QString a = path("A/");
    const QString b = path("B/");
    DialogAnswers answers;

private:
    int m_projects = 0;
};

// The move leaves a copy in A and the work goes on in B: A's copy is older, also where it was
// copied elsewhere without its times, and B the newer; a copy made of B now is the same. Once
// work went on in A too, each went on apart from the other.
TEST_F(CopyStanding, ACopyLeftBehindIsOlderWhateverItsFileTime) {
    workIn(a);
    copy(a, b);
    workIn(b);
    copy(a, path("zurückkopiert/"), QDateTime::currentDateTime().addDays(1));
    copy(b, path("Kopie von B/"));
    EXPECT_EQ(standing(a, b), Kind::Older);
    EXPECT_EQ(standing(path("zurückkopiert/"), b), Kind::Older);
    EXPECT_EQ(standing(b, a), Kind::Newer);
    EXPECT_EQ(standing(path("Kopie von B/"), b), Kind::Same);

    workIn(a);
    EXPECT_EQ(standing(a, b), Kind::Apart);
    EXPECT_EQ(standing(b, a), Kind::Apart);
}

// An older copy put back into the folder goes on in a line of its own: a copy of the state it
// replaced is no older and no newer than what follows from it.
TEST_F(CopyStanding, ACopyPutBackGoesOnApartFromTheStateItReplaced) {
    workIn(a);
    copy(a, path("alt/"));
    workIn(a);
    copy(a, path("neu/"));
    copy(path("alt/"), a);
    workIn(a);
    EXPECT_EQ(standing(path("neu/"), a), Kind::Apart);
    EXPECT_EQ(standing(path("alt/"), a), Kind::Older);
}

// A database made by another start is another database; one that an earlier version wrote
// keeps nothing to tell it by, opens, and is given an identity of its own at that start.
TEST_F(CopyStanding, AnotherDatabaseAndOneOfAnEarlierVersion) {
    workIn(a);
    workIn(b);
    EXPECT_EQ(standing(b, a), Kind::Other);

    const QString earlier = path("früher/");
    copy(a, earlier);
    {
        fw::Database db;
        db.databaseFile = earlier + "HortalProjects.ht";
        ASSERT_TRUE(db.connect());
        db.execute("DROP TABLE T_SysDatabaseLineage");
        db.execute("DROP TABLE T_SysDatabaseLines");
        db.commit();
    }
    EXPECT_EQ(standing(earlier, a), Kind::EarlierVersion);
    workIn(earlier);
    EXPECT_EQ(standing(earlier, a), Kind::Other);
    EXPECT_EQ(standing(path("leer/"), a), Kind::None);
}

// A copy from before a start and a quit is older; where they changed only a setting of the
// program (a window's place) it lacks none of the user's data. The moment a running booking is
// known to have run until counts as his: a crash books time up to it.
TEST_F(CopyStanding, ACopyThatLacksOnlyWhatTheProgramKeepsForItself) {
    const struct {
        const char* option;
        Kind copy;
    } cases[] = {
        {"frmMainWindowTop", Kind::OlderUnbooked},
        {"LastRunningMoment", Kind::Older},
        {"CountersWithoutNumber", Kind::Older},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.option);
        const QString folder = path(QStringLiteral("%1/").arg(each.option));
        const QString copied = path(QStringLiteral("Kopie %1/").arg(each.option));
        workIn(folder);
        copy(folder, copied);
        startAndQuit(folder, each.option);
        EXPECT_EQ(standing(copied, folder), each.copy);
        workIn(folder);
        EXPECT_EQ(standing(copied, folder), Kind::Older);
    }
}

// What an earlier version kept, in the last good start's file or in its database, names no
// commit that changed the user's data: any of its commits may have, and a copy older than it
// lacks what was booked.
TEST_F(CopyStanding, WhatAnEarlierVersionKeptCountsEveryCommitAsData) {
    const DatabaseLineage earlier = DatabaseLineage::fromText(
        {"Datenbank 6f1c", "Stand 7 2026-03-09T10:15:00.000Z", "Linie 1 a1"});
    EXPECT_EQ(earlier.dataCommit, 7);
    DatabaseLineage older = earlier;
    older.commits = 5;
    EXPECT_EQ(DatabaseStanding::judge(older, earlier), Kind::Older);
    DatabaseLineage now = earlier;
    now.dataCommit = 4;
    EXPECT_EQ(DatabaseLineage::fromText(now.toText()).dataCommit, 4);
    EXPECT_EQ(DatabaseStanding::judge(older, now), Kind::OlderUnbooked);

    workIn(a);
    copy(a, path("Kopie/"));
    {
        fw::Database db;
        db.databaseFile = a + "HortalProjects.ht";
        ASSERT_TRUE(db.connect());
        db.execute("CREATE TABLE Stand AS SELECT sIdentity, iCommits, sLastCommit FROM "
                   "T_SysDatabaseLineage");
        db.execute("DROP TABLE T_SysDatabaseLineage");
        db.execute("ALTER TABLE Stand RENAME TO T_SysDatabaseLineage");
        db.commit();
    }
    EXPECT_EQ(standing(path("Kopie/"), a), Kind::Same);
    startAndQuit(a, "frmMainWindowTop");
    EXPECT_EQ(standing(path("Kopie/"), a), Kind::Older);
}

} // namespace
