/*
 * Reads and changes the flags, budget and name of project rows, and deletes a project with what
 * hangs on it. Rows are found by name in the form CastToDB gives, so plain names must be converted
 * before they are compared or written. Changes that take several statements run inside a savepoint
 * that is released at the end.
 */
#include "db/CProjects.h"

#include "db/CDictionary.h"
#include "db/CProjectSets.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "fw/Savepoint.h"

namespace {

// The plain name of the first project whose flag column is set; empty when none is.
QString firstFlagged(CProjects& projects, const QString& column) {
    // The column name becomes part of the SQL text, so pass only fixed names. Without an ORDER BY,
    // the database decides which of several flagged rows comes first.
    fw::RecordSet rs = mdlMain::ActiveConnection().select(
        QStringLiteral("SELECT %1, sProject FROM T_SysProjects").arg(column));
    for (; !rs.eof(); rs.moveNext()) {
        if (rs.boolean(column))
            return projects.CastFromDB(rs.text(QStringLiteral("sProject")));
    }
    return {};
}

} // namespace

QString CProjects::GetDefaultProject() {
    return firstFlagged(*this, QStringLiteral("bDefault"));
}

QString CProjects::GetPriceMaster() {
    return firstFlagged(*this, QStringLiteral("bPriceMaster"));
}

void CProjects::UpdateBudget(const QString& project, double budget, bool alert) {
    mdlMain::ActiveConnection().execute(
        QStringLiteral("UPDATE T_SysProjects SET dBudget = ?, bAlertOnBudget = ? "
                       "WHERE sProject = ?"),
        {budget, alert ? 1 : 0, CastToDB(project)});
}

void CProjects::UpdateProjectName(const QString& oldName, const QString& newName) {
    CDictionary words;
    words.ParseAndAddWords(oldName, true);
    words.ParseAndAddWords(newName, false);
    // Bookings refer to the project by key, so they need no change here. A name that matches no
    // row changes nothing in this table.
    mdlMain::ActiveConnection().execute(
        QStringLiteral("UPDATE T_SysProjects SET sProject = ? WHERE sProject = ?"),
        {CastToDB(newName), CastToDB(oldName)});
}

void CProjects::SetPriceMaster(const QString& project) {
    fw::Database& db = mdlMain::ActiveConnection();
    fw::Savepoint both(db);
    // Clearing comes first, since the reverse order would wipe the flag just set. If no project
    // has the name, none is price master afterwards.
    db.execute(QStringLiteral("UPDATE T_SysProjects SET bPriceMaster = 0"));
    db.execute(QStringLiteral("UPDATE T_SysProjects SET bPriceMaster = 1 WHERE sProject = ?"),
               {CastToDB(project)});
    both.release();
}

void CProjects::SetLogAll(const QString& project, bool flag) {
    mdlMain::ActiveConnection().execute(
        QStringLiteral("UPDATE T_SysProjects SET bLogAll = ? WHERE sProject = ?"),
        {flag ? 1 : 0, CastToDB(project)});
}

bool CProjects::GetLogAll(const QString& project) {
    fw::RecordSet rs = mdlMain::ActiveConnection().select(
        QStringLiteral("SELECT bLogAll FROM T_SysProjects WHERE sProject = ?"),
        {CastToDB(project)});
    // An unknown project counts as not set.
    return !rs.eof() && rs.boolean(QStringLiteral("bLogAll"));
}

double CProjects::CountProjectsInDB() {
    return mdlMain::ActiveConnection()
        .scalar(QStringLiteral("SELECT COUNT(TKey) FROM T_SysProjects"))
        .toDouble();
}

void CProjects::DeleteProject(const QString& project) {
    fw::Database& db = mdlMain::ActiveConnection();
    fw::Savepoint all(db);
    const QString stored = CastToDB(project);
    // The key must be read before the project row goes, because the bookings are found only
    // through it.
    const qint64 key =
        db.scalar(QStringLiteral("SELECT TKey FROM T_SysProjects WHERE sProject = ?"), {stored})
            .toLongLong();
    // A name that no project has must not take the bookings of no project with it.
    if (key != 0)
        db.execute(QStringLiteral("DELETE FROM T_SysActionLog WHERE dProjectKey = ?"), {key});
    db.execute(QStringLiteral("DELETE FROM T_SysProjects WHERE sProject = ?"), {stored});
    fw::RecordSet sets = db.select(
        QStringLiteral("SELECT sProjectGroup FROM T_SysProjectGroups WHERE sProjectName = ?"),
        {stored});
    for (; !sets.eof(); sets.moveNext()) {
        // Sets hold the project by name, not by key. The set name is converted back because
        // DeleteProjectInSet is given plain names here.
        CProjectSets().DeleteProjectInSet(CastFromDB(sets.text(QStringLiteral("sProjectGroup"))),
                                          project);
    }
    all.release();
}
