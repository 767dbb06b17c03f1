/*
 * Reads the keys of a view first and makes the rows from them on demand. count() drives
 * readKeys(), and row() relies on count() to have the keys up to its index before it serves a row
 * from the stretch, from the kept ends or by a new read. All of this stays as read until refresh()
 * drops it, so bookings added in between do not show.
 */
#include "log/QueriedRows.h"

#include "common/mdlMain_messages.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/Row.h"
#include "log/ActionLog.h"
#include "log/Log.h"
#include "log/mdlMain_fills.h"

#include <algorithm>

namespace {

// Rows made at a time.
constexpr int kStretch = 500;

bool optionOn(const char* name) {
    return mdlMain::LoadOptionInteger(0, QString::fromLatin1(name)) == -1;
}

LogTargets allTimeCells() {
    LogTargets targets;
    targets.allTimeCells = true;
    return targets;
}

} // namespace

QueriedRows::QueriedRows(const LogView& view, const QString& viewDate, const QString& viewStartTime,
                         const QString& viewEndTime)
    : m_targets(allTimeCells()), m_view(view), m_viewDate(viewDate), m_viewStartTime(viewStartTime),
      m_viewEndTime(viewEndTime), m_writer(m_targets) {}

// count(1) reads up to 500 keys, while count(501) reads them all, starting over from the first.
int QueriedRows::count(int atMost) {
    // A few rows (a preview's) are counted from the first keys; more, from every key, so that a
    // reader going through the rows does not read the keys again and again.
    if (!m_allKeys && m_keys.size() < atMost)
        readKeys(atMost <= kStretch ? kStretch : INT_MAX);
    return int(std::min<qsizetype>(m_keys.size(), atMost));
}

void QueriedRows::refresh() {
    m_keys.clear();
    m_allKeys = false;
    m_failed = false;
    m_stretch.clear();
    m_ends.clear();
    // Made anew so that nothing the old writer may hold outlives the refresh.
    m_writer = LogRowWriter(m_targets);
}

// Errors in making the query go to the caller here, whereas readKeys() catches them and tells the
// user.
std::optional<LogQuery> QueriedRows::bookings() {
    return mdlMain::ViewQuery(m_view, m_view.activeProjectSet, m_viewDate, m_viewStartTime,
                              m_viewEndTime);
}

// The kinds the view leaves out are passed over here, as the list's fill passes them over.
void QueriedRows::readKeys(int atMost) {
    m_keys.clear();
    // Set before the read, so an empty set or a failed read is final and not tried again at each
    // count(). Only stopping early takes it back.
    m_allKeys = true;
    // Thrown from the row callback to leave forEachRow() once enough keys are there.
    struct Enough {};
    // A lost connection is told like any other failed read.
    try {
        const bool calcOnly = optionOn("FilterCalcActionsOnly");
        const bool withoutCalc = optionOn("FilterCalcWithoutActionsOnly");
        const LogQuery query = mdlMain::ViewQuery(m_view, m_view.activeProjectSet, m_viewDate,
                                                  m_viewStartTime, m_viewEndTime);
        // A set without members lists nothing.
        if (!m_view.activeProjectSet.isEmpty() && query.projectKeys.isEmpty())
            return;
        ActionLog::EnsureViewIndex();
        const SqlPart statement = query.selectKeys();
        mdlMain::ActiveConnection().forEachRow(
            statement.text, statement.params, [&](const fw::Row& row) {
                // The columns are taken by position, so they must match the order in selectKeys().
                // If both options are on, calcOnly decides, as in the totals.
                if (calcOnly || withoutCalc) {
                    const QString kind =
                        m_writer.kind(row.boolean(3), row.number(2), row.text(4), row.number(5));
                    if (kind != (calcOnly ? QLatin1String("CalcAction") : QLatin1String("Action")))
                        return;
                }
                m_keys.append(qint64(row.number(1)));
                if (m_keys.size() >= atMost)
                    throw Enough();
            });
    } catch (const Enough&) {
        m_allKeys = false;
    } catch (const LogQueryError& e) {
        failed(e.message());
    } catch (const fw::DatabaseError& e) {
        failed(QStringLiteral("Die Buchungen konnten nicht gelesen werden: %1")
                   .arg(QString::fromUtf8(e.what())));
    }
}

const LogRow& QueriedRows::row(int index) {
    if (index < 0 || index >= count(index + 1))
        return m_none;
    if (index >= m_first && index < m_first + m_stretch.size())
        return m_stretch[index - m_first];
    const bool end = index == 0 || (m_allKeys && index == m_keys.size() - 1);
    // An end row asked for out of turn is made singly and kept, so the stretch around the row at
    // hand is not thrown away for it.
    if (end && !m_stretch.isEmpty()) {
        auto kept = m_ends.find(index);
        if (kept == m_ends.end())
            kept = m_ends.insert(index, rowsOf({m_keys[index]}).constFirst());
        return *kept;
    }
    readStretch(index);
    return m_stretch[index - m_first];
}

qint64 QueriedRows::bookingKey(int index) {
    return index >= 0 && index < count(index + 1) ? m_keys[index] : 0;
}

void QueriedRows::readStretch(int first) {
    // Starts at the row asked for, which suits reading forwards; each step back before the stretch
    // reads a new one.
    m_first = first;
    m_stretch = rowsOf(m_keys.mid(first, kStretch));
}

QList<LogRow> QueriedRows::rowsOf(const QList<qint64>& keys) {
    CProjects found;
    try {
        ActionLog::GetProgramLogValuesOfKeys(found, keys);
    } catch (const fw::DatabaseError& e) {
        failed(QStringLiteral("Die Buchungen konnten nicht gelesen werden: %1")
                   .arg(QString::fromUtf8(e.what())));
    }
    // Rows are put back into the order of the keys, whatever order they were read in. The arrays
    // count from 1, so the map's default of 0 means not found. Each key yields one row even after
    // a failed read, which row() relies on when it indexes the result.
    QHash<qint64, int> placeOfKey;
    for (int i = 1; i < found.TKey.size(); ++i)
        placeOfKey.insert(qint64(found.TKey[i]), i);
    QList<LogRow> rows;
    rows.reserve(keys.size());
    for (qint64 key : keys) {
        const int i = placeOfKey.value(key);
        rows.append(i > 0 ? m_writer.row(found, i) : LogRow());
    }
    return rows;
}

void QueriedRows::failed(const QString& message) {
    // Each failure is logged, but the box appears once until refresh() resets m_failed.
    qCWarning(lcLog) << "the rows of the view were not read:" << message;
    if (m_failed)
        return;
    m_failed = true;
    mdlMain::MsgBox(true, message, QString(), QStringLiteral("KV-Horatally"));
}
