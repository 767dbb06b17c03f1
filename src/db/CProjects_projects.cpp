/*
 * Looks up and maintains the rows of T_SysProjects by project name. Names pass through CastToDB on
 * the way into a query and through CastFromDB on the way out, so both sides of a comparison have
 * the stored form. The key that GetProjectKey finds is what bookings carry as their link to a
 * project.
 */
#include "db/CProjects.h"

#include "db/CDictionary.h"
#include "db/ProcessingStamp.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/Savepoint.h"

bool CProjects::IsProjectAvailable(const QString& project) {
    return !mdlMain::ActiveConnection()
                .select(QStringLiteral("SELECT sProject FROM T_SysProjects WHERE sProject = ?"),
                        {CastToDB(project)})
                .eof();
}

bool CProjects::AddNewProject(const QString& project) {
    const ProcessingStamp stamp = ProcessingStamp::now();
    const double key = GetNewTKey(QStringLiteral("T_SysProjects"));
    // Budget, default mark and the three flags are not named here, so they start as NULL.
    mdlMain::ActiveConnection().execute(
        QStringLiteral("INSERT INTO T_SysProjects (TKey, sProcessingDate, sProcessingTime, "
                       "sProject) VALUES (?, ?, ?, ?)"),
        {qint64(key), stamp.date, stamp.time, CastToDB(project)});
    // With false the words of the name are added; UpdateZeroEntrysInLog passes true where a
    // booking is dropped with its words.
    CDictionary().ParseAndAddWords(project, false);
    return true;
}

// Appends one entry per row to five lists, so the same index means the same project in each of
// them. Nothing is cleared first: a second call on the same object appends the rows again.
void CProjects::GetAvailibleProjects() {
    fw::RecordSet rs = mdlMain::ActiveConnection().select(
        QStringLiteral("SELECT sProject, dBudget, bAlertOnBudget, bPriceMaster, bLogAll FROM "
                       "T_SysProjects ORDER BY sProject"));
    for (; !rs.eof(); rs.moveNext()) {
        sProjects << CastFromDB(rs.text(QStringLiteral("sProject")));
        dBudgets << rs.number(QStringLiteral("dBudget"));
        bAlertOnBudgets << rs.boolean(QStringLiteral("bAlertOnBudget"));
        bPriceMaster << rs.boolean(QStringLiteral("bPriceMaster"));
        bLogAll << rs.boolean(QStringLiteral("bLogAll"));
    }
}

void CProjects::SetDefaultProject(const QString& project) {
    fw::Database& db = mdlMain::ActiveConnection();
    // Clearing the old default and setting the new one count as one change; a failure between them
    // would otherwise leave no default project.
    fw::Savepoint both(db);
    db.execute(QStringLiteral("UPDATE T_SysProjects SET bDefault = 0"));
    db.execute(QStringLiteral("UPDATE T_SysProjects SET bDefault = 1 WHERE sProject = ?"),
               {CastToDB(project)});
    both.release();
}

bool CProjects::IsProjectDefault(const QString& project) {
    fw::RecordSet rs = mdlMain::ActiveConnection().select(
        QStringLiteral("SELECT bDefault FROM T_SysProjects WHERE sProject = ?"),
        {CastToDB(project)});
    return !rs.eof() && rs.boolean(QStringLiteral("bDefault"));
}

double CProjects::GetProjectKey(const QString& project) {
    // No name means key 0, without a query. RepairAfterACrash deletes the bookings stored under
    // that key.
    if (project.isEmpty())
        return 0;
    return mdlMain::ActiveConnection()
        .scalar(QStringLiteral("SELECT TKey FROM T_SysProjects WHERE sProject = ?"),
                {CastToDB(project)})
        .toDouble();
}
