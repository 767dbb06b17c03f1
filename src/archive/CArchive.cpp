/*
 * Lists, looks up and deletes entries in the archive tables over the global connection. Names pass
 * through CastToDB before they are bound to a statement and through CastFromDB after they are
 * read.
 */
#include "archive/CArchive.h"

#include "common/CCast.h"
#include "db/KeyRule.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/Row.h"
#include "fw/Savepoint.h"

#include <QSet>

void CArchive::GetAvailableObjectsInArchive() {
    fw::Database& db = mdlMain::ActiveConnection();
    db.forEachRow(QStringLiteral("SELECT sProject FROM T_SysProjectsArchive"), {},
                  [this](const fw::Row& row) {
                      // The name and its flag are appended together; one without the other would
                      // shift the kind of every later entry.
                      sObjectNames << CastFromDB(row.text(1));
                      bProjectSets << false;
                  });
    // A set is one membership row per member; it is listed once, whatever the projects before it
    // are called.
    QSet<QString> sets;
    db.forEachRow(QStringLiteral("SELECT sProjectGroup FROM T_SysProjectGroupsArchive"), {},
                  [this, &sets](const fw::Row& row) {
                      const QString name = CastFromDB(row.text(1));
                      // A set with three members yields three rows: the first adds the name, the
                      // other two stop here.
                      if (sets.contains(name))
                          return;
                      sets.insert(name);
                      sObjectNames << name;
                      bProjectSets << true;
                  });
}

void CArchive::DeleteFromArchive(const QString& project, const QString& projectSet) {
    fw::Database& db = mdlMain::ActiveConnection();
    // A statement that throws skips release(), so the savepoint takes back the deletions before
    // it.
    fw::Savepoint deletion(db);
    // projectSet counts only when project is empty. Only membership rows go then; the member
    // projects' own rows are not touched.
    if (project.isEmpty()) {
        db.execute(QStringLiteral("DELETE FROM T_SysProjectGroupsArchive WHERE sProjectGroup = ?"),
                   {CastToDB(projectSet)});
        deletion.release();
        return;
    }
    const QString name = CastToDB(project);
    const QString ofProject =
        QStringLiteral("(SELECT TKey FROM T_SysProjectsArchive WHERE sProject = ?)");
    for (const char* table :
         {"T_SysActionLogArchive", "T_SysProgramsArchive", "T_SysDynOptionsArchive"}) {
        db.execute(QStringLiteral("DELETE FROM %1 WHERE dProjectKey IN %2")
                       .arg(QLatin1String(table), ofProject),
                   {name});
    }
    // The project row goes last: the deletions above find their rows through its TKey, and with it
    // gone the subselect would be empty and they would delete nothing.
    db.execute(QStringLiteral("DELETE FROM T_SysProjectsArchive WHERE sProject = ?"), {name});
    deletion.release();
}

bool CArchive::IsInArchive(const QString& name, bool projectSet) {
    const QString sql =
        projectSet
            ? QStringLiteral("SELECT 1 FROM T_SysProjectGroupsArchive WHERE sProjectGroup = ?")
            : QStringLiteral("SELECT 1 FROM T_SysProjectsArchive WHERE sProject = ?");
    // The query yields 1 for a match; without a matching row the value is invalid, which means not
    // archived.
    return mdlMain::ActiveConnection().scalar(sql, {CastToDB(name)}).isValid();
}

QString CArchive::CastToDB(const QString& text) {
    return CCast::CastToDB(text);
}

QString CArchive::CastFromDB(const QString& stored) {
    return CCast::CastFromDB(stored);
}

double CArchive::GetNewTKey(const QString& table) {
    return KeyRule::nextKey(mdlMain::ActiveConnection(), table);
}
