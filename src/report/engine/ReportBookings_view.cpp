/*
 * Works out what holds for the view as a whole, each answer once per run. selection comes first
 * and the others build on it: sums counts the selected bookings, period takes their dates from the
 * database or the rows, and viewVat combines the project rates with the sums. Each method calls
 * those it needs, so a caller need not keep an order. An answer that could not be read is kept as
 * such until reset.
 */
#include "report/engine/ReportBookings.h"

#include "common/mdlMain_dates.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/RecordSet.h"
#include "log/ActionLog.h"
#include "log/LogRowWriter.h"
#include "log/ViewRows.h"
#include "log/mdlMain_fills.h"
#include "report/engine/Log.h"

#include <QDate>

// What the report reads of the view as a whole: the selection of its bookings, the totals the
// main window counts of them, and the dates they span.

namespace {

// Passed to FormatDate as a sample of the form wanted. dateOf reads the result back as
// "dd.MM.yyyy", so the two must change together.
const QString kShortDate = QStringLiteral("30.05.2003");

QString shortDate(const QString& cell) {
    return mdlMain::FormatDate(cell, kShortDate);
}

// A text that is no such date gives an invalid QDate, which callers must test before comparing.
QDate dateOf(const QString& shortText) {
    return QDate::fromString(shortText, QStringLiteral("dd.MM.yyyy"));
}

// A view in date order, whose first and last rows hold its earliest and latest date.
bool inDateOrder(const LogQuery& query) {
    return query.orderBy.isEmpty() && !query.orderByName;
}

} // namespace

const std::optional<LogQuery>& ReportBookings::selection() {
    if (m_selectionRead)
        return m_selection;
    // Set before the attempt, so that a selection that failed once is not tried and logged again
    // in this run.
    m_selectionRead = true;
    if (!m_viewRows || !mdlMain::ProjectsDBOpen())
        return m_selection;
    try {
        m_selection = m_viewRows->bookings();
    } catch (const LogQueryError& error) {
        qCWarning(lcReport).noquote()
            << "the view's bookings were not selected:" << error.message();
    } catch (const fw::DatabaseError& error) {
        qCWarning(lcReport) << "the view's bookings were not selected:" << error.what();
    }
    return m_selection;
}

const std::optional<LogSums>& ReportBookings::sums() {
    if (m_sumsRead)
        return m_sums;
    m_sumsRead = true;
    // The call also fills m_selection, which is dereferenced below.
    if (!selection())
        return m_sums;
    try {
        LogRowWriter options({});
        m_sums = LogSums::of(*m_selection, options);
    } catch (const fw::DatabaseError& error) {
        qCWarning(lcReport) << "the view's totals were not read:" << error.what();
    }
    return m_sums;
}

bool ReportBookings::counts(const QString& kind, double projectKey) {
    // sums must be asked first: it fills m_sums, and the right side is reached only when it holds
    // a value.
    return !sums() || m_sums->counts(kind, projectKey);
}

const ReportBookings::Period& ReportBookings::period() {
    if (m_period)
        return *m_period;
    // An empty period is stored first, so a view without rows is answered from the cache next
    // time.
    m_period = Period();
    if (!m_viewRows || m_viewRows->count(1) < 1)
        return *m_period;
    // The first row tells whether the view is cumulated. A group may cover several days, so its
    // dates come from the bookings rather than from its cell.
    const bool groups = m_viewRows->row(0).tag == mdlMain::kAggregateRow;
    if (groups && selection())
        m_period = periodOfGroups(*m_selection);
    // Also reached when the groups' dates could not be read; then the rows' cells are scanned as
    // the next best source. periodOfGroups gives both dates or neither, so testing one is enough.
    if (m_period->first.isEmpty())
        m_period = periodOfRows(!groups && selection() && inDateOrder(*m_selection));
    return *m_period;
}

// Needs at least one row, which period has checked. It starts with the dates of the first and last
// row and widens them by a scan unless the rows are in date order.
ReportBookings::Period ReportBookings::periodOfRows(bool dateOrder) {
    const int rows = m_viewRows->count();
    Period period{shortDate(m_viewRows->row(0).cells[1]),
                  shortDate(m_viewRows->row(rows - 1).cells[1])};
    QDate first = dateOf(period.first);
    QDate last = dateOf(period.last);
    // Many rows share a date, so each cell text is parsed once and its date looked up afterwards.
    QHash<QString, QDate> read;
    // In date order the loop starts at its end and does nothing: the two outer rows suffice.
    for (int row = dateOrder ? rows : 0; row < rows; ++row) {
        const QString& cell = m_viewRows->row(row).cells[1];
        auto known = read.constFind(cell);
        if (known == read.cend())
            known = read.insert(cell, dateOf(shortDate(cell)));
        if (!known->isValid())
            continue;
        if (!first.isValid() || *known < first) {
            first = *known;
            period.first = shortDate(cell);
        }
        if (!last.isValid() || *known > last) {
            last = *known;
            period.last = shortDate(cell);
        }
    }
    // Needed where the scan was left out and the view runs backwards: a first row of 31.01.2026
    // and a last row of 06.01.2026 change places.
    if (first.isValid() && last.isValid() && last < first)
        std::swap(period.first, period.last);
    return period;
}

ReportBookings::Period ReportBookings::periodOfGroups(const LogQuery& groups) const {
    const SqlPart where = groups.where();
    try {
        ActionLog::EnsureViewIndex();
        // The condition is joined straight to the table name, so its text must bring its own
        // leading blank. With no booking selected MIN and MAX are NULL, the dates invalid and the
        // period empty.
        fw::RecordSet rs = mdlMain::ActiveConnection().select(
            QStringLiteral("SELECT MIN(daStartDate) AS first, MAX(daStartDate) AS last FROM "
                           "T_SysActionLog") +
                where.text,
            where.params);
        const QDate first = QDate::fromString(rs.text(QStringLiteral("first")), Qt::ISODate);
        const QDate last = QDate::fromString(rs.text(QStringLiteral("last")), Qt::ISODate);
        if (first.isValid() && last.isValid())
            return {mdlMain::FormatDateToGerman(first, false),
                    mdlMain::FormatDateToGerman(last, false)};
    } catch (const fw::DatabaseError& error) {
        qCWarning(lcReport) << "the dates of the view's groups were not read:" << error.what();
    }
    return {};
}

// The result is kept whatever the name, so the name of the first call in a run decides.
const ReportBookings::ViewVat& ReportBookings::viewVat(const QString& name) {
    if (m_viewVat)
        return *m_viewVat;
    m_viewVat = ViewVat();
    ViewVat& vat = *m_viewVat;
    const QList<qint64> keys = selection() ? m_selection->projectKeys : QList<qint64>();
    // Without known projects the display options' rate stands for the whole view, as a single
    // rate.
    if (keys.isEmpty())
        vat.rates << programTaxes();
    for (qint64 key : keys) {
        const double rate = rateOf(double(key));
        const bool withVat = project(double(key)).withVat;
        // Comparing with the first member is enough to notice a mix. Rates 19, 7, 19 give the list
        // 19, 7 and single false; 19 with VAT and 19 without give one rate but also single false.
        if (!vat.rates.isEmpty() && (rate != vat.rates.first() || withVat != vat.withVat))
            vat.single = false;
        // The first member sets the mode. This must come before its rate is added, since the empty
        // list marks the first turn.
        if (vat.rates.isEmpty())
            vat.withVat = withVat;
        if (!vat.rates.contains(rate))
            vat.rates << rate;
    }
    // With a single rate the amounts stay 0; they are filled for a mixed view only.
    if (vat.single || !sums())
        return vat;
    try {
        const SetVat set = SetVat::of(*m_sums, name);
        // Assigned after SetVat::of, so that a failure there leaves all three amounts at 0.
        vat.net = m_sums->amount;
        vat.vat = set.vat;
        vat.vatOnTop = set.vatOnTop;
    } catch (const fw::DatabaseError& error) {
        qCWarning(lcReport) << "the VAT of the set's members was not read:" << error.what();
    }
    return vat;
}
