#pragma once

#include <QDateTime>
#include <QList>
#include <QTimeZone>

#include <optional>
#include <utility>

// The local clock's dates and times of day and the moments they name. Where the clock is set
// back, one time of day names two moments; where it skips ahead, none. Where a zone is given, its
// clock's instead of the local one.
class WallClock {
public:
    using Zone = std::optional<QTimeZone>; // none: the local clock

    // The moment as the clock shows it.
    static QDateTime onClock(const QDateTime& moment, const Zone& zone = std::nullopt);
    // The moment the day begins on the clock.
    static QDateTime dayStart(const QDate& day, const Zone& zone = std::nullopt);

    // Whether the clock keeps one offset from UTC all the day: no clock change falls on it.
    static bool keepsOffset(const QDate& day);
    // The seconds by which the clock is set forward on the day, below 0 where it is set back; 0
    // where it keeps its offset. A clock that skips the day's first hour begins it already ahead.
    static int offsetChangeOn(const QDate& day, const Zone& zone = std::nullopt);
    // The moments the date and time name, earliest first; where the clock skipped the time, the
    // one moment Qt reads for it.
    static QList<QDateTime> moments(const QDate& date, const QTime& time,
                                    const Zone& zone = std::nullopt);
    // The first moment the date and time name at or after from; invalid when every one lies
    // before it.
    static QDateTime firstFrom(const QDateTime& from, const QDate& date, const QTime& time);
    // The moment a booking's stored date and time name ("31.10.2027", "02:59:11 Uhr"): known
    // where it names the same date and time (only the moment knows which of two it was; one kept
    // with its offset from UTC in the clock of that offset), else the earliest in the local clock;
    // invalid when the texts are no date and time.
    static QDateTime ofStored(const QString& date, const QString& time, const QDateTime& known);
    // A stored time of day ("9:05:00 Uhr", "09:05:00 Uhr"); invalid for anything else.
    static QTime storedTime(const QString& text);
    // The whole seconds that passed from one moment to the other.
    static qint64 secondsBetween(const QDateTime& from, const QDateTime& to);
    // The moments of a start and an end on the same day, where either may name two: the pair
    // with the shortest length that is not negative; invalid moments when the end lies before the
    // start in every reading.
    static std::pair<QDateTime, QDateTime> stretchOnDay(const QDate& day, const QTime& start,
                                                        const QTime& end,
                                                        const Zone& zone = std::nullopt);
    // The same for a start on one day and an end on another (a booking over midnight).
    static std::pair<QDateTime, QDateTime> stretchBetween(const QDate& startDay, const QTime& start,
                                                          const QDate& endDay, const QTime& end,
                                                          const Zone& zone = std::nullopt);
    // The moments of a start on the day and an end that lies before it in every reading of the
    // day: the end on the next day, as a booking stored over midnight ends; the shortest such
    // stretch.
    static std::pair<QDateTime, QDateTime> stretchOverMidnight(const QDate& day, const QTime& start,
                                                               const QTime& end,
                                                               const Zone& zone = std::nullopt);
    // The start's moment in that stretch; where there is none, its earliest.
    static QDateTime startOnDay(const QDate& day, const QTime& start, const QTime& end);
    // The seconds of that stretch; -1 when there is none.
    static qint64 secondsOnDay(const QDate& day, const QTime& start, const QTime& end);
    // The same where the end may lie on the next day: where it lies before the start in every
    // reading of the day, the seconds to the end on the next day, as a night shift lasts.
    static qint64 secondsOverMidnight(const QDate& day, const QTime& start, const QTime& end);
    // The same for a booking's stored date ("31.10.2027") and times ("02:59:11 Uhr"); texts that
    // name no date and times give the wall clock's difference.
    static qint64 storedSeconds(const QString& date, const QString& start, const QString& end);
    // The same where the end may lie on the next day: where it lies before the start in every
    // reading of the date, the seconds to the end on the next day.
    static qint64 storedSecondsOverMidnight(const QString& date, const QString& start,
                                            const QString& end);
    // Whether a booking's stored date and times name a night shift: its end lies before its start
    // in every reading of the date, so it ends on the next day. False for texts that name no date
    // and times.
    static bool endsNextDay(const QString& date, const QString& start, const QString& end);
    // The length a booking is written with: the time that passed from its stored start to its end
    // on its date; where the end lies before the start in every reading, the wall clock's
    // difference (negative), as such a length was always figured.
    static qint64 passedSeconds(const QString& date, const QString& start, const QString& end);
    // The length a stored booking shows and counts with ("hh:mm:ss"): the stored one, or where an
    // earlier version stored none or a negative one (the wall clock's difference across the night
    // the clock is set back), the time that passed, not below 0.
    static QString shownLength(const QString& date, const QString& start, const QString& end,
                               const QString& stored);
};
