/*
 * Checks that a TableReadScope, while it lives, lets a connection prepare only reads of one table
 * using the functions named for it. The fixture adds a second table whose row must stay out of
 * reach, and each statement is tried through refused().
 */
#include "fw/TableReadScope.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "support/TempHome.h"

namespace {

class TableReadScopeTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        db.databaseFile = path("scope.ht");
        ASSERT_TRUE(db.createDatabaseFile());
        db.execute("CREATE TABLE T_Log (TKey Integer, sText VarChar)");
        db.execute("CREATE TABLE T_Secret (sKey VarChar)");
        db.execute("INSERT INTO T_Log VALUES (1, 'abc')");
        db.execute("INSERT INTO T_Secret VALUES ('geheim')");
    }
    // Any DatabaseError counts as a refusal, so a misspelt statement would pass as refused too.
    bool refused(const QString& sql) {
        try {
            db.select(sql);
            return false;
        } catch (const fw::DatabaseError&) {
            return true;
        }
    }
    fw::Database db;
};

TEST_F(TableReadScopeTest, OnlyReadsOfTheOneTableWithTheNamedFunctionsArePrepared) {
    struct Case {
        const char* sql;
        bool refused;
    };
    const Case cases[] = {
        {"SELECT TKey, sText FROM t_log WHERE sText LIKE 'a%' ESCAPE '\\' ORDER BY TKey", false},
        {"SELECT * FROM T_Log WHERE substr(sText, 1, 1) = 'a'", false},
        {"SELECT sKey FROM T_Secret", true},
        {"SELECT TKey FROM T_Log WHERE TKey IN (SELECT rowid FROM T_Secret)", true},
        {"SELECT upper(sText) FROM T_Log", true},
        {"SELECT sqlite_version()", true},
        {"INSERT INTO T_Log VALUES (2, 'x')", true},
        {"DELETE FROM T_Log", true},
        {"PRAGMA table_info(T_Log)", true},
        {"SELECT name FROM sqlite_master", true},
    };
    {
        // SQLite runs the LIKE operator as a function named like, so it must be listed; upper is
        // not and is refused.
        fw::TableReadScope scope(db, "T_Log", {"like", "substr"});
        for (const Case& c : cases) {
            SCOPED_TRACE(c.sql);
            EXPECT_EQ(refused(c.sql), c.refused);
        }
    }
    EXPECT_FALSE(refused("SELECT sKey FROM T_Secret")); // the scope is over
    // Still one row: neither the INSERT nor the DELETE took effect.
    EXPECT_EQ(db.scalar("SELECT count(*) FROM T_Log").toInt(), 1);
}

} // namespace
