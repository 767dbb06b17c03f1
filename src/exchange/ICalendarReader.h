#pragma once

#include "fw/Progress.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTime>
#include <QTimeZone>

#include <optional>

// Reads the events of an iCalendar file (RFC 5545): lines unfolded, parameters and escapes
// understood, times in UTC, in a named zone or in a zone the calendar defines turned into the
// clock the calendar is read in, a repeating event into each of its starts. That clock is the
// desktop's; for the program's own export (known by its PRODID) the one of the zone it names as
// its own (X-WR-TIMEZONE), where the zone database knows it. Times without zone are times of that
// clock. An event becomes one span for each day it touches, each of which a booking can hold;
// one of the program's own export that ends on the next day at a clock time before its start is a
// booking stored over midnight, and stays one.
class ICalendarReader {
public:
    struct Event {
        QString summary; // unescaped; a line break is a CR, as in booking texts; may be empty
        QDateTime start; // on the calendar's clock
        QDateTime end;   // on the calendar's clock, never before the start; an all-day event's is
                         // exclusive
        bool allDay = false;
        bool ownExport = false; // of the program's own export
        int line = 0;           // the file's line where the event begins
    };

    // A rule without end, whose starts are read up to the day of the reading on the calendar's
    // clock: its event, and the date of its first start where that is after that day.
    struct Endless {
        QString summary;
        int line = 0;
        QDate later; // invalid where the rule has begun
    };

    // An event that no booking can hold: one without a start, whose start, end, length, zone or
    // repetition cannot be read, that ends before it starts, or that the calendar breaks off.
    struct Unreadable {
        // What cannot be read: a start's or end's date where its date is wrong, else its time;
        // an end before the start (Before); the zone a time names; a repetition's rule or an
        // exception of it; the event's last line where no END:VEVENT follows it (Incomplete).
        enum class Value { Date, Start, End, Length, Before, Zone, Rule, Exception, Incomplete };
        Value value = Value::Date;
        QString text;  // the value as written; empty where the event has no start
        QString start; // an end before the start: the start as written
        QString summary;
        int line = 0;
    };

    // The part of an event on one day: the wall clock's start and end, and the time that
    // passed between them, which differs from the clock's difference across a change of the
    // clock.
    struct Day {
        QDate date;
        QTime start;
        QTime end; // 23:59:59 where the event goes on past midnight
        qint64 seconds = 0;
    };

    // The events that have a start, in the order of the file, a repeating one as each of its
    // starts (RRULE without its EXDATEs; a rule without end up to the day of the reading on the
    // calendar's clock, which goes into endless, when given, also where it gives no start). One
    // without end ends after its DURATION or at its start. The first event that cannot be read goes
    // into unreadable, when given, and not into the list. goOn hears how far the reading has come,
    // at least every fw::kProgressPiece characters of the calendar and at every line; its false
    // ends the reading, with no event. clock, when given, gets the zone of the calendar's clock,
    // none where that is the desktop's.
    static QList<Event> events(const QString& calendar, const fw::Progress& goOn = {},
                               std::optional<Unreadable>* unreadable = nullptr,
                               QList<Endless>* endless = nullptr,
                               std::optional<QTimeZone>* clock = nullptr);
    // The days of an event on its clock, as recording splits a booking at midnight: the first
    // from its start, each later one from 00:00:00, each but the last to 23:59:59, together as
    // long as the event. An all-day event is 00:00:00 to 23:59:59 of each of its days. An event of
    // the program's own export that ends after the next midnight at a clock time before its start
    // is one day, its start's, to that clock time: the booking stored over midnight it was made
    // of.
    static QList<Day> days(const Event& event);
    // The text an event is booked under: its summary, or "Termin ohne Titel" where it has none.
    static QString bookingText(const QString& summary);
};
