/*
 * Makes one step of a multi-statement write fail and compares the tables' contents before and
 * after. Each entry of the operation list first sets up its obstacle, then the tables are dumped
 * to text, the operation runs and a second dump must be equal. The entries share one database, so
 * each obstacle trigger has to go before the next entry.
 */
#include "db/CPrefs.h"
#include "db/CProjects.h"
#include "fw/Database.h"
#include "support/EmptyDatabase.h"
#include "support/ErrorReports.h"

#include <functional>

namespace {

// Only these tables are compared; an operation that writes to another one needs it added here.
const QStringList kTables = {"T_SysActionLog", "T_SysRollbackTable", "T_SysProjects",
                             "T_SysPrograms", "T_SysDictionary"};

// Every operation that writes more than one statement is all or nothing: when a later statement
// is refused, the rows of every table are exactly as before.
class AtomicWrites : public EmptyDatabase {
protected:
    // Gives the operations something to lose: a default project to clear, a booking to delete with
    // its project and a rollback step to empty.
    void SetUp() override {
        EmptyDatabase::SetUp();
        CProjects().AddNewProject("Kunde");
        CProjects().AddNewProject("Intern");
        CProjects().SetDefaultProject("Kunde");
        ASSERT_TRUE(CProjects().AddInProgramLog("Kunde", 0, "Editor", "14.12.2007", "10:00:00 Uhr",
                                                "10:30:00 Uhr", {}, 0, false, false));
        CProjects().SetRollbackTable(1, "del");
    }

public:
    QString dump() {
        QString all;
        for (const QString& table : kTables) {
            // Sorted by the first column, since without a fixed order equal tables could give
            // different texts.
            fw::RecordSet rows = db().select("SELECT * FROM " + table + " ORDER BY 1");
            for (; !rows.eof(); rows.moveNext())
                for (int column = 1; column <= rows.fieldCount(); ++column)
                    all += rows.idxField(column).toString() + '|';
            all += '\n';
        }
        return all;
    }

    void run(const QString& sql) { db().execute(sql); }

    // ABORT undoes only the refused statement; earlier ones of the same transaction stay until the
    // operation rolls them back, which is what is tested. The default condition "1" refuses each
    // row, while "NEW.bDefault = 1" lets the old default be cleared and stops only the setting of
    // the new one.
    void refuse(const QString& event, const QString& table, const QString& when = "1") {
        db().execute(QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 WHEN %3 BEGIN "
                                    "SELECT RAISE(ABORT, 'refused'); END")
                         .arg(event, table, when));
    }
};

struct Operation {
    const char* name;
    std::function<void(AtomicWrites&)> refuse;
    std::function<void()> run; // throws or reports its failure
};

TEST_F(AtomicWrites, ARefusedOperationLeavesEveryTableAsBefore) {
    const Operation operations[] = {
        {"booking refused for its date, after the rollback copy with its key moved",
         [](AtomicWrites& t) {
             // Needs no trigger, as the date "kein Datum" is what fails. The planted row's key is
             // one above the highest booking key.
             t.run("INSERT INTO T_SysRollbackTable (TKey, sAction) SELECT MAX(TKey) + 1, 'del' "
                   "FROM T_SysActionLog");
         },
         [] {
             CProjects().AddInProgramLog("Kunde", 0, "Termin", "kein Datum", "10:00:00 Uhr", "", {},
                                         0, false, false);
         }},
        {"booking whose words are refused",
         [](AtomicWrites& t) { t.refuse("INSERT", "T_SysDictionary"); },
         [] {
             CProjects().AddInProgramLog("Kunde", 0, "Neues Wort", "14.12.2007", "11:00:00 Uhr", "",
                                         {}, 0, false, false);
         }},
        {"program whose words are refused",
         [](AtomicWrites& t) { t.refuse("INSERT", "T_SysDictionary"); },
         [] { CPrefs().AddProgram("Neues Programm", 10, false, 0, false); }},
        {"project deleted after its bookings",
         [](AtomicWrites& t) { t.refuse("DELETE", "T_SysProjects"); },
         [] { CProjects().DeleteProject("Kunde"); }},
        {"default project set after the old one was cleared",
         [](AtomicWrites& t) { t.refuse("UPDATE", "T_SysProjects", "NEW.bDefault = 1"); },
         [] { CProjects().SetDefaultProject("Intern"); }},
        {"new rollback step after the old one was emptied",
         [](AtomicWrites& t) { t.refuse("INSERT", "T_SysRollbackTable"); },
         [] { CProjects().SetRollbackTable(1, "upd"); }},
    };
    ErrorReports reports;
    for (const Operation& operation : operations) {
        SCOPED_TRACE(operation.name);
        // Has to come before the first dump, because an obstacle may itself add a row.
        operation.refuse(*this);
        const QString before = dump();
        // Some operations throw and others only report; either way the rows decide.
        try {
            operation.run();
        } catch (const std::exception&) {
        }
        EXPECT_EQ(dump().toStdString(), before.toStdString());
        // The trigger name is fixed, so a leftover would make the next CREATE TRIGGER fail. IF
        // EXISTS covers the entry that creates none.
        db().execute("DROP TRIGGER IF EXISTS refuse");
    }
    // Two of the six operations are bookings; the other four must add no report.
    EXPECT_EQ(reports.reports().size(), 2) << "each refused booking is reported";
}

} // namespace
