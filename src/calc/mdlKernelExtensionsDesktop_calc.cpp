#include "calc/mdlKernelExtensionsDesktop_calc.h"

#include "calc/ActivityRewriter.h"
#include "calc/BookingRows.h"
#include "calc/UnderWatch.h"
#include "common/CTime.h"
#include "common/WallClock.h"
#include "common/mdlMain_amounts.h"
#include "db/CPrefs.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/Regional.h"
#include "log/ActionLog.h"
#include "log/LogQuery.h"
#include "projects/mdlMain_projects.h"
#include "view/mdlMain_view.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Beyond so many changed days one walk over every booking is the quicker.
constexpr int kMostChangedDays = 400;

struct CalcOptions {
    double rate = 0; // CalcProjectPrice, else ProjectPrice
    double projectPrice = 0;
    bool withTimes = false;
    bool linked = false;
    bool calcPrice = false;
};

CalcOptions calcOptionsOf(double projectKey) {
    const QString calcProjectPrice = QStringLiteral("CalcProjectPrice");
    const QString projectPrice = QStringLiteral("ProjectPrice");
    const QString calcWithTimes = QStringLiteral("CalcWithTimes");
    const QString linkedSimple = QStringLiteral("LinkedTimesSimple");
    const QString linkedComplex = QStringLiteral("LinkedTimesComplex");
    const auto stored = CPrefs().LoadOptionNumbers(
        projectKey, {calcProjectPrice, projectPrice, calcWithTimes, linkedSimple, linkedComplex});
    CalcOptions options;
    const double calcPrice = stored.value(calcProjectPrice).dbl;
    options.calcPrice = calcPrice != 0;
    options.projectPrice = stored.value(projectPrice).dbl;
    options.rate = options.calcPrice ? calcPrice : options.projectPrice;
    options.withTimes = stored.value(calcWithTimes).integer == -1;
    options.linked =
        stored.value(linkedSimple).integer == -1 || stored.value(linkedComplex).integer == -1;
    return options;
}

// The active project's bookings (activities only, or every kind) in ascending date, end and
// activity order, whatever order the main list shows: an activity's values must not depend on
// how the list is sorted. Filtered: only those under the main list's text and date filter.
LogQuery calculationQuery(double projectKey, bool actionsOnly, bool filtered) {
    LogQuery query;
    query.projectKeys = {qint64(projectKey)};
    query.kinds.actions = actionsOnly;
    query.dateASC = true;
    if (filtered)
        query.filter = {mdlMain::sgFilterValue, mdlMain::sgFilterDate1, mdlMain::sgFilterDate2};
    return query;
}

// The days a run reads, and those of them whose activities it rewrites; a run without them
// reads and rewrites every day.
struct Days {
    QStringList read;
    QSet<QString> rewritten;
};

QString dayBefore(const QString& day) {
    return QDate::fromString(day, Qt::ISODate).addDays(-1).toString(Qt::ISODate);
}

QString dayAfter(const QString& day) {
    return QDate::fromString(day, Qt::ISODate).addDays(1).toString(Qt::ISODate);
}

// The bookings a run reads, in the order in which they ended, and which of its activities it
// rewrites. A night shift counts the program time of the next morning up to its end, and the
// morning's first activity begins after it: so a run over some days also reads the days beside
// them, and rewrites with its days a night shift that ends on one of them and the activities of
// the morning after one of their night shifts.
class Walk {
public:
    // Every booking of the selection, each rewritten.
    explicit Walk(QList<BookingRow> rows) : m_rows(InOrderOfTheirEnds(std::move(rows))) {}
    Walk(QList<BookingRow> rows, QSet<QString> rewritten, QList<BookingRow> neighbours)
        : m_restricted(true), m_rewritten(std::move(rewritten)) {
        rows << neighbours;
        // The neighbours' days are none of the run's: sorted by day, each day keeps its order.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const BookingRow& a, const BookingRow& b) { return a.day < b.day; });
        m_rows = InOrderOfTheirEnds(std::move(rows));
        for (const BookingRow& row : m_rows) {
            if (row.overnight)
                m_nightDays << row.day;
        }
    }

    const QList<BookingRow>& rows() const { return m_rows; }

    bool rewrites(const BookingRow& row) const {
        if (!m_restricted || m_rewritten.contains(row.day))
            return true;
        if (row.overnight)
            return m_rewritten.contains(row.endDay);
        const QString before = dayBefore(row.day);
        return row.action && m_nightDays.contains(before) && m_rewritten.contains(before);
    }

private:
    QList<BookingRow> m_rows;
    bool m_restricted = false;
    QSet<QString> m_rewritten;
    QSet<QString> m_nightDays; // days on which a night shift begins
};

// The days before and after those given that are not among them.
QStringList neighboursOf(const QSet<QString>& days) {
    QSet<QString> next;
    for (const QString& day : days)
        next << dayBefore(day) << dayAfter(day);
    next.subtract(days);
    next.remove(QString());
    return QStringList(next.cbegin(), next.cend());
}

// The days a filter names plainly ("08.03.2027"); none for a pattern.
QSet<QString> filterDays() {
    QSet<QString> days;
    for (const QString& typed : {mdlMain::sgFilterDate1, mdlMain::sgFilterDate2}) {
        QDate date;
        if (!typed.isEmpty() && !typed.contains(QLatin1Char('*')) &&
            fw::Regional::readDayMonthYear(typed, date))
            days << date.toString(Qt::ISODate);
    }
    return days;
}

QList<BookingRow> neighbourRows(const LogQuery& query, const QStringList& days) {
    LogQuery neighbours = query;
    neighbours.filter.date1.clear();
    neighbours.filter.date2.clear();
    QList<BookingRow> rows;
    for (qsizetype from = 0; from < days.size(); from += kMostChangedDays) {
        neighbours.days = days.mid(from, kMostChangedDays);
        rows << ReadBookingRows(neighbours);
    }
    return rows;
}

Walk bookingsToCalculate(double projectKey, bool filtered, const Days* days) {
    LogQuery query = calculationQuery(projectKey, false, filtered);
    if (days)
        query.days = days->read;
    QList<BookingRow> rows = ReadBookingRows(query);
    const bool someDays =
        filtered && !(query.filter.date1.isEmpty() && query.filter.date2.isEmpty());
    if (!days && !someDays)
        return Walk(std::move(rows));
    QSet<QString> read =
        days ? QSet<QString>(days->read.cbegin(), days->read.cend()) : filterDays();
    for (const BookingRow& row : rows)
        read << row.day;
    const QSet<QString> rewritten = days ? days->rewritten : read;
    QList<BookingRow> neighbours = neighbourRows(query, neighboursOf(read));
    return Walk(std::move(rows), rewritten, std::move(neighbours));
}

double amountFor(double rate, int seconds) {
    return mdlMain::ComRound(rate / 60 / 60 * seconds);
}

// The program bookings gathered since the last activity of the day.
struct Span {
    QString date;
    QString start; // empty: no span open
    QString end;
    std::optional<int> seconds; // of the program rows; none when there was none
    double amount = 0;

    void open(const BookingRow& row) {
        *this = {row.startDate, row.startTime, row.endTime, std::nullopt, 0};
    }
    void close() {
        start.clear();
        end.clear();
        seconds.reset();
        amount = 0;
    }
};

QString timeText(const std::optional<int>& seconds) {
    return seconds ? CTime::GetFormatedTimeFromSeconds(*seconds, false) : QString();
}

// The time that passed from start to end on the day, also across a clock change. An end before
// the start lies on the next day, as the program stores a night shift.
int lengthOf(const QString& date, const QString& start, const QString& end) {
    return int(WallClock::storedSecondsOverMidnight(date, start, end));
}

// A program booking counts with the length its row shows, also one an earlier version stored
// negative.
int programSeconds(const BookingRow& row) {
    return CTime::GetSecondsFromFormatedTime(
        WallClock::shownLength(row.startDate, row.startTime, row.endTime, row.time));
}

ActivityRewriter::Activity activityOf(const BookingRow& row) {
    return {row.key, row.projectKey, row.text, row.storedStartTime,
            ActivityRewriter::Stored{row.endTime, row.time, row.amount}};
}

// What a run reads once before its walk: the active project and its calculation options.
struct Run {
    double projectKey = 0;
    CalcOptions options;
};

Run activeRun() {
    Run run;
    run.projectKey = mdlMain::GetProjectKey(mdlMain::sgActiveProject);
    if (run.projectKey != 0)
        run.options = calcOptionsOf(run.projectKey);
    return run;
}

// An activity of the manual watch keeps its start, end and the length the watch measured; priced,
// that length at the run's rate gives its amount, as for an activity without program time.
void rewriteWatched(ActivityRewriter& writer, const BookingRow& row, const CalcOptions& options,
                    bool priced) {
    const QString time =
        WallClock::shownLength(row.startDate, row.startTime, row.endTime, row.time);
    const double amount = priced && options.rate != 0
                              ? amountFor(options.rate, CTime::GetSecondsFromFormatedTime(time))
                              : 0;
    writer.rewrite(activityOf(row), QString(), row.endTime, time, amount);
}

// The program time of the night shifts of a walk: a program booking that begins on a night
// shift's day at or after its start is its, as is the time on the next morning up to its end.
// No other activity counts it.
class Nights {
public:
    explicit Nights(const QList<BookingRow>& rows) {
        for (const BookingRow& row : rows) {
            if (row.overnight)
                m_starts[row.day] << WallClock::storedTime(row.startTime);
        }
    }

    // Whether the program booking began in a night shift on its day.
    bool claim(const BookingRow& row) const {
        if (m_starts.isEmpty() || !row.program())
            return false;
        const auto starts = m_starts.constFind(row.day);
        if (starts == m_starts.cend())
            return false;
        const QTime start = WallClock::storedTime(row.startTime);
        return std::any_of(starts->cbegin(), starts->cend(),
                           [&start](const QTime& night) { return night <= start; });
    }

private:
    QHash<QString, QList<QTime>> m_starts; // by the day they begin
};

// A night shift keeps its times and lasts from its start to its end on the next morning, as
// the booking editor stores it; that length gives its amount, at the run's rate or by the
// writer's price rules.
void rewriteNight(ActivityRewriter& writer, const BookingRow& row, const CalcOptions& options,
                  bool priced) {
    const int length = lengthOf(row.startDate, row.startTime, row.endTime);
    const double amount = priced && options.rate != 0 ? amountFor(options.rate, length) : 0;
    writer.rewrite(activityOf(row), QString(), row.endTime, timeText(length), amount);
}

void calculateActions(const Run& run, bool linked, bool priced, bool filtered,
                      const Days* days = nullptr) {
    UnderWatch("recalculation", [&] {
        ActivityRewriter writer(run.projectKey, run.options.projectPrice);
        Span span;
        const Walk walk = bookingsToCalculate(run.projectKey, filtered, days);
        const Nights nights(walk.rows());
        for (const BookingRow& row : walk.rows()) {
            if (nights.claim(row))
                continue;
            if (row.overnight) {
                if (walk.rewrites(row))
                    rewriteNight(writer, row, run.options, priced);
                // The program time of its morning is the night's: the next activity begins
                // after it.
                span.close();
                continue;
            }
            if (row.timed() && (span.start.isEmpty() || row.startDate != span.date))
                span.open(row);
            if (row.watched) {
                // The program time before it goes to no activity.
                if (walk.rewrites(row))
                    rewriteWatched(writer, row, run.options, priced);
                span.close();
                continue;
            }
            if (row.program()) {
                span.seconds = span.seconds.value_or(0) + programSeconds(row);
                span.amount += mdlMain::ComRound(row.amount);
            }
            if (row.action) {
                if (priced) {
                    if (run.options.withTimes || !span.seconds)
                        span.seconds = lengthOf(span.date, span.start, span.end);
                    if (linked) {
                        span.start = row.startTime;
                        span.end = row.endTime;
                        span.seconds = lengthOf(row.startDate, row.startTime, row.endTime);
                    }
                    if (run.options.rate != 0)
                        span.amount = amountFor(run.options.rate, *span.seconds);
                }
                // Without program time the activity lasts from its own start to the span's end.
                const std::optional<int> seconds =
                    span.seconds ? span.seconds
                                 : lengthOf(row.startDate, row.storedStartTime, span.end);
                if (walk.rewrites(row))
                    writer.rewrite(activityOf(row), span.start, span.end, timeText(seconds),
                                   span.amount);
                span.close();
            } else if (row.timed()) {
                span.end = row.endTime;
            }
        }
    });
}

void calculateActionsOnly(const Run& run, bool filtered, const Days* days = nullptr) {
    UnderWatch("recalculation", [&] {
        ActivityRewriter writer(run.projectKey, run.options.projectPrice);
        // With the time from start to end, the amount stays 0 and the activity is priced by its
        // price list entry or the project's hourly price alone.
        double amount = 0;
        LogQuery query = calculationQuery(run.projectKey, true, filtered);
        if (days)
            query.days = days->read;
        for (const BookingRow& row : ReadBookingRows(query)) {
            QString time =
                WallClock::shownLength(row.startDate, row.startTime, row.endTime, row.time);
            if (run.options.withTimes) {
                time = timeText(lengthOf(row.startDate, row.startTime, row.endTime));
            } else {
                amount = amountFor(run.options.rate, CTime::GetSecondsFromFormatedTime(time));
            }
            writer.rewrite(activityOf(row), row.startTime, row.endTime, time, amount);
        }
    });
}

// The last day before the day with a timed booking or an activity: a span carried into the day
// begins after that day's last activity. Empty when there is none.
QString lastSpanDayBefore(const LogQuery& query, const QString& day) {
    SqlPart statement{QStringLiteral("SELECT MAX(daStartDate) FROM T_SysActionLog"), {}};
    statement += query.where();
    statement.text += QStringLiteral(" AND daStartDate < ? AND (sEndTime IS NOT '-' OR "
                                     "bAction <> 0)");
    statement.params << day;
    return mdlMain::ActiveConnection().scalar(statement.text, statement.params).toString();
}

// An activity without times at the start of a day takes the program time after the last activity
// of the last day with any, over days of costs alone. So the walk also reads that day before each
// changed day, and rewrites the changed days alone. No later day takes time from a changed day:
// every change recalculates, and a calculated activity has an end.
Days spanDays(const Run& run, const QStringList& changed, bool filtered) {
    const LogQuery query = calculationQuery(run.projectKey, false, filtered);
    QSet<QString> read;
    for (const QString& day : changed)
        read << day << lastSpanDayBefore(query, day);
    read.remove(QString());
    return {QStringList(read.cbegin(), read.cend()),
            QSet<QString>(changed.cbegin(), changed.cend())};
}

void calculateWith(const Run& run, bool filtered, const Days* days) {
    if (run.options.linked)
        calculateActions(run, true, true, filtered, days);
    else
        calculateActions(run, false, run.options.withTimes || run.options.calcPrice, filtered,
                         days);
}

} // namespace

namespace mdlKernelExtensionsDesktop {

void CalculateActionTimes(bool filtered) {
    if (mdlMain::sgActiveProject.isEmpty())
        return;
    const Run run = activeRun();
    if (run.projectKey == 0)
        return;
    if (ActionLog::IsActionsOnlyInProject(qint64(run.projectKey)))
        calculateActionsOnly(run, filtered);
    else
        calculateWith(run, filtered, nullptr);
}

void CalculateActionTimesOnDays(const QStringList& changed, bool filtered) {
    if (changed.size() > kMostChangedDays) {
        CalculateActionTimes(filtered);
        return;
    }
    if (mdlMain::sgActiveProject.isEmpty() || changed.isEmpty())
        return;
    const Run run = activeRun();
    if (run.projectKey == 0)
        return;
    if (ActionLog::IsActionsOnlyInProject(qint64(run.projectKey))) {
        const Days days{changed, QSet<QString>(changed.cbegin(), changed.cend())};
        calculateActionsOnly(run, filtered, &days);
        return;
    }
    const Days days = spanDays(run, changed, filtered);
    calculateWith(run, filtered, &days);
}

void CalculateActions(bool linked, bool priced, bool filtered) {
    const Run run = activeRun();
    if (run.projectKey != 0)
        calculateActions(run, linked, priced, filtered);
}

void CalculateActionsOnly(bool filtered) {
    const Run run = activeRun();
    if (run.projectKey != 0)
        calculateActionsOnly(run, filtered);
}

} // namespace mdlKernelExtensionsDesktop
