/*
 * Creates the tables, indexes and triggers of a new database from a numbered list of statements.
 * CreateDBStructure runs the numbers from 1 to GetObjectNumbers; GetStructureString passes some of
 * them to the dictionary and the address book and leaves the rest to ownStatement. The
 * preferences' own list and the lineage follow. The order matters, as an index or trigger can only
 * be created once its table exists.
 */
#include "db/CProjects.h"

#include "db/CDictionary.h"
#include "db/CInvProjects.h"
#include "db/CPrefs.h"
#include "db/DatabaseLineage.h"
#include "db/WaitingWatch.h"
#include "db/WatchedTimes.h"
#include "fw/Database.h"

#include <QStringList>

namespace {

// The booking columns shared by the action log, its archive and the rollback tables.
const QString kBookingColumns = QStringLiteral(
    "TKey Integer Primary Key DESC, sProcessingDate VarChar, sProcessingTime VarChar, "
    "dProjectKey Double, sProgram VarChar, sStartDate VarChar, sStartTime VarChar, "
    "sEndTime VarChar, sTime VarChar, dAmount Double, bIgnoreProgram Boolean, bAction Boolean, "
    "daStartDate Date");

// In SQLite a key declared with DESC is not the rowid, so no number is assigned by itself: an
// insert has to bring its TKey.
const QString kProjectColumns = QStringLiteral(
    "TKey Integer Primary Key DESC, sProcessingDate VarChar, sProcessingTime VarChar, "
    "sProject VarChar, dBudget Double, bDefault Boolean, bAlertOnBudget Boolean, "
    "bPriceMaster Boolean, bLogAll Boolean");

const QString kProjectGroupColumns =
    QStringLiteral("TKey Integer Primary Key DESC, sProcessingDate VarChar, "
                   "sProcessingTime VarChar, sProjectGroup VarChar, sProjectName VarChar");

QString createTable(const QString& table, const QString& columns) {
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns);
}

// The number of the first of the watched times' triggers among the statements.
constexpr int kFirstTrigger = 26;

// This class's share of the creation run, in its order; the dictionary's and the address
// book's statements are fetched from their own classes.
QString ownStatement(int number) {
    // The numbers 12 to 14, 21 and 23 are missing because GetStructureString answers them before
    // it gets here. A new case must not take one of them, nor a number from kFirstTrigger on.
    switch (number) {
    case 1:
        return createTable(QStringLiteral("T_SysProjects"), kProjectColumns);
    case 2:
        return createTable(QStringLiteral("T_SysActionLog"), kBookingColumns);
    case 3:
        return createTable(QStringLiteral("T_SysVersionStamp"),
                           QStringLiteral("TKey Integer Primary Key DESC, sProcessingDate "
                                          "VarChar, sProcessingTime VarChar, sVersion VarChar"));
    case 4:
        return createTable(QStringLiteral("T_SysProjectGroups"), kProjectGroupColumns);
    case 5:
        return createTable(QStringLiteral("T_SysProjectsArchive"), kProjectColumns);
    case 6:
        return createTable(QStringLiteral("T_SysProjectGroupsArchive"), kProjectGroupColumns);
    case 7:
        return createTable(QStringLiteral("T_SysActionLogArchive"), kBookingColumns);
    case 8:
        return createTable(QStringLiteral("T_SysTemplates"),
                           QStringLiteral("TKey Integer Primary Key DESC, sProcessingDate "
                                          "VarChar, sProcessingTime VarChar, sTemplate VarChar"));
    // The index statements spell the table T_SysActionlog; SQLite ignores case in table names, so
    // this is the log created as number 2.
    case 9:
        return QStringLiteral("CREATE INDEX idx_sProgram ON T_SysActionlog (sProgram)");
    // The mark has to be the last column: the rollback code fills this table with SELECT *,
    // followed by the mark.
    case 10:
        return createTable(QStringLiteral("T_SysRollbackTable"),
                           kBookingColumns + QStringLiteral(", sAction VarChar"));
    // Same layout as the table before it, since rows are copied between the two with SELECT *.
    case 11:
        return createTable(QStringLiteral("T_SysRollbackTableUpd"),
                           kBookingColumns + QStringLiteral(", sAction VarChar"));
    case 15:
        return QStringLiteral("CREATE INDEX idx_dProjectKey ON T_SysActionlog (dProjectKey)");
    // Serves the search for running bookings, whose end is empty.
    case 16:
        return QStringLiteral("CREATE INDEX idx_sEndTime ON T_SysActionlog (sEndTime)");
    case 17:
        return QStringLiteral("CREATE INDEX idx_dAmount ON T_SysActionlog (dAmount)");
    // UpdateZeroEntrysInLog writes +bAction to stay off this index and use the one on sEndTime.
    case 18:
        return QStringLiteral("CREATE INDEX idx_bAction ON T_SysActionlog (bAction)");
    case 19:
        return QStringLiteral("CREATE INDEX idx_daStartDate ON T_SysActionlog (daStartDate)");
    // Not unique, so the same template text can be stored more than once.
    case 20:
        return QStringLiteral("CREATE INDEX idx_sTemplate ON T_SysTemplates (sTemplate)");
    case 22:
        // The import staging table: bookings read from a file before they are booked.
        return createTable(QStringLiteral("T_SysImport"),
                           QStringLiteral("sProgram VarChar, sStartDate VarChar, sStartTime "
                                          "VarChar, sEndTime VarChar, sTime VarChar, dAmount "
                                          "Double, bAction Boolean, daStartDate Date"));
    case 24:
        return WatchedTimes::Table();
    case 25:
        return WatchedTimes::Index();
    // With three triggers, for example, 26 to 28 give the triggers 0 to 2, and 29 gives the table
    // of the waiting watch.
    default:
        // The watched times' triggers follow; the watch's time that waits for its text closes
        // the list.
        if (number - kFirstTrigger < WatchedTimes::Triggers().size())
            return WatchedTimes::Triggers().value(number - kFirstTrigger);
        return WaitingWatch::Table();
    }
}

} // namespace

// The highest statement number. The triggers end one below it, which leaves the last number for
// the waiting watch's table: 26 + 3 = 29 with three triggers.
double CProjects::GetObjectNumbers() {
    return kFirstTrigger + WatchedTimes::Triggers().size();
}

QString CProjects::GetStructureString(int number) {
    switch (number) {
    case 12:
    case 13:
    case 14:
        // 12, 13 and 14 become the dictionary's statements 1, 2 and 3.
        return CDictionary::GetStructureString(number - 11);
    case 21: {
        return CInvProjects().GetStructureString(1);
    }
    case 23: {
        return CInvProjects().GetStructureString(2);
    }
    default:
        return ownStatement(number);
    }
}

// Meant for a database without these tables: the CREATE statements listed here have no IF NOT
// EXISTS and fail on a second run. No savepoint is opened here, so keeping the run whole is up to
// the caller.
void CProjects::CreateDBStructure(fw::Database& db) {
    for (int n = 1; n <= int(GetObjectNumbers()); ++n)
        db.execute(GetStructureString(n));
    CPrefs prefs;
    for (int n = 1; n <= prefs.GetObjectNumbers(); ++n)
        db.execute(prefs.GetStructureString(n));
    DatabaseLineage::create(db);
}
