#include "exchange/HeldBookings.h"

#include "common/CCast.h"
#include "common/mdlMain_amounts.h"
#include "common/mdlMain_dates.h"
#include "db/BookingRules.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "exchange/ReturnedTimes.h"
#include "fw/Database.h"
#include "fw/Row.h"

#include <QHash>

#include <cmath>

namespace HeldBookings {
namespace {

const QString kMoney = QStringLiteral("-"); // the end of a cost or revenue

// What a row shares with the bookings that may hold it, beside its times.
struct Kind {
    QString text; // as stored
    qint64 action = 0;
    bool money = false;
    double cents = 0; // money's amount as shown; 0 for a booking with an end

    bool operator==(const Kind&) const = default;
};

size_t qHash(const Kind& kind, size_t seed = 0) {
    return qHashMulti(seed, kind.text, kind.action, kind.money, kind.cents);
}

Kind kindOf(const QString& storedText, const QString& end, qint64 action, double amount) {
    const bool money = end == kMoney;
    const double cents = money ? std::round(mdlMain::ComRound(amount) * 100) : 0;
    return {storedText, action, money, cents};
}

// A booking the project held before the import, until it holds a row.
struct Held {
    ReturnedTimes stored;
    std::optional<ReturnedTimes> back; // as the program's own calendar brings it back, once asked
    bool taken = false;
};

// The project's bookings of one day as they were before the import, by their kind.
using Day = QHash<Kind, QList<Held>>;

Day heldOn(fw::Database& db, qint64 project, const QString& date) {
    Day day;
    db.forEachRow(
        QStringLiteral("SELECT sProgram, sEndTime, IFNULL(bAction, 0), dAmount, "
                       "sStartTime, sTime FROM T_SysActionLog WHERE dProjectKey = ? AND "
                       "daStartDate = ? AND sStartDate = ?"),
        {project, mdlMain::FormatDateToSystemDB(CCast::CastFromDB(date)), CCast::CastToDB(date)},
        [&](const fw::Row& row) {
            day[kindOf(row.text(1), row.text(2), qint64(row.number(3)), row.number(4))]
                << Held{{row.text(5), row.text(2), row.text(6)}};
        });
    return day;
}

// How a row is matched: at a booking's stored times, at those at which the program's own
// calendar brings it back, or at any, for money without a time of day.
enum class Match { Stored, CalendarBack, AnyTime };

// Those of the bookings of the list that hold the row by the match, the first of them; -1 where
// none does.
qsizetype holder(QList<Held>& held, const ImportFile::Booking& b, Match match,
                 const std::optional<QTimeZone>& clock) {
    const ReturnedTimes times{BookingRules::withTwoDigitHour(b.start),
                              BookingRules::withTwoDigitHour(b.end), b.duration};
    // Money without a time of day is booked at the moment of each import.
    if (match == Match::AnyTime) {
        for (qsizetype at = held.size() - 1; at >= 0; --at)
            if (!held[at].taken)
                return at;
        return -1;
    }
    for (qsizetype at = 0; at < held.size(); ++at) {
        Held& h = held[at];
        if (h.taken)
            continue;
        if (match == Match::Stored && h.stored == times)
            return at;
        if (match == Match::CalendarBack) {
            if (!h.back)
                h.back =
                    ReturnedTimes::of(b.date, h.stored.start, h.stored.end, h.stored.length, clock);
            if (*h.back == times)
                return at;
        }
    }
    return -1;
}

// Whether the row may be held by the match at all: the program's own calendar brings back
// activities only.
bool matchable(const ImportFile::Booking& b, Match match) {
    if (b.withoutTime)
        return match == Match::AnyTime;
    return match == Match::Stored || (match == Match::CalendarBack && b.isAction);
}

// Whether a booking of the day holds the row; that booking then holds no other.
bool take(Day& day, const ImportFile::Booking& b, Match match,
          const std::optional<QTimeZone>& clock) {
    if (!matchable(b, match))
        return false;
    const auto found =
        day.find(kindOf(CCast::CastToDB(b.text), b.end, b.isAction ? 1 : 0, b.amount));
    if (found == day.end())
        return false;
    const qsizetype at = holder(*found, b, match, clock);
    if (at < 0)
        return false;
    (*found)[at].taken = true;
    return true;
}

} // namespace

// Day by day, each read once: only the bookings of one day are held in memory at a time.
QList<bool> NewRows(const QString& project, const QList<ImportFile::Booking>& bookings,
                    const std::optional<QTimeZone>& clock) {
    QHash<QString, QList<qsizetype>> rowsOfDay;
    for (qsizetype row = 0; row < bookings.size(); ++row)
        rowsOfDay[bookings[row].date] << row;
    fw::Database& db = mdlMain::ActiveConnection();
    const qint64 key = qint64(CProjects().GetProjectKey(project));
    QList<bool> fresh(bookings.size(), true);
    for (auto it = rowsOfDay.cbegin(); it != rowsOfDay.cend(); ++it) {
        Day held = heldOn(db, key, it.key());
        // The stored times first, so that a booking is not taken by the calendar's times for a
        // row that another one stores; rows without a time of day last: such a row takes any
        // booking of its kind, so it takes only what those left, wherever it stands in the file.
        for (const Match match : {Match::Stored, Match::CalendarBack, Match::AnyTime})
            for (const qsizetype row : it.value())
                if (fresh[row] && take(held, bookings[row], match, clock))
                    fresh[row] = false;
    }
    return fresh;
}

} // namespace HeldBookings
