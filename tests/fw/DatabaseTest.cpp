#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "support/TempHome.h"

#include <QFile>

namespace {

class DatabaseTest : public TempHome {
protected:
    QString file() const { return path(QStringLiteral("test.ht")); }
};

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

} // namespace
