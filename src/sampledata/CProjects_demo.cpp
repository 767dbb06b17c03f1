#include "db/CProjects.h"

#include "db/CPrefs.h"
#include "db/CProjectSets.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "sampledata/EffortEstimation.h"
#include "sampledata/SampleScript.h"

#include <exception>

namespace {

// Opens the activity and completes it with its duration; the amount follows from the price.
void addEffortActivity(CProjects& projects, const QString& project,
                       const sampledata::EffortActivity& activity) {
    if (!projects.AddInProgramLog(project, 0, activity.text, activity.startDate,
                                  sampledata::kEffortStartTime, QString(), QString(), 0, true,
                                  false, false))
        return;
    projects.AddInProgramLog(project, 0, activity.text, QString(), QString(), activity.endTime,
                             activity.duration, 0, true, true, false);
}

} // namespace

// The sample data of a new database, written in one unit: on any failure nothing of it stays,
// and the reason is kept for the caller's error report.
bool CProjects::BuildDemoDB() {
    QString failure;
    try {
        const SampleScript script = SampleScript::build();
        fw::Database& db = mdlMain::ActiveConnection();
        if (script.run(db, failure)) {
            db.commit();
            return true;
        }
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    m_demoDBFailure =
        QStringLiteral("Die Beispieldaten wurden nicht geschrieben (%1). ").arg(failure);
    return false;
}

// The effort-estimation example, added once per database through the ordinary data operations.
// A project of the example that exists already is left as it is; the set is made only when
// missing. Nothing is committed here.
void CProjects::BuildDemoDBExt() {
    const QString null = QStringLiteral("Null");
    CPrefs prefs;
    if (prefs.LoadOptionInteger(0, sampledata::kEffortGuardOption) != 0)
        return;
    const QList<sampledata::EffortProject> projects = sampledata::effortProjects();
    for (const sampledata::EffortProject& project : projects) {
        if (IsProjectAvailable(project.name))
            continue;
        AddNewProject(project.name);
        prefs.SaveOption(GetProjectKey(project.name), QStringLiteral("ProjectPrice"), null, null,
                         sampledata::kEffortPrice);
        for (const sampledata::EffortActivity& activity : project.activities)
            addEffortActivity(*this, project.name, activity);
    }
    CProjectSets sets;
    if (!sets.IsProjectSetAvailable(sampledata::kEffortProjectSet))
        for (const sampledata::EffortProject& project : projects)
            sets.AddNewProjectSet(sampledata::kEffortProjectSet, project.name);
    prefs.SaveOption(0, sampledata::kEffortGuardOption, null, QStringLiteral("-1"), null);
}
