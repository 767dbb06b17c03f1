/*
 * Checks the effort-estimation example that a first start adds after the sample script, on the
 * database FreshDatabase has set up. Expected keys carry on from the script's highest ones, for
 * instance projects from 29 to 30 and options from 302 to 303. The option DemoExpenditure1 marks
 * the example as written: while it reads -1, neither a reopening nor BuildDemoDBExt adds the rows
 * again. The later tests delete that option and some of the rows to imitate older databases, then
 * run the step once more.
 */
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "sampledata/SampleQueries.h"
#include "support/FreshDatabase.h"

namespace {

using namespace sampletest;

// Written as the table stores it, with _ae_ in place of the umlaut, because the tests compare it
// with the raw column and do not pass it through CastFromDB.
const QString kEffortSet = QStringLiteral("Beispiel: Aufwandssch_ae_tzung");

using FirstStartTest = FreshDatabase;

// Keys of a table's rows from the given key on, in ascending order.
QString keysFrom(const QString& table, int first, const QString& column = "TKey") {
    // The inner SELECT sorts the keys before group_concat joins them with commas, so the result
    // reads "30,31,32,33". The column and table are pasted into the SQL, which lets a caller pass
    // an expression such as TKey || sProjectGroup; only the first key is bound as a parameter.
    return scalar(QStringLiteral("SELECT group_concat(v) FROM (SELECT %1 AS v FROM %2 WHERE "
                                 "TKey >= ? ORDER BY TKey)")
                      .arg(column, table),
                  {first})
        .toString();
}

TEST_F(FirstStartTest, RowsWrittenAfterTheScriptTakeTheNextKeys) {
    EXPECT_EQ(scalar("SELECT TKey FROM T_SysDynOptions WHERE sOption = 'BackupPath'").toInt(), 303);
    EXPECT_EQ(mdlMain::LoadOptionInteger(0, "AutomaticBackup"), -1);
    EXPECT_EQ(keysFrom("T_SysProjects", 30), QStringLiteral("30,31,32,33"));
    // Both occurrences of a repeated %1 are replaced by one arg call, so the expected text is four
    // keys, 22 to 25, each followed directly by the same set name.
    EXPECT_EQ(keysFrom("T_SysProjectGroups", 22, "TKey || sProjectGroup"),
              QStringLiteral("22%1,23%1,24%1,25%1").arg(kEffortSet));
    // SQLite writes a REAL with its decimal point when it is joined to text, hence 250.0; an
    // amount stored as an integer would show as 250 and fail.
    EXPECT_EQ(keysFrom("T_SysActionLog", 1141, "TKey || ':' || dAmount"),
              QStringLiteral("1141:250.0,1142:250.0,1143:750.0,1144:1000.0,1145:500.0,"
                             "1146:750.0,1147:1000.0"));
    EXPECT_EQ(scalar("SELECT min(TKey) FROM T_SysDictionary WHERE TKey > 229").toInt(), 230);
    EXPECT_EQ(mdlMain::LoadOptionInteger(0, "DemoExpenditure1"), -1);
}

TEST_F(FirstStartTest, EffortActivityKeepsItsTimesAndText) {
    // The stored duration of 20:00:00 is not the span from 00:00:00 to 15:00:00, so the three
    // times are compared one by one as plain text and none is derived from the others.
    fw::RecordSet rs = db().select("SELECT * FROM T_SysActionLog WHERE TKey = 1144");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.text("sStartTime"), QStringLiteral("00:00:00 Uhr"));
    EXPECT_EQ(rs.text("sEndTime"), QStringLiteral("15:00:00 Uhr"));
    EXPECT_EQ(rs.text("sTime"), QStringLiteral("20:00:00 Uhr"));
    EXPECT_EQ(rs.integer("bAction"), 1);
    EXPECT_EQ(rs.text("daStartDate"), QStringLiteral("2011-09-09"));
    EXPECT_EQ(CProjects().CastFromDB(rs.text("sProgram")),
              QStringLiteral("4. Es ist die Geschäftsregel yy im Produkt umzusetzen. ..........."
                             "\r\rAufwand: Der Aufwand besteht aus ..........."));
    EXPECT_EQ(mdlMain::LoadOptionDouble(31, "ProjectPrice"), 50);
}

TEST_F(FirstStartTest, SecondStartChangesNothing) {
    // The first start ends as the program quits, with a commit.
    db().commit();
    // The sizes are taken on the first connection and compared on the one opened after the reset,
    // so a start that wrote the example twice would show as higher counts.
    const auto before = tableSizes();
    mdlMain::gActiveProjectsDB.reset();
    ASSERT_TRUE(mdlMain::SetActualProjectsDB());
    EXPECT_EQ(tableSizes(), before);

    // Deleted by the user, it does not come back.
    db().execute("DELETE FROM T_SysProjects WHERE TKey > 29");
    // DemoExpenditure1 is still -1 here, so the call leaves the deletion alone and the 23 projects
    // of the sample script remain.
    CProjects().BuildDemoDBExt();
    EXPECT_EQ(count("T_SysProjects"), 23);
}

// An older database: opened, it gets the example; a project of the example that it has already
// keeps its bookings, and joins the new set.
TEST_F(FirstStartTest, OlderDatabaseGetsTheExampleAtItsNextOpening) {
    // Project 30 stays while projects 31 to 33, the set and the bookings go, which leaves 24
    // projects. The reopening adds the three that are gone, giving 27. Only five of the seven
    // bookings return, because none are written for a project that was already there.
    db().execute("DELETE FROM T_SysDynOptions WHERE sOption = 'DemoExpenditure1'");
    db().execute("DELETE FROM T_SysProjectGroups WHERE TKey > 21");
    db().execute("DELETE FROM T_SysProjects WHERE TKey > 30");
    db().execute("DELETE FROM T_SysActionLog WHERE TKey > 1140");
    // SQLite rolls back an open transaction when its connection closes, so without this commit the
    // reset below could bring the deleted rows back.
    db().commit();
    const QString folder = mdlMain::sgDatabasePath;
    mdlMain::gActiveProjectsDB.reset();

    ASSERT_TRUE(CProjects().CreateProjectsDB(folder, false));
    EXPECT_EQ(count("T_SysProjects"), 27);
    EXPECT_EQ(count("T_SysActionLog", "dProjectKey = 30"), 0);
    EXPECT_EQ(count("T_SysActionLog", "TKey > 1140"), 5);
    EXPECT_EQ(count("T_SysProjectGroups", "sProjectGroup = '" + kEffortSet + "'"), 4);
    EXPECT_EQ(mdlMain::LoadOptionInteger(0, "DemoExpenditure1"), -1);
}

// One row of the set, key 22, is left in place and all four projects are removed. The projects
// come back, 23 + 4 = 27, but the set, found by its name, stays at its single row.
TEST_F(FirstStartTest, ExistingSetGetsNoFurtherMembers) {
    db().execute("DELETE FROM T_SysDynOptions WHERE sOption = 'DemoExpenditure1'");
    db().execute("DELETE FROM T_SysProjectGroups WHERE TKey > 22");
    db().execute("DELETE FROM T_SysProjects WHERE TKey > 29");
    CProjects().BuildDemoDBExt();
    EXPECT_EQ(count("T_SysProjects"), 27);
    EXPECT_EQ(count("T_SysProjectGroups", "sProjectGroup = '" + kEffortSet + "'"), 1);
}

} // namespace
