#include "app/frmErrorWindow.h"
#include "db/CProjects.h"
#include "sampledata/SampleQueries.h"
#include "support/DialogAnswers.h"
#include "support/TempHome.h"

#include <sqlcipher/sqlite3.h>
#include <string>

namespace {

using namespace sampletest;

// Makes every connection opened while it lives refuse inserts into one table, as a broken
// statement of the script would be refused.
class RefusedInserts {
public:
    explicit RefusedInserts(const char* table) {
        s_table = table;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&install));
    }
    ~RefusedInserts() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&install)); }

private:
    static int install(sqlite3* db, const char**, const sqlite3_api_routines*) {
        sqlite3_set_authorizer(db, &authorize, nullptr);
        return SQLITE_OK;
    }
    static int authorize(void*, int action, const char* table, const char*, const char*,
                         const char*) {
        return action == SQLITE_INSERT && table && s_table == table ? SQLITE_DENY : SQLITE_OK;
    }
    static inline std::string s_table;
};

class FailedSampleTest : public TempHome {
protected:
    void TearDown() override {
        mdlMain::gActiveProjectsDB.reset();
        TempHome::TearDown();
    }
};

TEST_F(FailedSampleTest, RefusedStatementLeavesNoPartialSampleAndIsReported) {
    DialogAnswers answers;
    {
        RefusedInserts refused("T_SysPrograms");
        EXPECT_FALSE(mdlMain::SetActualProjectsDB());
    }
    ASSERT_TRUE(frmErrorWindow::exists());
    const QString report = frmErrorWindow::instance().sError();
    EXPECT_TRUE(report.contains("Fehler: 10001")) << report.toStdString();
    EXPECT_TRUE(report.contains("Es konnte leider keine Projektdatenbank angelegt werden. Die "
                                "Beispieldaten wurden nicht geschrieben (Anweisung 406 von 571: "
                                "not authorized)."))
        << report.toStdString();
    EXPECT_FALSE(report.contains("Datumsformat"));
    frmErrorWindow::instance().close();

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
