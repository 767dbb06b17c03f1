#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "support/DialogAnswers.h"
#include "support/Golden.h"
#include "support/RegionScope.h"
#include "support/TempHome.h"

#include <QDir>

namespace {

// Every row of every table, tables by name and rows by key, values joined by "|"; not the
// database's lineage, whose identity and marks are made anew for every database.
QString dump(fw::Database& db) {
    QString text;
    fw::RecordSet tables = db.select(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' AND "
        "name NOT IN ('T_SysDatabaseLineage', 'T_SysDatabaseLines') ORDER BY name");
    for (; !tables.eof(); tables.moveNext()) {
        const QString table = tables.text("name");
        text += "== " + table + '\n';
        fw::RecordSet rows = db.select("SELECT * FROM " + table + " ORDER BY 1, 2");
        for (; !rows.eof(); rows.moveNext()) {
            QStringList values;
            for (int column = 1; column <= rows.fieldCount(); ++column) {
                const QVariant value = rows.idxField(column);
                values << (value.isNull() ? QStringLiteral("NULL") : value.toString());
            }
            text += values.join('|') + '\n';
        }
    }
    // The backup folder lies in the test's temporary home.
    return text.replace(QDir::homePath(), QStringLiteral("<home>"));
}

class NewDatabase : public TempHome {
protected:
    void TearDown() override {
        mdlMain::gActiveProjectsDB.reset();
        TempHome::TearDown();
    }
};

// A first start writes exactly the rows of the sample database: a changed amount, rate, budget,
// window size or date shows as a changed line.
TEST_F(NewDatabase, HoldsExactlyTheSampleRows) {
    RegionScope german(RegionScope::german(), QDateTime(QDate(2026, 3, 10), QTime(10, 30)));
    DialogAnswers answers;
    ASSERT_TRUE(mdlMain::SetActualProjectsDB());
    mdlMain::ActiveConnection().commit();
    expectGolden("sampledata/golden/new-database.txt", dump(mdlMain::ActiveConnection()));
}

} // namespace
