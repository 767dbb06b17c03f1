/*
 * Tells whether a counter has yet to give its first number, from a list of names kept in one
 * global option. countersMade stores that list, noteBegun takes a name off it, and of looks a name
 * up, unless the option kCountersToBegin is -1, which makes each name Waiting.
 */
#include "report/engine/CounterSeries.h"

#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"

#include <QStringList>

#include <optional>

namespace CounterSeries {
namespace {

// The global option that names the counters that have given no number yet; "-" when none, and
// missing in a database an earlier version made.
const QString kWaiting = QStringLiteral("CountersWithoutNumber");
const QString kNone = QStringLiteral("-");

std::optional<QStringList> waiting() {
    const QString text = mdlMain::LoadOptionString(0, kWaiting);
    // No stored list is not the same as an empty one: of answers Unknown here, but Begun for "-".
    if (text == QLatin1String("Null") || text.isEmpty())
        return std::nullopt;
    if (text == kNone)
        return QStringList();
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Names are joined by blanks and split there again, so a name must hold none.
void store(const QStringList& names) {
    const QString null = QStringLiteral("Null");
    mdlMain::SaveOption(0, kWaiting, names.isEmpty() ? kNone : names.join(QLatin1Char(' ')), null,
                        null);
}

} // namespace

Series of(const QString& name) {
    if (mdlMain::LoadOptionInteger(0, QLatin1String(mdlMain::kCountersToBegin)) == -1)
        return Series::Waiting;
    const std::optional<QStringList> names = waiting();
    if (!names)
        return Series::Unknown;
    return names->contains(name) ? Series::Waiting : Series::Begun;
}

void countersMade(const QStringList& withoutNumber) {
    const QString null = QStringLiteral("Null");
    mdlMain::SaveOption(0, QLatin1String(mdlMain::kCountersToBegin), null, null, null);
    store(withoutNumber);
    mdlMain::ActiveConnection().commit();
}

void noteBegun(const QString& name) {
    std::optional<QStringList> names = waiting();
    // A name not on the list changes nothing and commits nothing.
    if (!names || names->removeAll(name) == 0)
        return;
    store(*names);
    mdlMain::ActiveConnection().commit();
}

} // namespace CounterSeries
