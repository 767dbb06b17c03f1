/*
 * Builds the description of the backup set once, on first use, and hands out that same list
 * afterwards. The columns of a table stand in one string parted by spaces; file() splits it and
 * has kindOf() choose how each column is written, and makeFiles() then adjusts a few entries by
 * position. The order of the names is the order of the fields in a file, and the order of the
 * entries is the one files() and fileNames() share, so changing either changes what is written and
 * how a set is read back.
 */
#include "backup/BackupSet.h"

namespace BackupSet {
namespace {

// Exactly one space parts two names, as file() keeps empty parts here. TKey stands first in each
// list: a restore puts new keys into field 0.
const QString kProjects = QStringLiteral("TKey sProcessingDate sProcessingTime sProject dBudget "
                                         "bDefault bAlertOnBudget bPriceMaster bLogAll");
// A restore finds sStartDate and daStartDate by name in both booking files and fills the second
// from the first.
const QString kBookings = QStringLiteral(
    "TKey sProcessingDate sProcessingTime dProjectKey sProgram sStartDate sStartTime sEndTime "
    "sTime dAmount bIgnoreProgram bAction daStartDate");
const QString kProjectGroups =
    QStringLiteral("TKey sProcessingDate sProcessingTime sProjectGroup sProjectName");
const QString kPrograms = QStringLiteral(
    "TKey sProcessingDate sProcessingTime sProgram dPrice bIgnoreProgram dProjectKey");
const QString kOptions = QStringLiteral(
    "TKey dProjectKey sProcessingDate sProcessingTime sOption sString iInteger dDouble");

// The kind follows the column's name: "d" numbers (but the date daStartDate), "i" integers,
// "b" flags, the rest texts.
Kind kindOf(const QString& column, const QStringList& quoted, bool optionRows) {
    // Asked before the prefixes, or a quoted column such as sProject would end as Plain.
    if (quoted.contains(column))
        return Kind::Quoted;
    if (optionRows && column == QLatin1String("sString"))
        return Kind::OptionText;
    // TKey is a number without the prefix; daStartDate has the prefix but holds a date as text,
    // such as 2009-03-05, and falls through to Plain.
    if (column == QLatin1String("TKey") ||
        (column.startsWith(QLatin1Char('d')) && column != QLatin1String("daStartDate")))
        return Kind::Number;
    if (column.startsWith(QLatin1Char('i')))
        return Kind::Integer;
    if (column.startsWith(QLatin1Char('b')))
        return Kind::Boolean;
    return Kind::Plain;
}

File file(const char* name, const char* table, const QString& columns, const QString& quoted,
          bool optionRows = false) {
    // The values follow the order of File's members, so a member added in between shifts them. The
    // last one, optional, keeps its default.
    File result{QString::fromLatin1(name),
                QString::fromLatin1(table),
                {},
                false,
                optionRows,
                quoted.isEmpty() ? Joined::No : Joined::AtQuotedField};
    // Without SkipEmptyParts a table with no quoted columns would yield one empty name instead of
    // none.
    const QStringList quotedColumns = quoted.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& column : columns.split(QLatin1Char(' ')))
        result.fields.append({column, kindOf(column, quotedColumns, optionRows)});
    return result;
}

QList<File> makeFiles() {
    // Serves twice below, as the end of the column list and as the list of quoted columns, so that
    // the two cannot differ.
    const QString address = QStringLiteral("sCalling sFirstName sLastName sCompany sAddress1 "
                                           "sAddress2 sCountry sZipCode sLocation");
    QList<File> all{
        file("Projects.csv", "T_SysProjects", kProjects, QStringLiteral("sProject")),
        file("ActionLog.csv", "T_SysActionLog", kBookings, QStringLiteral("sProgram")),
        file("VersionStamp.csv", "T_SysVersionStamp",
             QStringLiteral("TKey sProcessingDate sProcessingTime sVersion"), QString()),
        file("ProjectGroups.csv", "T_SysProjectGroups", kProjectGroups,
             QStringLiteral("sProjectGroup sProjectName")),
        file("ProjectsArchive.csv", "T_SysProjectsArchive", kProjects, QStringLiteral("sProject")),
        file("ProjectGroupsArchive.csv", "T_SysProjectGroupsArchive", kProjectGroups,
             QStringLiteral("sProjectGroup sProjectName")),
        file("ActionLogArchive.csv", "T_SysActionLogArchive", kBookings,
             QStringLiteral("sProgram")),
        file("SysTemplates.csv", "T_SysTemplates",
             QStringLiteral("TKey sProcessingDate sProcessingTime sTemplate"),
             QStringLiteral("sTemplate")),
        file("Programs.csv", "T_SysPrograms", kPrograms, QStringLiteral("sProgram")),
        file("ProgramsArchive.csv", "T_SysProgramsArchive", kPrograms, QStringLiteral("sProgram")),
        file("Options.csv", "T_SysOptions",
             QStringLiteral("TKey sProcessingDate sProcessingTime sTimeFormat sDateFormat "
                            "bStartTimeCol bEndTimeCol bHideProjectWindow iStopAfterMinutes "
                            "dTaxes sBeforeAmount sBehindAmount bPrintWithPrice"),
             QString()),
        file("PlugIns.csv", "T_SysPlugIns",
             QStringLiteral("TKey sProcessingDate sProcessingTime sPlugIn sPath"), QString()),
        file("Dictionary.csv", "T_SysDictionary",
             QStringLiteral("TKey sProcessingDate sProcessingTime sWord iCounter"),
             QStringLiteral("sWord")),
        file("InvAddresses.csv", "T_SysInvAddresses",
             QStringLiteral("TKey sProcessingDate sProcessingTime ") + address, address),
        file("DynOptions.csv", "T_SysDynOptions", kOptions, QString(), true),
        file("DynOptionsArchive.csv", "T_SysDynOptionsArchive", kOptions, QString(), true),
        file("WatchedTimes.csv", "T_SysWatchedTimes",
             QStringLiteral("TKey sProcessingDate sProcessingTime daStartDate sStartTime sEndTime"),
             QString()),
    };
    // The positions count from 0 in the list above; an entry added or moved there must move them
    // too. sTemplate is the last field, so no ";" follows its closing quote and AtQuotedField
    // would not find the record's end.
    all[7].joined = Joined::AtClosingQuote; // "SysTemplates.csv"
    all[13].closingSemicolon = true;        // "InvAddresses.csv"
    // Takes back the AtQuotedField that file() chose because of the quoted columns: here each line
    // is a record.
    all[13].joined = Joined::No;
    // A set without this file still counts as complete, and a restore then empties the table.
    all[16].optional = true; // "WatchedTimes.csv"
    return all;
}

} // namespace

const QList<File>& files() {
    // The entries stay in place until the program ends, so readers and writers may hold references
    // to them. The first call needs the column strings above to be set up, so it must not come
    // from another file's static initialisation.
    static const QList<File> all = makeFiles();
    return all;
}

// Position i here is position i in files(); the search for the set's items in a folder relies on
// it.
QStringList fileNames() {
    QStringList names;
    for (const File& file : files())
        names.append(file.name);
    return names;
}

} // namespace BackupSet
