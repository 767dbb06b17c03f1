#include "db/CProjects.h"

#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "sampledata/SampleScript.h"

#include <exception>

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

void CProjects::BuildDemoDBExt() {}
