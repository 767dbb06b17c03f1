#pragma once

#include <QString>
#include <functional>

class QDateTime;
class QLineEdit;

// The date, time, duration and amount fields of the booking windows (the booking editor and the
// series window): how typed texts are completed, checked and shown.
namespace BookingFields {

// What the user can type into the field is limited to so many characters; texts the program
// writes are not cut.
void LimitTyping(QLineEdit& field, int characters);

// The German short date (dd.mm.yyyy) of a date text in the order day, month, year, whatever the
// region; empty when it names no calendar day.
QString GermanDate(const QString& text);
// Leaving a date field: completes the typed text with today's month and year and writes a date
// as dd.mm.yyyy. False when the text names no day; the field then keeps the completed text.
bool LeaveDate(QLineEdit& field);
// Leaving a start or end time field: the typed text as hh:mm:ss, "00:00:00" when unreadable.
void LeaveTime(QLineEdit& field);

// An end text that begins with "-" marks a booking without times (a cost or a revenue).
bool BeginsWithDash(const QString& end);
bool HoldsUhr(const QString& time);

// The end of a booking that starts at `start` and lasts `duration`, as "hh:mm:ss Uhr"; a sum
// past the end of the day ends at "23:59:59 Uhr", however long the duration, where overMidnight
// only past the time of the start on the next day.
QString EndFromDuration(const QString& start, const QString& duration, bool overMidnight = false);
// The end of a booking that starts at the moment `from` and lasts so many seconds: the wall
// clock's time when they have passed, also across a clock change; "23:59:59 Uhr" past its day,
// where overMidnight only past the time of the start on the next day (an end before the start
// lies on the next day).
QString EndAfter(const QDateTime& from, qint64 seconds, bool overMidnight = false);

// The first fault the time check found.
enum class TimeFault { None, Date, Start, End };

struct TimeFields {
    QLineEdit* date; // none in a window without a date field
    QLineEdit& start;
    QLineEdit& end;
    QLineEdit& duration;
    // Where the window reckons the length itself (a series over its days): the seconds from the
    // start to the end, negative where the end lies before the start.
    std::function<qint64(const QString& start, const QString& end)> length = nullptr;
    // A stored booking's times: an end before the start in every reading of the date lies on the
    // next day, as the program stores a booking over midnight; else such an end is refused.
    bool overMidnight = false;
};

// Completes and checks the fields together: the date as dd.mm.yyyy, " Uhr" behind the times, an
// end not before the start; without a fault and with times, the duration becomes the time that
// passed from start to end (by the window's own reckoning, else on the date where the window has
// one, over midnight where the fields allow it). Times that are refused last nothing: the duration
// becomes "00:00:00". Only the first fault counts; an end that begins with "-" (no times) is not
// checked, and its duration stays.
TimeFault CheckTimes(const TimeFields& fields);
// The message and the field at fault.
QString FaultMessage(TimeFault fault);
QLineEdit* FaultField(const TimeFields& fields, TimeFault fault);

// The up/down arrows beside a time field: steps the selected hours, minutes or seconds (the
// seconds when the selection is empty or longer than two characters); hours wrap at 24, minutes
// and seconds at 60, without carry. A selection that begins with no digit changes nothing; false
// then.
bool StepSelectedTimePart(QLineEdit& field, bool up);

// An amount as the booking windows show it, with German separators whatever the region:
// "1.234,50", "-12,50", "0,00".
QString AmountText(double amount);

} // namespace BookingFields
