/*
 * Answers a report run's questions about single bookings and projects from the database, reading
 * on demand and caching the answers. reset starts a run and drops the caches; after that the calls
 * may come in any order. bookingOfRow fills its cache through loadFrom, a stretch of rows at a
 * time, while project and programTaxes read a value once, and rateOf combines the two. A database
 * error is logged and leaves default values, so the report goes on.
 */
#include "report/engine/ReportBookings.h"

#include "common/CCast.h"
#include "common/WallClock.h"
#include "db/CPrefs.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/Row.h"
#include "log/ActionLog.h"
#include "log/ViewRows.h"
#include "report/engine/Log.h"

#include <QStringList>
#include <QVariantList>

namespace {

// Bookings read in one query: the rows from the one asked for on (bound parameters stay well
// below the engine's limit).
constexpr int kRowsPerQuery = 500;

} // namespace

// The view's rows are not owned here: they must live as long as questions about them are asked.
// With null no booking is found.
void ReportBookings::reset(ViewRows* rows) {
    m_viewRows = rows;
    m_rows.clear();
    m_projects.clear();
    m_programTaxesRead = false;
    m_selection.reset();
    m_selectionRead = false;
    m_sums.reset();
    m_sumsRead = false;
    m_period.reset();
    m_viewVat.reset();
}

// The reference points into the cached stretch, which the next loadFrom clears; copy the booking
// to keep it past a call for another row.
const ReportBookings::Booking& ReportBookings::bookingOfRow(int row) {
    if (!m_viewRows || row < 0 || row >= m_viewRows->count(row + 1))
        return m_none;
    if (!m_rows.contains(row))
        loadFrom(row);
    const auto found = m_rows.constFind(row);
    return found == m_rows.cend() ? m_none : *found;
}

// Replaces the cached stretch by one that starts at the row asked for: row 1200 of a long view
// brings rows 1200 to 1699. Reading downwards is therefore cheap, while going back to row 1199
// costs a new query.
void ReportBookings::loadFrom(int row) {
    const int end = m_viewRows->count(row + kRowsPerQuery);
    QHash<qint64, QList<int>> rowsOfKey;
    QVariantList keys;
    QStringList marks;
    m_rows.clear();
    for (int r = row; r < end; ++r) {
        // Entered as not found at first, so that a row without a booking, or one whose query
        // failed, is not asked for again while the stretch is kept.
        m_rows.insert(r, Booking());
        const qint64 key = m_viewRows->bookingKey(r);
        if (key == 0)
            continue;
        // Rows may share a booking: its key is bound once, and the result goes to each of those
        // rows.
        if (!rowsOfKey.contains(key)) {
            keys << key;
            marks << QStringLiteral("?");
        }
        rowsOfKey[key].append(r);
    }
    if (keys.isEmpty() || !mdlMain::ProjectsDBOpen())
        return;
    try {
        // The columns are read by position from 1, so their order in the SELECT must match the
        // numbers below. The LEFT JOIN keeps a booking whose project row is missing.
        mdlMain::ActiveConnection().forEachRow(
            QStringLiteral("SELECT a.TKey, a.dProjectKey, a.sTime, p.sProject, a.sStartDate, "
                           "a.sStartTime, a.sEndTime FROM T_SysActionLog a LEFT JOIN "
                           "T_SysProjects p ON p.TKey = a.dProjectKey WHERE a.TKey IN (%1)")
                .arg(marks.join(QStringLiteral(", "))),
            keys, [&](const fw::Row& found) {
                // The length its row shows, also where an earlier version stored one negative.
                const QString length = WallClock::shownLength(
                    CCast::CastFromDB(found.text(5)), found.text(6), found.text(7), found.text(3));
                const Booking booking{true, found.number(2), CCast::CastFromDB(found.text(4)),
                                      length};
                for (int r : rowsOfKey.value(qint64(found.number(1))))
                    m_rows[r] = booking;
            });
    } catch (const fw::DatabaseError& error) {
        qCWarning(lcReport) << "the list's bookings were not read:" << error.what();
    }
}

// The facts are stored even when reading them failed, so a project is tried once per run. Key 0
// gets the defaults without a query. A later insert may move the table's entries, so the reference
// holds only until another project is read.
const ReportBookings::Project& ReportBookings::project(double projectKey) {
    if (const auto known = m_projects.constFind(projectKey); known != m_projects.cend())
        return *known;
    Project facts;
    if (projectKey != 0 && mdlMain::ProjectsDBOpen()) {
        try {
            const QHash<QString, CPrefs::OptionNumbers> options = CPrefs().LoadOptionNumbers(
                projectKey, {QStringLiteral("ProjectTaxes"), QStringLiteral("WithMwSt")});
            facts.rate = options.value(QStringLiteral("ProjectTaxes")).dbl;
            // The option stores yes as -1.
            facts.withVat = options.value(QStringLiteral("WithMwSt")).integer == -1;
            // Made before the two queries below, which sort by the index's columns.
            ActionLog::EnsureViewIndex();
            facts.firstKey = firstOrLast(projectKey, false);
            facts.lastKey = firstOrLast(projectKey, true);
        } catch (const fw::DatabaseError& error) {
            qCWarning(lcReport) << "the options of project" << projectKey
                                << "were not read:" << error.what();
        }
    }
    return *m_projects.insert(projectKey, facts);
}

// On the list's view index, which holds the project's bookings by start date and end time.
qint64 ReportBookings::firstOrLast(double projectKey, bool last) const {
    const QVariant key = mdlMain::ActiveConnection().scalar(
        last ? QStringLiteral("SELECT TKey FROM T_SysActionLog WHERE dProjectKey = ? ORDER BY "
                              "daStartDate DESC, sEndTime DESC LIMIT 1")
             : QStringLiteral("SELECT TKey FROM T_SysActionLog WHERE dProjectKey = ? ORDER BY "
                              "daStartDate, sEndTime LIMIT 1"),
        {projectKey});
    return key.isValid() ? key.toLongLong() : -1;
}

double ReportBookings::programTaxes() {
    if (m_programTaxesRead)
        return m_programTaxes;
    // Set before the attempt, so that a failed read is not repeated for each row of the report.
    m_programTaxesRead = true;
    if (!mdlMain::ProjectsDBOpen())
        return m_programTaxes;
    try {
        CPrefs prefs;
        prefs.GetProgramOptions();
        m_programTaxes = prefs.dTaxes;
    } catch (const fw::DatabaseError& error) {
        qCWarning(lcReport) << "the display options were not read:" << error.what();
    }
    return m_programTaxes;
}

// A project rate of -1 bills 0, a rate of 0 takes the display options' rate, and 19 stays 19.
double ReportBookings::rateOf(double projectKey) {
    const double rate = project(projectKey).rate;
    if (rate == -1)
        return 0;
    return rate == 0 ? programTaxes() : rate;
}
