/*
 * Supplies the CREATE TABLE statements by number, from 1 to GetObjectNumbers(), so that a caller
 * can loop over them. Programs and dynamic options each have an archive table built from the same
 * column text as the main table.
 */
#include "db/CPrefs.h"

namespace {

// Shared by T_SysPrograms and its archive, so a column added here goes into both.
const QString kProgramColumns = QStringLiteral(
    "TKey Integer Primary Key DESC, sProcessingDate VarChar, sProcessingTime VarChar, "
    "sProgram VarChar, dPrice Double, bIgnoreProgram Boolean, dProjectKey Double");

// The project key stands right after the key: stored files depend on this column order.
const QString kOptionColumns = QStringLiteral(
    "TKey Integer Primary Key DESC, dProjectKey Double, sProcessingDate VarChar, "
    "sProcessingTime VarChar, sOption VarChar, sString VarChar, iInteger Integer, dDouble Double");

// The two-argument arg fills both markers in one pass, so a marker inside the table name would not
// be replaced.
QString createTable(const QString& table, const QString& columns) {
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns);
}

} // namespace

QString CPrefs::GetStructureString(int number) const {
    switch (number) {
    case 1:
        return createTable(QStringLiteral("T_SysPrograms"), kProgramColumns);
    case 2:
        return createTable(
            QStringLiteral("T_SysOptions"),
            QStringLiteral("TKey Integer Primary Key DESC, sProcessingDate VarChar, "
                           "sProcessingTime VarChar, sTimeFormat VarChar, sDateFormat VarChar, "
                           "bStartTimeCol Boolean, bEndTimeCol Boolean, bHideProjectWindow "
                           "Boolean, iStopAfterMinutes Integer, dTaxes Double, sBeforeAmount "
                           "VarChar, sBehindAmount VarChar, bPrintWithPrice Boolean"));
    case 3:
        return createTable(QStringLiteral("T_SysPlugIns"),
                           QStringLiteral("TKey Integer Primary Key DESC, sProcessingDate "
                                          "VarChar, sProcessingTime VarChar, sPlugIn VarChar, "
                                          "sPath VarChar"));
    case 4:
        return createTable(QStringLiteral("T_SysDynOptions"), kOptionColumns);
    case 5:
        return createTable(QStringLiteral("T_SysProgramsArchive"), kProgramColumns);
    case 6:
        return createTable(QStringLiteral("T_SysDynOptionsArchive"), kOptionColumns);
    default:
        // A number outside 1 to 6 gives a null string and no error.
        return {};
    }
}

int CPrefs::GetObjectNumbers() const {
    // Must equal the highest case above: a table added as case 7 is not reached by a loop up to
    // this count until it returns 7.
    return 6;
}
