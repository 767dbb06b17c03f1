#include "db/LastRunningMoment.h"

#include "db/Log.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"

namespace {

const QString kOption = QStringLiteral("LastRunningMoment");

} // namespace

void LastRunningMoment::keep(fw::Database& db) {
    if (&db != mdlMain::gActiveProjectsDB.get())
        return;
    const QString null = QStringLiteral("Null");
    try {
        mdlMain::SaveOption(0, kOption, fw::Clock::now().toString(Qt::ISODate), null, null);
    } catch (const fw::DatabaseError& error) {
        qCWarning(lcDb) << "last running moment not kept:" << error.what();
    }
}

QDateTime LastRunningMoment::load() {
    return QDateTime::fromString(mdlMain::LoadOptionString(0, kOption), Qt::ISODate);
}
