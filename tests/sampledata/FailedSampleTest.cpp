#include "db/CProjects.h"
#include "sampledata/SampleQueries.h"
#include "support/DialogAnswers.h"
#include "support/ErrorReports.h"
#include "support/RefusedInserts.h"
#include "support/TempHome.h"

namespace {

using namespace sampletest;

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
        RefusedInserts refused("T_SysPrograms");
        EXPECT_FALSE(mdlMain::SetActualProjectsDB());
    }
    ASSERT_EQ(shown.reports().size(), 1);
    const QString report = shown.last();
    EXPECT_TRUE(report.contains("Fehler: 10001")) << report.toStdString();
    EXPECT_TRUE(report.contains("Es konnte leider keine Projektdatenbank angelegt werden. Die "
                                "Beispieldaten wurden nicht geschrieben (Anweisung 406 von 571: "
                                "not authorized)."))
        << report.toStdString();
    EXPECT_FALSE(report.contains("Datumsformat"));

    // The next commit of the connection makes nothing of the sample permanent; the version
    // stamp written before it stays, and the options and the example that follow a successful
    // sample are not written.
    fw::Database& db = mdlMain::ActiveConnection();
    db.commit();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM T_SysVersionStamp").toInt(), 1);
    for (const QString& table : kSampleTables)
        EXPECT_EQ(db.scalar("SELECT count(*) FROM " + table).toInt(), 0) << table.toStdString();
}

TEST(SampleScriptWithoutConnection, Fails) {
    mdlMain::gActiveProjectsDB.reset();
    EXPECT_FALSE(CProjects().BuildDemoDB());
}

} // namespace
