#include "report/engine/CounterSeries.h"

#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "report/engine/CounterFile.h"

#include <QStringList>

namespace CounterSeries {
namespace {

QString option() {
    return QLatin1String(mdlMain::kCountersToBegin);
}

// The counters that have given no number yet.
QStringList waiting() {
    const QString text = mdlMain::LoadOptionString(0, option());
    if (text == QLatin1String("Null"))
        return {};
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

void store(const QStringList& names) {
    const QString null = QStringLiteral("Null");
    mdlMain::SaveOption(0, option(), names.isEmpty() ? null : names.join(QLatin1Char(' ')), null,
                        null);
    mdlMain::ActiveConnection().commit();
}

} // namespace

bool begun(const QString& name) {
    return mdlMain::LoadOptionInteger(0, option()) != -1 && !waiting().contains(name);
}

void countersMade() {
    store({CounterFile::invoice().name, CounterFile::offer().name});
}

void noteBegun(const QString& name) {
    QStringList names = waiting();
    if (names.removeAll(name) > 0)
        store(names);
}

} // namespace CounterSeries
