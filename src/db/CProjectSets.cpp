/*
 * Manages named sets of projects as rows of T_SysProjectGroups, where a set exists as long as one
 * row carries its name. AddNewProjectInSet turns the placeholder row of an empty set into its
 * first real member, and DeleteProjectInSet writes a placeholder again after the last one is gone.
 * Members are linked by project name, not by key, so a renamed project must be renamed here too.
 * Set and project names are converted by CastToDB before they are written or searched for.
 */
#include "db/CProjectSets.h"

#include "common/CCast.h"
#include "common/mdlMain_dates.h"
#include "db/CDictionary.h"
#include "db/CProjects.h"
#include "db/KeyRule.h"
#include "db/ProcessingStamp.h"
#include "db/mdlMain_database.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "fw/Regional.h"

#include <QDateTime>
#include <QLocale>

namespace {

// The platform's long date and time texts that a new membership row carries.
QString platformLongDate() {
    // The text follows the program's default locale, so the same day can be written differently
    // under another one.
    return QLocale().toString(fw::Clock::today(), QLocale::LongFormat);
}
QString platformLongTime() {
    return mdlMain::FormatLongTimeToOldLongTime(fw::Regional::longTime(fw::Clock::now().time()));
}

} // namespace

// The set name is converted here, but the member must arrive in stored form; a caller that mixes
// these up converts a name twice or not at all.
void CProjectSets::InsertRow(const QString& date, const QString& time, const QString& setName,
                             const QString& storedMember) {
    mdlMain::ActiveConnection().execute(
        QStringLiteral("INSERT INTO T_SysProjectGroups (TKey, sProcessingDate, sProcessingTime, "
                       "sProjectGroup, sProjectName) VALUES (?, ?, ?, ?, ?)"),
        {qint64(GetNewTKey(QStringLiteral("T_SysProjectGroups"))), date, time, CastToDB(setName),
         storedMember});
}

// A set comes into being with its first row, which is why a member is needed here. The dictionary
// gets the words of the set name only.
void CProjectSets::AddNewProjectSet(const QString& setName, const QString& memberName) {
    const ProcessingStamp stamp = ProcessingStamp::now();
    InsertRow(stamp.date, stamp.time, setName, CastToDB(memberName));
    CDictionary().ParseAndAddWords(setName, false);
}

void CProjectSets::GetAvailableProjectSets(const QString& setName) {
    fw::RecordSet rs =
        setName.isEmpty()
            ? mdlMain::ActiveConnection().select(
                  QStringLiteral("SELECT sProjectGroup, sProjectName FROM T_SysProjectGroups "
                                 "ORDER BY sProjectGroup"))
            : mdlMain::ActiveConnection().select(
                  QStringLiteral("SELECT sProjectGroup, sProjectName FROM T_SysProjectGroups "
                                 "WHERE sProjectGroup = ?"),
                  {CastToDB(setName)});
    // Both lists grow together, so one index stands for one row. The row of an empty set is listed
    // too, with the placeholder as its member.
    for (; !rs.eof(); rs.moveNext()) {
        sProjectSets << CastFromDB(rs.text(QStringLiteral("sProjectGroup")));
        sProjectNames << CastFromDB(rs.text(QStringLiteral("sProjectName")));
    }
}

bool CProjectSets::IsProjectSetAvailable(const QString& setName) {
    return !mdlMain::ActiveConnection()
                .select(QStringLiteral("SELECT sProjectGroup FROM T_SysProjectGroups "
                                       "WHERE sProjectGroup = ?"),
                        {CastToDB(setName)})
                .eof();
}

void CProjectSets::AddNewProjectInSet(const QString& projectName, const QString& setName) {
    const QString date = CastToDB(platformLongDate());
    const QString time = platformLongTime();
    // One row is enough to tell an empty set from a filled one, because the placeholder is
    // replaced by the first member and does not stand beside real ones.
    fw::RecordSet first = mdlMain::ActiveConnection().select(
        QStringLiteral("SELECT TKey, sProjectName FROM T_SysProjectGroups "
                       "WHERE sProjectGroup = ? LIMIT 1"),
        {CastToDB(setName)});
    // The eof test comes first, as a set without rows has no member to compare.
    if (!first.eof() && first.text(QStringLiteral("sProjectName")) == kEmptyMember) {
        // The first member takes over the placeholder row and its key.
        mdlMain::ActiveConnection().execute(
            QStringLiteral("UPDATE T_SysProjectGroups SET sProcessingDate = ?, "
                           "sProcessingTime = ?, sProjectName = ? "
                           "WHERE sProjectGroup = ? AND TKey = ?"),
            {date, time, CastToDB(projectName), CastToDB(setName),
             first.integer(QStringLiteral("TKey"))});
        return;
    }
    // Reached for a set with real members, and for a name without rows, which thereby becomes a
    // new set.
    InsertRow(date, time, setName, CastToDB(projectName));
}

// Searches all sets, so true means that the project is in at least one of them.
bool CProjectSets::IsProjectInProjectSet(const QString& projectName) {
    return !mdlMain::ActiveConnection()
                .select(QStringLiteral("SELECT sProjectName FROM T_SysProjectGroups "
                                       "WHERE sProjectName = ?"),
                        {CastToDB(projectName)})
                .eof();
}

void CProjectSets::DeleteProjectInSet(const QString& setName, const QString& projectName) {
    mdlMain::ActiveConnection().execute(
        QStringLiteral("DELETE FROM T_SysProjectGroups "
                       "WHERE sProjectGroup = ? AND sProjectName = ?"),
        {CastToDB(setName), CastToDB(projectName)});
    // Must run after the DELETE to see what is left. In a set of A and B, deleting A leaves B and
    // ends here; deleting B then leaves nothing, and the placeholder is written.
    if (IsProjectSetAvailable(setName))
        return;
    // The set outlives its last member as an empty set.
    const ProcessingStamp stamp = ProcessingStamp::now();
    InsertRow(stamp.date, stamp.time, setName, kEmptyMember);
}

// Takes members and placeholder alike, so no empty set remains, unlike after DeleteProjectInSet.
void CProjectSets::DeleteProjectSet(const QString& setName) {
    mdlMain::ActiveConnection().execute(
        QStringLiteral("DELETE FROM T_SysProjectGroups WHERE sProjectGroup = ?"),
        {CastToDB(setName)});
}

void CProjectSets::UpdateProjectSetName(const QString& oldName, const QString& newName) {
    CDictionary words;
    // The dictionary takes plain names, with true for the old words and false for the new ones,
    // while the table below takes converted names.
    words.ParseAndAddWords(oldName, true);
    words.ParseAndAddWords(newName, false);
    mdlMain::ActiveConnection().execute(
        QStringLiteral("UPDATE T_SysProjectGroups SET sProjectGroup = ? "
                       "WHERE sProjectGroup = ?"),
        {CastToDB(newName), CastToDB(oldName)});
}

void CProjectSets::UpdateProjectNameInSets(const QString& oldName, const QString& newName) {
    CDictionary words;
    words.ParseAndAddWords(oldName, true);
    words.ParseAndAddWords(newName, false);
    // Has no condition on the set, so the project is renamed in every set that holds it.
    mdlMain::ActiveConnection().execute(
        QStringLiteral("UPDATE T_SysProjectGroups SET sProjectName = ? "
                       "WHERE sProjectName = ?"),
        {CastToDB(newName), CastToDB(oldName)});
}

double CProjectSets::CountProjectSetsInDB() {
    // The inner query gives one row per set name and the outer one counts those rows: a set with
    // three members and a set with one give 2. Empty sets count too, through their placeholder
    // row.
    return mdlMain::ActiveConnection()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT COUNT(sProjectGroup) FROM "
                               "T_SysProjectGroups GROUP BY sProjectGroup)"))
        .toDouble();
}

double CProjectSets::CountEntrysInLog(const QString& setName) {
    // Fills this object's own lists, so rows from an earlier read on the same object would be
    // counted again.
    GetAvailableProjectSets(setName);
    double sum = 0;
    // Index 0 holds the blank starting entry, so the rows begin at 1.
    for (int i = 1; i < sProjectNames.size(); ++i) {
        if (sProjectNames[i] == kEmptyMember)
            continue;
        // The log refers to projects by key, so each name is looked up first. The sum goes by
        // membership: with all sets read, a project with 5 bookings in two sets adds 10.
        sum += mdlMain::ActiveConnection()
                   .scalar(QStringLiteral("SELECT COUNT(TKey) FROM T_SysActionLog "
                                          "WHERE dProjectKey = ?"),
                           {qint64(CProjects().GetProjectKey(sProjectNames[i]))})
                   .toDouble();
    }
    return sum;
}

double CProjectSets::GetNewTKey(const QString& table) {
    return KeyRule::nextKey(mdlMain::ActiveConnection(), table);
}

QString CProjectSets::CastFromDB(const QString& text) {
    return CCast::CastFromDB(text);
}

QString CProjectSets::CastToDB(const QString& text) {
    return CCast::CastToDB(text);
}
