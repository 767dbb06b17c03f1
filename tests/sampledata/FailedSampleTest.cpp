/*
 * Makes the creation of a database fail halfway through the sample rows and checks that it leaves
 * one error report, no file and no connection. The refusal applies to inserts into one table, so
 * the statements before it have already run when the failure comes. A second test, without any
 * fixture, runs the script with no connection at all.
 */
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "support/DialogAnswers.h"
#include "support/ErrorReports.h"
#include "support/RefusedInserts.h"
#include "support/TempHome.h"

#include <QFileInfo>

namespace {

class FailedSampleTest : public TempHome {
protected:
    void TearDown() override {
        mdlMain::gActiveProjectsDB.reset();
        TempHome::TearDown();
    }
};

TEST_F(FailedSampleTest, RefusedStatementLeavesNoPartialSampleAndIsReported) {
    DialogAnswers answers;
    ErrorReports shown;
    {
        // The inner block limits how long inserts are refused to the one call under test.
        RefusedInserts refused("T_SysPrograms");
        EXPECT_FALSE(mdlMain::SetActualProjectsDB());
    }
    ASSERT_EQ(shown.reports().size(), 1);
    const QString report = shown.last();
    EXPECT_TRUE(report.contains("Fehler: 10001")) << report.toStdString();
    // The position fits the row counts in SampleScriptTest: 23 projects, 19 set rows, one
    // template, 134 bookings and 228 words make 405, so the first program row is statement 406.
    // Rows added to the script change these numbers.
    EXPECT_TRUE(report.contains("Es konnte leider keine Projektdatenbank angelegt werden. Die "
                                "Beispieldaten wurden nicht geschrieben (Anweisung 406 von 571: "
                                "not authorized)."))
        << report.toStdString();
    EXPECT_FALSE(report.contains("Datumsformat"));

    // A creation that failed leaves no file behind, under neither name, and no connection: the
    // next start makes the database anew.
    const QString file = mdlMain::sgDatabasePath + "HortalProjects.ht";
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(file + ".kvhtnew"));
    EXPECT_FALSE(mdlMain::gActiveProjectsDB);
}

TEST(SampleScriptWithoutConnection, Fails) {
    // The connection is global, so it is dropped explicitly in case an earlier test in the same
    // process left one open.
    mdlMain::gActiveProjectsDB.reset();
    EXPECT_FALSE(CProjects().BuildDemoDB());
}

} // namespace
