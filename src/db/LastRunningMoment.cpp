/*
 * Stores two moments as text options and reads them back. keep() writes both in ISO form with
 * their UTC offset, and the load methods parse that text, giving an invalid moment where it does
 * not parse.
 */
#include "db/LastRunningMoment.h"

#include "db/Log.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"

namespace {

const QString kOption = QStringLiteral("LastRunningMoment");
const QString kStartOption = QStringLiteral("RunningBookingStart");

QString withOffset(const QDateTime& moment) {
    // Without the fixed offset, Qt's ISO text of a local time carries none.
    return moment.toOffsetFromUtc(moment.offsetFromUtc()).toString(Qt::ISODate);
}

// A moment stored by an earlier version has no offset: it is read as local time.
QDateTime loaded(const QString& option) {
    return QDateTime::fromString(mdlMain::LoadOptionString(0, option), Qt::ISODate);
}

} // namespace

void LastRunningMoment::keep(fw::Database& db, const QDateTime& moment,
                             const QDateTime& runningStart) {
    // Options are saved through the project database, so other connections are ignored.
    if (&db != mdlMain::gActiveProjectsDB.get())
        return;
    const QString null = QStringLiteral("Null");
    try {
        mdlMain::SaveOption(0, kOption, withOffset(moment), null, null);
        mdlMain::SaveOption(0, kStartOption, withOffset(runningStart), null, null);
    } catch (const fw::DatabaseError& error) {
        qCWarning(lcDb) << "last running moment not kept:" << error.what();
    }
}

QDateTime LastRunningMoment::load() {
    return loaded(kOption);
}

QDateTime LastRunningMoment::loadRunningStart() {
    return loaded(kStartOption);
}
