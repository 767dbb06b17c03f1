#include "db/LeftJournal.h"
#include "db/DatabaseLineage.h"
#include "fw/Database.h"
#include "fw/JournalState.h"
#include "support/FileBytes.h"
#include "support/ReadOnlyFolder.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

static void PrintTo(LeftJournal::Fit fit, std::ostream* out) {
    static const char* const names[] = {"None", "Belongs", "Foreign"};
    *out << names[int(fit)];
}

namespace {

using Fit = LeftJournal::Fit;

// A database with its lineage whose folder loses its write access while a change waits for its
// commit: the commit writes the file and fails at removing its journal, which stays beside it.
// Then the user may put another file in its place before the next start.
class LeftJournalTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        QDir().mkpath(folder());
        db.databaseFile = file();
        ASSERT_TRUE(db.createDatabaseFile());
        DatabaseLineage::create(db);
        db.execute("CREATE TABLE t (v INTEGER)");
        db.execute("CREATE INDEX t_v ON t (v)");
        db.commit();
    }

    QString folder() const { return path("Daten"); }
    QString file() const { return folder() + "/HortalProjects.ht"; }
    QString journal() const { return file() + "-journal"; }

    // A commit as the program counts it.
    void commitWith(int v) {
        db.execute("INSERT INTO t (v) VALUES (?)", {v});
        db.execute("UPDATE T_SysDatabaseLineage SET iCommits = iCommits + 1");
        db.commit();
    }
    void leaveAJournalWith(int v) {
        db.execute("INSERT INTO t (v) VALUES (?)", {v});
        db.execute("UPDATE T_SysDatabaseLineage SET iCommits = iCommits + 1");
        {
            ReadOnlyFolder noWrites(folder());
            ASSERT_TRUE(noWrites.active());
            db.commit();
            ASSERT_TRUE(db.keepsChangesInMemory());
            db.close();
        }
        ASSERT_TRUE(QFileInfo::exists(journal())) << "no journal was left";
    }
    // The file as a crash in the middle of the commit leaves it: of the commit's pages, only
    // those given (in the order SQLite writes them, the first) reached the file.
    QString cutShort(const QString& before, const QString& after, const QList<int>& pages) {
        const int size = fw::JournalState(file()).pageSize();
        QByteArray bytes = bytesOf(before);
        const QByteArray written = bytesOf(after);
        for (const int page : pages)
            bytes.replace(qint64(page - 1) * size, size,
                          written.mid(qint64(page - 1) * size, size));
        const QString cut = path("abgebrochen.ht");
        QFile f(cut);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size());
        return cut;
    }
    void putInPlace(const QString& copy) {
        ASSERT_TRUE(QFile::remove(file()));
        ASSERT_TRUE(QFile::copy(copy, file()));
    }
    // What the file holds once it opens, and whether it holds together.
    QList<int> opened() {
        fw::Database next;
        next.databaseFile = file();
        if (!next.connect())
            return {-1};
        QList<int> values;
        for (fw::RecordSet rs = next.select("SELECT v FROM t ORDER BY v"); !rs.eof(); rs.moveNext())
            values << rs.idxField(1).toInt();
        if (next.scalar("PRAGMA integrity_check").toString() != "ok")
            values << -2;
        return values;
    }

    fw::Database db;
};

TEST_F(LeftJournalTest, IsJudgedByWhatTheFileBesideItHolds) {
    for (int v = 1; v <= 3; ++v)
        commitWith(v);
    const QString older = path("älter.ht");
    fw::Database::copyFile(file(), older, db.encryptionKey, 0);
    commitWith(4);
    const QString same = path("gleich.ht");
    ASSERT_TRUE(QFile::copy(file(), same));
    const auto otherDatabase = [this](const QString& name, const QString& key) {
        fw::Database other;
        other.databaseFile = path(name);
        other.encryptionKey = key;
        EXPECT_TRUE(other.createDatabaseFile());
        DatabaseLineage::create(other);
        other.execute("CREATE TABLE t (v INTEGER)");
        other.execute("INSERT INTO t (v) VALUES (9)");
        other.commit();
        other.close();
        return other.databaseFile;
    };
    const QString other = otherDatabase("andere.ht", db.encryptionKey);
    const QString anotherUsers = otherDatabase("fremde.ht", "ein anderer Schlüssel");
    ASSERT_NO_FATAL_FAILURE(leaveAJournalWith(5));
    const QString left = path("Journal");
    ASSERT_TRUE(QFile::copy(journal(), left));
    const QString rolledBack = path("zurück.ht");
    ASSERT_TRUE(QFile::copy(file(), rolledBack));
    // The commit once more, in full, on a copy of the same file; cut short, its index page and
    // the first page reached the file, not the table's.
    const QString after = path("nach.ht");
    ASSERT_TRUE(QFile::copy(file(), after));
    db.databaseFile = after;
    ASSERT_TRUE(db.connect());
    commitWith(5);
    const int indexPage =
        db.scalar("SELECT rootpage FROM sqlite_master WHERE name = 't_v'").toInt();
    db.close();
    const QString indexWritten = cutShort(rolledBack, after, {1, indexPage});
    // The disk took part of the commit's first page and failed: the file does not read.
    const QString torn = path("zerrissen.ht");
    QByteArray tornBytes = bytesOf(after);
    tornBytes.replace(100, 2000, QByteArray(2000, '\x5a'));
    writeBytes(torn, tornBytes);

    const struct {
        const char* what;
        QString inPlace;
        Fit fit;
        QList<int> opens; // what the file holds once it opens; -2: it does not hold together
    } cases[] = {
        {"nothing put back: the file was rolled back", rolledBack, Fit::Belongs, {1, 2, 3, 4}},
        {"the commit cut short after its index pages", indexWritten, Fit::Belongs, {1, 2, 3, 4}},
        {"the commit's first page torn", torn, Fit::Belongs, {1, 2, 3, 4}},
        {"the commit written whole", after, Fit::Belongs, {1, 2, 3, 4}},
        {"a copy of the journal's own state", same, Fit::Belongs, {1, 2, 3, 4}},
        {"an older copy put back", older, Fit::Foreign, {1, 2, 3}},
        {"another database put in its place", other, Fit::Foreign, {9}},
        {"another user's database under another key", anotherUsers, Fit::Foreign, {-1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(putInPlace(c.inPlace));
        QFile::remove(journal());
        ASSERT_TRUE(QFile::copy(left, journal()));
        EXPECT_EQ(LeftJournal::judge(file()), c.fit);
        bool problem = true;
        const QString told = LeftJournal::settle(file(), problem);
        EXPECT_FALSE(problem);
        EXPECT_EQ(told.isEmpty(), c.fit == Fit::Belongs) << told.toStdString();
        // A journal that is not played leaves the file as it was put there.
        if (c.fit == Fit::Foreign) {
            EXPECT_EQ(bytesOf(file()), bytesOf(c.inPlace));
        }
        EXPECT_EQ(opened(), c.opens);
        for (const QString& aside :
             QDir(folder()).entryList({"HortalProjects Journal nicht übernommen *.ht-journal"})) {
            EXPECT_EQ(bytesOf(folder() + "/" + aside), bytesOf(left));
            QFile::remove(folder() + "/" + aside);
        }
    }
    QFile::remove(journal());
    EXPECT_EQ(LeftJournal::judge(file()), Fit::None);
}

// The commit reached the file whole, and only the journal's removal failed on a disk that then
// took no writes at all: the file goes on from the journal's state by one commit, and the journal
// rolls it back to the state that the changes kept for the next start were made for.
TEST_F(LeftJournalTest, BelongsToTheFileItsCommitWroteWhole) {
    commitWith(1);
    ASSERT_NO_FATAL_FAILURE(leaveAJournalWith(2));
    const QString left = path("Journal");
    ASSERT_TRUE(QFile::copy(journal(), left));
    db.databaseFile = file();
    ASSERT_TRUE(db.connect());
    commitWith(2);
    db.close();
    ASSERT_TRUE(QFile::copy(left, journal()));

    EXPECT_EQ(LeftJournal::judge(file()), Fit::Belongs);
    bool problem = true;
    EXPECT_EQ(LeftJournal::settle(file(), problem), QString());
    EXPECT_FALSE(problem);
    EXPECT_EQ(opened(), (QList<int>{1}));
}

// The user's older copy opens as he put it: the journal never reaches it, and it lies beside it
// under a dated name that the message gives.
TEST_F(LeftJournalTest, AForeignJournalIsSetAsideAndTheCopyOpensAsItWasPutBack) {
    commitWith(1);
    const QString older = path("älter.ht");
    ASSERT_TRUE(QFile::copy(file(), older));
    for (int v = 2; v <= 40; ++v)
        commitWith(v);
    ASSERT_NO_FATAL_FAILURE(leaveAJournalWith(41));
    const QByteArray journalBytes = [this] {
        QFile f(journal());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_NO_FATAL_FAILURE(putInPlace(older));

    bool problem = true;
    const QString told = LeftJournal::settle(file(), problem);
    EXPECT_FALSE(problem);
    const QStringList aside =
        QDir(folder()).entryList({"HortalProjects Journal nicht übernommen *.ht-journal"});
    ASSERT_EQ(aside.size(), 1);
    QFile kept(folder() + "/" + aside[0]);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), journalBytes);
    EXPECT_FALSE(QFileInfo::exists(journal()));
    EXPECT_TRUE(told.contains("Es gehört zu einem anderen Stand der Datenbank"))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("Das Journal liegt jetzt unter „%1“.")
                                  .arg(QDir::toNativeSeparators(folder() + "/" + aside[0]))))
        << told.toStdString();
    EXPECT_EQ(opened(), (QList<int>{1}));
}

} // namespace
