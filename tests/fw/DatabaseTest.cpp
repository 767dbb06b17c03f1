#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/Row.h"
#include "fw/Savepoint.h"
#include "fw/StatementCache.h"
#include "support/TempHome.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <atomic>
#include <sqlcipher/sqlite3.h>
#include <thread>
#include <vector>

namespace {

class DatabaseTest : public TempHome {
protected:
    QString file() const { return path(QStringLiteral("test.ht")); }
};

// How many prepared statements the connection holds.
int preparedStatements(const fw::Database& db) {
    int count = 0;
    for (sqlite3_stmt* s = sqlite3_next_stmt(db.handle(), nullptr); s;
         s = sqlite3_next_stmt(db.handle(), s))
        ++count;
    return count;
}

TEST_F(DatabaseTest, CreatedFileIsEncryptedAndReopensWithTheKey) {
    {
        fw::Database db;
        db.databaseFile = file();
        ASSERT_TRUE(db.createDatabaseFile());
        db.execute("CREATE TABLE T_SysTest (TKey Integer Primary Key DESC, sText VarChar)");
        db.execute("INSERT INTO T_SysTest (TKey, sText) VALUES (?, ?)", {1, "it's \"quoted\""});
        db.commit();
    }
    QFile raw(file());
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    EXPECT_FALSE(raw.read(16).startsWith("SQLite format 3"));

    fw::Database db;
    db.databaseFile = file();
    ASSERT_TRUE(db.connect());
    fw::RecordSet rs = db.select("SELECT * FROM T_SysTest WHERE TKey = ?", {1});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.text("sText"), QStringLiteral("it's \"quoted\""));
    EXPECT_EQ(rs.integer("tkey"), 1);
}

TEST_F(DatabaseTest, WrongKeyOrForeignFileDoesNotConnect) {
    {
        fw::Database db;
        db.databaseFile = file();
        ASSERT_TRUE(db.createDatabaseFile());
    }
    fw::Database wrong;
    wrong.databaseFile = file();
    wrong.encryptionKey = QStringLiteral("XXXXXX0000!XX0000");
    EXPECT_FALSE(wrong.connect());
    EXPECT_FALSE(wrong.isConnected());

    QFile text(path(QStringLiteral("plain.ht")));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("this is no database at all, just some text that is long enough\n");
    text.close();
    fw::Database foreign;
    foreign.databaseFile = text.fileName();
    EXPECT_FALSE(foreign.connect());
}

TEST_F(DatabaseTest, UncommittedChangesAreLostAtCloseAndVacuumWorks) {
    fw::Database db;
    db.databaseFile = file();
    ASSERT_TRUE(db.createDatabaseFile());
    db.execute("CREATE TABLE T (a Integer)");
    db.commit();
    db.execute("INSERT INTO T (a) VALUES (?)", {7});
    db.execute("VACUUM;"); // commits what is open, then compacts
    db.execute("INSERT INTO T (a) VALUES (?)", {8});
    db.close();
    ASSERT_TRUE(db.connect());
    EXPECT_EQ(db.scalar("SELECT count(*) FROM T").toInt(), 1);
}

// A file as earlier versions wrote it: pages of 1 KB, with an empty table T (a, b).
void writeOlderFile(const QString& file) {
    sqlite3* db = nullptr;
    const QByteArray path = file.toUtf8();
    const QByteArray key = fw::Database::defaultKey().toUtf8();
    ASSERT_EQ(
        sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
        SQLITE_OK);
    EXPECT_EQ(sqlite3_key(db, key.constData(), int(key.size())), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db,
                           "PRAGMA cipher_page_size = 1024; CREATE TABLE T (a Integer, b "
                           "VarChar);",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close_v2(db);
}

// The two forms of a file: new ones and those written by earlier versions.
struct FileForm {
    const char* name;
    bool older;
    int pageSize;
};
const FileForm kForms[] = {{"new", false, 4096}, {"older", true, 1024}};

void create(fw::Database& db, const FileForm& form) {
    if (form.older)
        writeOlderFile(db.databaseFile);
    ASSERT_TRUE(form.older ? db.connect() : db.createDatabaseFile());
    if (!form.older)
        db.execute("CREATE TABLE T (a Integer, b VarChar)");
}

// Either form opens, keeps its page size when written, is copied in it and seen as a database.
TEST_F(DatabaseTest, FilesOfEitherPageSizeOpenAndCopy) {
    for (const FileForm& form : kForms) {
        SCOPED_TRACE(form.name);
        const QString name = path(QLatin1String(form.name) + QStringLiteral(".ht"));
        fw::Database db;
        db.databaseFile = name;
        create(db, form);
        for (int i = 0; i < 500; ++i)
            db.execute("INSERT INTO T VALUES (?, ?)", {i, QString(100, QLatin1Char('x'))});
        db.commit();
        db.close();
        ASSERT_TRUE(db.connect());
        EXPECT_EQ(db.scalar("SELECT count(*) FROM T").toInt(), 500);
        EXPECT_EQ(db.scalar("PRAGMA page_size").toInt(), form.pageSize);

        const QString copy = name + QStringLiteral(".copy");
        fw::Database::copyFile(name, copy, fw::Database::defaultKey(), 1000);
        EXPECT_EQ(fw::Database::inspectFile(copy, fw::Database::defaultKey(), 1000),
                  fw::Database::FileState::Tables);
        fw::Database copied;
        copied.databaseFile = copy;
        ASSERT_TRUE(copied.connect());
        EXPECT_EQ(copied.scalar("SELECT count(*) FROM T").toInt(), 500);
        EXPECT_EQ(copied.scalar("PRAGMA page_size").toInt(), form.pageSize);
    }
}

// A change far larger than the files' write buffers, in a file that keeps few pages in memory, so
// the change reaches the database file before its commit. Whenever that happens the journal on
// disk must already hold every page it replaces: a copy of both taken then opens, in either form
// of file, as the state before the change. An older file whose size is a multiple of 4 KB could
// have either page size; its journal must not be rolled back under the larger one. A savepoint
// undone within the change reads the journal back.
TEST_F(DatabaseTest, AChangeWrittenEarlyLeavesAJournalThatUndoesIt) {
    const QString before(300, QLatin1Char('x'));
    const QString after(300, QLatin1Char('y'));
    const struct {
        const FileForm& form;
        int rows;
        bool sizeOf4K; // the file's size at the copy is a multiple of 4 KB
    } cases[] = {{kForms[0], 3000, true}, {kForms[1], 3000, false}, {kForms[1], 3001, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1, %2 rows")
                         .arg(QLatin1String(c.form.name))
                         .arg(c.rows)
                         .toStdString());
        fw::Database db;
        db.databaseFile =
            path(QStringLiteral("%1-%2.ht").arg(QLatin1String(c.form.name)).arg(c.rows));
        create(db, c.form);
        for (int i = 0; i < c.rows; ++i)
            db.execute("INSERT INTO T VALUES (?, ?)", {i, before});
        db.commit();
        db.execute("PRAGMA cache_size = 20");
        db.execute("UPDATE T SET b = ?", {after});
        {
            fw::Savepoint undone(db);
            db.execute("DELETE FROM T WHERE a % 3 = 0");
        }
        EXPECT_EQ(db.scalar("SELECT count(*) FROM T WHERE b = ?", {after}).toInt(), c.rows);
        const QString copy = db.databaseFile + QStringLiteral(".left");
        const QString journal = QStringLiteral("-journal");
        ASSERT_TRUE(QFile::exists(db.databaseFile + journal));
        ASSERT_TRUE(QFile::copy(db.databaseFile, copy));
        ASSERT_TRUE(QFile::copy(db.databaseFile + journal, copy + journal));
        ASSERT_EQ(QFileInfo(copy).size() % 4096 == 0, c.sizeOf4K)
            << "the case no longer meets its size";
        db.rollback();
        EXPECT_EQ(db.scalar("SELECT count(*) FROM T WHERE b = ?", {before}).toInt(), c.rows);

        fw::Database left;
        left.databaseFile = copy;
        ASSERT_TRUE(left.connect());
        EXPECT_EQ(left.scalar("SELECT count(*) FROM T WHERE b = ?", {before}).toInt(), c.rows);
        EXPECT_EQ(left.scalar("PRAGMA integrity_check").toString(), "ok");
        EXPECT_EQ(left.scalar("PRAGMA page_size").toInt(), c.form.pageSize);
    }
}

// A file of rows of about one page each.
void fillPages(fw::Database& db, int rows) {
    db.execute("CREATE TABLE T (a Integer, b Blob)");
    db.execute("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
               "INSERT INTO T SELECT i, randomblob(3000) FROM n",
               {rows - 1});
    db.commit();
}

// The file is compacted only when at least a tenth of its pages are free; then none stays free.
TEST_F(DatabaseTest, CompactsOnlyWhereATenthOfThePagesIsFree) {
    const struct {
        int deleted; // of 1,000 rows of a page each
        bool compacts;
    } cases[] = {{0, false}, {50, false}, {90, false}, {110, true}, {500, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deleted);
        fw::Database db;
        db.databaseFile = path(QStringLiteral("compact-%1.ht").arg(c.deleted));
        ASSERT_TRUE(db.createDatabaseFile());
        fillPages(db, 1000);
        db.execute("DELETE FROM T WHERE a < ?", {c.deleted});
        db.commit();
        const int free = db.scalar("PRAGMA freelist_count").toInt();
        EXPECT_EQ(db.compactWhenWorthIt(), c.compacts);
        EXPECT_EQ(db.scalar("PRAGMA freelist_count").toInt(), c.compacts ? 0 : free);
        EXPECT_EQ(db.scalar("SELECT count(*) FROM T").toInt(), 1000 - c.deleted);
        // The connection goes on in a transaction of its own.
        db.execute("INSERT INTO T VALUES (-1, 'x')");
        db.rollback();
        EXPECT_EQ(db.scalar("SELECT count(*) FROM T").toInt(), 1000 - c.deleted);
    }
}

// The copy takes the original step by step: a commit of another connection during the copy goes
// through while the copy is still at work, and the copy, begun anew after it, holds the state
// after that commit, whole.
TEST_F(DatabaseTest, ACommitDuringACopyGoesThroughAndTheCopyHoldsItsState) {
    fw::Database db;
    db.databaseFile = file();
    ASSERT_TRUE(db.createDatabaseFile());
    fillPages(db, 5000);
    db.setBusyTimeout(30000);
    const QString copy = path(QStringLiteral("copy.ht"));
    std::atomic<bool> copying = true;
    std::thread copier([&] {
        fw::Database::copyFile(file(), copy, fw::Database::defaultKey(), 30000);
        copying = false;
    });
    // The copy has begun once it has written to its file.
    while (copying && QFileInfo(copy).size() == 0 && !QFileInfo::exists(copy + "-journal"))
        QThread::yieldCurrentThread();
    db.execute("INSERT INTO T VALUES (-1, 'nach dem Beginn der Kopie')");
    db.commit();
    const bool committedDuringTheCopy = copying;
    copier.join();
    EXPECT_TRUE(committedDuringTheCopy);

    fw::Database copied;
    copied.databaseFile = copy;
    ASSERT_TRUE(copied.connect());
    EXPECT_EQ(copied.scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(copied.scalar("SELECT count(*) FROM T").toInt(), 5001);
    EXPECT_EQ(copied.scalar("SELECT b FROM T WHERE a = -1").toString(),
              "nach dem Beginn der Kopie");
}

TEST_F(DatabaseTest, RefusedStatementThrowsWithSqliteMessage) {
    fw::Database db;
    db.databaseFile = file();
    ASSERT_TRUE(db.createDatabaseFile());
    try {
        db.execute("INSERT INTO Missing VALUES (1)");
        FAIL() << "no error";
    } catch (const fw::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("no such table")) << e.message().toStdString();
    }
}

// The statement contract: one statement per text, exactly as many values as it has parameters,
// bytes as a blob. A break of it throws instead of running part of the text.
TEST_F(DatabaseTest, TheStatementContractIsStrict) {
    fw::Database db;
    db.databaseFile = file();
    ASSERT_TRUE(db.createDatabaseFile());
    db.execute("CREATE TABLE T (a Integer, b Blob);  -- trailing comment and semicolon");

    EXPECT_THROW(db.execute("INSERT INTO T (a) VALUES (1); INSERT INTO T (a) VALUES (2)"),
                 fw::DatabaseError);
    EXPECT_THROW(db.execute("INSERT INTO T (a) VALUES (?)", {1, 2}), fw::DatabaseError);
    EXPECT_THROW(db.execute("INSERT INTO T (a, b) VALUES (?, ?)", {1}), fw::DatabaseError);
    EXPECT_THROW(db.execute("INSERT INTO T (a) VALUES (1)", {1}), fw::DatabaseError);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM T").toInt(), 0) << "nothing of a refused text ran";

    const QByteArray bytes("\0\x01\xff"
                           "bin",
                           6);
    db.execute("INSERT INTO T (a, b) VALUES (?, ?)", {3, bytes});
    EXPECT_EQ(db.scalar("SELECT typeof(b) FROM T").toString(), "blob");
    EXPECT_EQ(db.scalar("SELECT b FROM T").toByteArray(), bytes);
}

TEST_F(DatabaseTest, ASavepointKeepsOnReleaseAndUndoesOtherwise) {
    fw::Database db;
    db.databaseFile = file();
    ASSERT_TRUE(db.createDatabaseFile());
    db.execute("CREATE TABLE T (a Integer)");
    db.execute("CREATE TRIGGER refuse BEFORE INSERT ON T WHEN NEW.a = 99 BEGIN "
               "SELECT RAISE(ABORT, 'refused'); END");
    {
        fw::Savepoint kept(db);
        db.execute("INSERT INTO T (a) VALUES (1)");
        kept.release();
    }
    try {
        fw::Savepoint refused(db);
        db.execute("INSERT INTO T (a) VALUES (2)");
        db.execute("INSERT INTO T (a) VALUES (99)");
        refused.release();
    } catch (const fw::DatabaseError&) {
    }
    {
        fw::Savepoint leftEarly(db);
        db.execute("INSERT INTO T (a) VALUES (3)");
    }
    EXPECT_EQ(db.scalar("SELECT group_concat(a) FROM T").toString(), "1");
    EXPECT_TRUE(db.inTransaction()) << "the connection's open transaction goes on";
    db.commit();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM T").toInt(), 1);
}

// A text is prepared once; its statement is used again with fresh values each time, and the
// connection keeps only a bounded number of them.
TEST_F(DatabaseTest, AStatementIsPreparedOnceAndTheKeptOnesAreBounded) {
    fw::Database db;
    db.databaseFile = file();
    ASSERT_TRUE(db.createDatabaseFile());
    db.execute("CREATE TABLE T (a Integer, b VarChar)");
    const int before = preparedStatements(db);
    for (int i = 0; i < 50; ++i)
        db.execute("INSERT INTO T (a, b) VALUES (?, ?)", {i, QString::number(i * 2)});
    EXPECT_EQ(preparedStatements(db), before + 1);
    for (int i : {0, 17, 49}) {
        EXPECT_EQ(db.scalar("SELECT b FROM T WHERE a = ?", {i}).toString(), QString::number(i * 2));
    }

    for (int i = 0; i < fw::StatementCache::kCapacity + 50; ++i)
        db.scalar(QStringLiteral("SELECT %1").arg(i));
    EXPECT_EQ(preparedStatements(db), fw::StatementCache::kCapacity);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM T").toInt(), 50) << "a dropped statement comes back";
}

// A kept statement starts clean after a refused use, and one kept from before a change of its
// table's columns sees the new ones.
TEST_F(DatabaseTest, AKeptStatementStartsCleanAfterARefusalAndFollowsTheSchema) {
    fw::Database db;
    db.databaseFile = file();
    ASSERT_TRUE(db.createDatabaseFile());
    db.execute("CREATE TABLE T (a Integer)");
    db.execute("CREATE TRIGGER refuse BEFORE INSERT ON T WHEN NEW.a = 99 BEGIN "
               "SELECT RAISE(ABORT, 'refused'); END");
    const QString insert = QStringLiteral("INSERT INTO T (a) VALUES (?)");
    EXPECT_THROW(db.execute(insert, {99}), fw::DatabaseError);
    db.execute(insert, {1});
    EXPECT_THROW(db.execute(insert, {2, 3}), fw::DatabaseError);
    db.execute(insert, {4});
    try {
        db.execute(insert, {99});
        FAIL() << "no error";
    } catch (const fw::DatabaseError& e) {
        EXPECT_TRUE(e.message().contains("refused")) << e.message().toStdString();
    }
    EXPECT_EQ(db.scalar("SELECT group_concat(a) FROM T").toString(), "1,4");

    EXPECT_EQ(db.select("SELECT * FROM T").fieldCount(), 1);
    db.execute("ALTER TABLE T ADD COLUMN b VarChar DEFAULT 'x'");
    fw::RecordSet rs = db.select("SELECT * FROM T");
    ASSERT_EQ(rs.fieldCount(), 2);
    EXPECT_EQ(rs.text("b"), "x");
}

// Nothing is kept across a closed connection: the same object opened on another file (or with
// another key) reads that file.
TEST_F(DatabaseTest, KeptStatementsEndWithTheirConnection) {
    const QString other = path(QStringLiteral("other.ht"));
    for (const auto& [name, value] : {std::pair{file(), 1}, std::pair{other, 2}}) {
        fw::Database db;
        db.databaseFile = name;
        ASSERT_TRUE(db.createDatabaseFile());
        db.execute("CREATE TABLE T (a Integer)");
        db.execute("INSERT INTO T (a) VALUES (?)", {value});
        db.commit();
    }
    fw::Database db;
    db.databaseFile = file();
    ASSERT_TRUE(db.connect());
    const QString read = QStringLiteral("SELECT a FROM T");
    EXPECT_EQ(db.scalar(read).toInt(), 1);
    db.close();
    db.databaseFile = other;
    ASSERT_TRUE(db.connect());
    EXPECT_EQ(db.scalar(read).toInt(), 2);

    db.encryptionKey = QStringLiteral("XXXXXX0000!XX0000");
    EXPECT_FALSE(db.connect());
    EXPECT_THROW(db.scalar(read), fw::DatabaseError);
}

// A query read row by row gives each value as a RecordSet of the same query does, whatever the
// column holds; a failure inside the walk ends it and the statement starts clean next time.
TEST_F(DatabaseTest, RowsReadOneByOneGiveWhatTheRecordSetGives) {
    fw::Database db;
    db.databaseFile = file();
    ASSERT_TRUE(db.createDatabaseFile());
    db.execute("CREATE TABLE T (n Integer, v)");
    const QVariantList values{QStringLiteral("Tätigkeit"),
                              7,
                              2.5,
                              1e15,
                              QVariant(),
                              QString(),
                              QStringLiteral("1,5"),
                              QStringLiteral(" 2.5 "),
                              QStringLiteral("true"),
                              QStringLiteral("0"),
                              QByteArray("\0x", 3),
                              QStringLiteral("a\0b")};
    for (int i = 0; i < values.size(); ++i)
        db.execute("INSERT INTO T (n, v) VALUES (?, ?)", {i, values[i]});
    // As the values read back: text and number.
    const std::pair<QString, double> readBack[] = {{QStringLiteral("Tätigkeit"), 0},
                                                   {"7", 7},
                                                   {"2.5", 2.5},
                                                   {"1e+15", 1e15},
                                                   {"", 0},
                                                   {"", 0},
                                                   {"1,5", 0},
                                                   {" 2.5 ", 2.5},
                                                   {"true", 0},
                                                   {"0", 0},
                                                   {QString::fromLatin1("\0x", 3), 0},
                                                   {QStringLiteral("a\0b"), 0}};
    const QString read = QStringLiteral("SELECT n, v FROM T WHERE n >= ? ORDER BY n");
    fw::RecordSet expected = db.select(read, {0});
    int rows = 0;
    db.forEachRow(read, {0}, [&](const fw::Row& row) {
        EXPECT_EQ(row.text(2), readBack[rows].first) << rows;
        EXPECT_EQ(row.number(2), readBack[rows].second) << rows;
        ++rows;
        const QString at = expected.text("n");
        EXPECT_EQ(row.value(2), expected.field("v")) << at.toStdString();
        EXPECT_EQ(row.text(2), expected.text("v")) << at.toStdString();
        EXPECT_EQ(row.number(2), expected.number("v")) << at.toStdString();
        EXPECT_EQ(row.boolean(2), expected.boolean("v")) << at.toStdString();
        EXPECT_THROW(row.value(3), fw::DatabaseError);
        expected.moveNext();
    });
    EXPECT_EQ(rows, values.size());

    rows = 0;
    EXPECT_THROW(db.forEachRow(read, {0},
                               [&](const fw::Row&) {
                                   if (++rows == 2)
                                       throw fw::DatabaseError(QStringLiteral("stop"), 1);
                               }),
                 fw::DatabaseError);
    EXPECT_EQ(rows, 2);
    rows = 0;
    db.forEachRow(read, {10}, [&](const fw::Row& row) {
        EXPECT_EQ(row.number(1), 10 + rows);
        ++rows;
    });
    EXPECT_EQ(rows, 2) << "the statement starts anew with its new value";
    EXPECT_THROW(db.forEachRow("SELECT * FROM Missing", {}, [](const fw::Row&) {}),
                 fw::DatabaseError);
}

} // namespace

// Whether a transaction changed the file is told by what it did to the file's tables: scratch
// tables, statements that change no row and what a rollback to a savepoint took back are none of
// it; a row, a table emptied whole and a new table are.
TEST_F(DatabaseTest, ATransactionChangesTheFileOnlyWithWhatItKeepsThere) {
    fw::Database db;
    db.databaseFile = file();
    ASSERT_TRUE(db.createDatabaseFile());
    db.execute("CREATE TABLE T_SysTest (TKey Integer, sText VarChar)");
    db.execute("INSERT INTO T_SysTest VALUES (1, 'eins')");
    db.execute("CREATE TEMP TABLE kvht_Scratch (TKey Integer)");
    db.commit();
    const struct {
        const char* done;
        std::vector<const char*> statements;
        bool changes;
    } cases[] = {
        {"nothing", {}, false},
        {"a scratch table filled and emptied",
         {"INSERT INTO temp.kvht_Scratch VALUES (1)", "DELETE FROM temp.kvht_Scratch"},
         false},
        {"an update of no row", {"UPDATE T_SysTest SET sText = 'x' WHERE TKey = 9"}, false},
        {"a row taken back to its savepoint",
         {"SAVEPOINT kvht_1", "INSERT INTO T_SysTest VALUES (2, 'zwei')", "ROLLBACK TO kvht_1",
          "RELEASE kvht_1"},
         false},
        {"a row kept past a savepoint released",
         {"SAVEPOINT kvht_1", "INSERT INTO T_SysTest VALUES (2, 'zwei')", "RELEASE kvht_1"},
         true},
        {"a row, then a savepoint taken back",
         {"INSERT INTO T_SysTest VALUES (3, 'drei')", "SAVEPOINT kvht_2", "ROLLBACK TO kvht_2"},
         true},
        {"the table emptied whole", {"DELETE FROM T_SysTest"}, true},
        {"a new table", {"CREATE TABLE T_SysMore (TKey Integer)"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.done);
        for (const char* statement : c.statements)
            db.execute(statement);
        EXPECT_EQ(db.changedSinceCommit(), c.changes);
        db.commit();
        EXPECT_FALSE(db.changedSinceCommit());
    }
}
