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

#include <QDate>
#include <QHash>

#include <cmath>

namespace HeldBookings {
namespace {

// What a row shares with the booking that holds it, beside the day, the start and the time.
struct Kind {
    QString text; // as stored
    QString end;
    qint64 action = 0;
    double cents = 0; // money's amount as shown; 0 for a booking with an end

    bool operator==(const Kind&) const = default;
};

size_t qHash(const Kind& kind, size_t seed = 0) {
    return qHashMulti(seed, kind.text, kind.end, kind.action, kind.cents);
}

Kind kindOf(const QString& storedText, const QString& end, qint64 action, double amount) {
    const double cents = end == u"-" ? std::round(mdlMain::ComRound(amount) * 100) : 0;
    return {storedText, end, action, cents};
}

struct Moment {
    QString start;
    QString time;

    bool operator==(const Moment&) const = default;
};

// The project's bookings of one day as they were before the import, a moment for each.
using Day = QHash<Kind, QList<Moment>>;

// The times a row or booking of the date is compared by: on a day the clock skips ahead, those
// at which the program's own calendar brings it back, so that a calendar exported and
// synchronised back holds each of its bookings.
ReturnedTimes comparedTimes(const QString& date, bool skipsAhead, const QString& start,
                            const QString& end, const QString& length) {
    return skipsAhead ? ReturnedTimes::of(date, start, end, length)
                      : ReturnedTimes{start, end, length};
}

Day heldOn(fw::Database& db, qint64 project, const QString& date, bool skipsAhead) {
    Day day;
    db.forEachRow(
        QStringLiteral("SELECT sProgram, sEndTime, IFNULL(bAction, 0), dAmount, "
                       "sStartTime, sTime FROM T_SysActionLog WHERE dProjectKey = ? AND "
                       "daStartDate = ? AND sStartDate = ?"),
        {project, mdlMain::FormatDateToSystemDB(CCast::CastFromDB(date)), CCast::CastToDB(date)},
        [&](const fw::Row& row) {
            const ReturnedTimes times =
                comparedTimes(date, skipsAhead, row.text(5), row.text(2), row.text(6));
            day[kindOf(row.text(1), times.end, qint64(row.number(3)), row.number(4))]
                << Moment{times.start, times.length};
        });
    return day;
}

// Whether a booking of the day holds the row; that booking then holds no other.
bool take(Day& day, const ImportFile::Booking& b, bool skipsAhead) {
    const ReturnedTimes times =
        comparedTimes(b.date, skipsAhead, BookingRules::withTwoDigitHour(b.start),
                      BookingRules::withTwoDigitHour(b.end), b.duration);
    const auto found =
        day.find(kindOf(CCast::CastToDB(b.text), times.end, b.isAction ? 1 : 0, b.amount));
    if (found == day.end() || found->isEmpty())
        return false;
    // Money without a time of day is booked at the moment of each import.
    if (b.withoutTime) {
        found->removeLast();
        return true;
    }
    const qsizetype at = found->indexOf(Moment{times.start, times.length});
    if (at < 0)
        return false;
    found->removeAt(at);
    return true;
}

} // namespace

// Day by day, each read once: only the bookings of one day are held in memory at a time.
QList<bool> NewRows(const QString& project, const QList<ImportFile::Booking>& bookings) {
    QHash<QString, QList<qsizetype>> rowsOfDay;
    for (qsizetype row = 0; row < bookings.size(); ++row)
        rowsOfDay[bookings[row].date] << row;
    fw::Database& db = mdlMain::ActiveConnection();
    const qint64 key = qint64(CProjects().GetProjectKey(project));
    QList<bool> fresh(bookings.size(), true);
    for (auto it = rowsOfDay.cbegin(); it != rowsOfDay.cend(); ++it) {
        const bool skipsAhead =
            ReturnedTimes::mayDiffer(QDate::fromString(it.key(), QStringLiteral("dd.MM.yyyy")));
        Day held = heldOn(db, key, it.key(), skipsAhead);
        // Rows with a time of day first: a row without one takes any booking of its kind, so it
        // takes only what those left, wherever it stands in the file.
        for (const bool withoutTime : {false, true})
            for (const qsizetype row : it.value())
                if (bookings[row].withoutTime == withoutTime &&
                    take(held, bookings[row], skipsAhead))
                    fresh[row] = false;
    }
    return fresh;
}

} // namespace HeldBookings
