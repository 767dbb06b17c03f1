#include "report/engine/CounterSeries.h"

#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "report/engine/CounterFile.h"

#include <QStringList>

namespace CounterSeries {
namespace {

// The global option that names the counters that have given no number yet.
const QString kWaiting = QStringLiteral("CountersWithoutNumber");

QStringList waiting() {
    const QString text = mdlMain::LoadOptionString(0, kWaiting);
    if (text == QLatin1String("Null"))
        return {};
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void store(const QStringList& names) {
    const QString null = QStringLiteral("Null");
    mdlMain::SaveOption(0, kWaiting, names.isEmpty() ? null : names.join(QLatin1Char(' ')), null,
                        null);
}

} // namespace

bool begun(const QString& name) {
    return mdlMain::LoadOptionInteger(0, QLatin1String(mdlMain::kCountersToBegin)) != -1 &&
           !waiting().contains(name);
}

void countersMade() {
    const QString null = QStringLiteral("Null");
    mdlMain::SaveOption(0, QLatin1String(mdlMain::kCountersToBegin), null, null, null);
    store({CounterFile::invoice().name, CounterFile::offer().name});
    mdlMain::ActiveConnection().commit();
}

void noteBegun(const QString& name) {
    QStringList names = waiting();
    if (names.removeAll(name) == 0)
        return;
    store(names);
    mdlMain::ActiveConnection().commit();
}

} // namespace CounterSeries
