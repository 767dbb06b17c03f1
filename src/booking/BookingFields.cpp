/*
 * Completes, checks and steps the texts of the line edits that hold a booking's date, start, end
 * and duration. No state is kept here: the functions read the fields and write back to them, so
 * the text one leaves is the input of the next. CheckTimes normalises the texts, measures start to
 * end and writes the duration; the fault it returns selects the message and the field to go with
 * it. Ends reckoned from a length stop at the last second of the day unless the caller allows
 * midnight to be crossed.
 */
#include "booking/BookingFields.h"

#include "common/CTime.h"
#include "common/WallClock.h"
#include "common/mdlMain_amounts.h"
#include "common/mdlMain_dates.h"
#include "common/mdlMain_times.h"
#include "fw/Regional.h"
#include "fw/Text.h"

#include <QDate>
#include <QDateTime>
#include <QLineEdit>
#include <QValidator>

namespace BookingFields {
namespace {

const QString kUhr = QStringLiteral(" Uhr");
constexpr int kLastSecondOfDay = 23 * 3600 + 59 * 60 + 59;

// ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Hours wrap at 24 and minutes and seconds at 60; elsewhere the number just moves.
int stepped(int n, int position, bool up) {
    // The positions are where hours, minutes and seconds begin in "hh:mm:ss"; 0 means no wrap.
    const int wrap = position == 0 ? 24 : (position == 3 || position == 6) ? 60 : 0;
    if (up) {
        ++n;
        return wrap && n >= wrap ? 0 : n;
    }
    // Stepping down from 0 goes through the wrap value: hour 0 becomes 24, then 23.
    if (wrap && n == 0)
        n = wrap;
    return n - 1;
}

// A validator and not QLineEdit::setMaxLength, which would also cut texts set by the program.
class TypedLength : public QValidator {
public:
    TypedLength(int characters, QObject* parent) : QValidator(parent), m_characters(characters) {}
    State validate(QString& input, int&) const override {
        return input.size() <= m_characters ? Acceptable : Invalid;
    }

private:
    int m_characters;
};

} // namespace

void LimitTyping(QLineEdit& field, int characters) {
    // setValidator takes no ownership, so the field is made the parent and deletes the validator
    // with itself.
    field.setValidator(new TypedLength(characters, &field));
}

QString GermanDate(const QString& text) {
    QDate date;
    if (!fw::Regional::readDayMonthYear(text, date))
        return QString();
    return mdlMain::FormatDateToGerman(date, false);
}

bool LeaveDate(QLineEdit& field) {
    // Must run before the date is read, since it completes a partly typed text.
    mdlMain::FormatDateField(field, false);
    const QString date = GermanDate(field.text());
    if (date.isEmpty())
        return false;
    field.setText(date);
    return true;
}

void LeaveTime(QLineEdit& field) {
    field.setText(mdlMain::TimeInput(field.text()));
}

bool BeginsWithDash(const QString& end) {
    return end.startsWith(QLatin1Char('-'));
}

bool HoldsUhr(const QString& time) {
    return fw::Text::contains(time, QStringLiteral("Uhr"));
}

QString EndFromDuration(const QString& start, const QString& duration, bool overMidnight) {
    const int from = CTime::GetSecondsFromFormatedTime(start);
    int seconds = from + CTime::GetSecondsFromFormatedTime(duration);
    // A day has kLastSecondOfDay + 1 = 86400 seconds. 22:00:00 plus 03:00:00 gives 90000, which
    // becomes 3600, before the start: "01:00:00 Uhr". A duration of 24 hours lands on the start
    // itself, fails the strict comparison and is capped below.
    if (overMidnight && seconds > kLastSecondOfDay && seconds - kLastSecondOfDay - 1 < from)
        seconds -= kLastSecondOfDay + 1;
    if (seconds > kLastSecondOfDay)
        return QStringLiteral("23:59:59 Uhr");
    return CTime::GetFormatedTimeFromSeconds(seconds, false) + kUhr;
}

QString EndAfter(const QDateTime& from, qint64 seconds, bool overMidnight) {
    const QDateTime end = from.addSecs(seconds);
    // Strictly before the start's time of day, so that the end read back without a date still
    // means the next day.
    const bool nextNight =
        overMidnight && end.date() == from.date().addDays(1) && end.time() < from.time();
    if (end.date() > from.date() && !nextNight)
        return QStringLiteral("23:59:59 Uhr");
    return end.time().toString(QStringLiteral("HH:mm:ss")) + kUhr;
}

namespace {

// The seconds from start to end: the window's own reckoning where it has one, else the time that
// passed on the fields' day (or to the next day where they allow it), where they have one. On the
// night the clock is set back an end may read before its start; on the night it skips ahead, the
// hour that did not exist is no part of it.
qint64 lengthOf(const TimeFields& fields, const QString& start, const QString& end) {
    if (fields.length)
        return fields.length(start, end);
    if (!fields.date)
        return CTime::CalculateDifferenceFromTimesInSeconds(start, end);
    if (fields.overMidnight)
        return WallClock::storedSecondsOverMidnight(fields.date->text(), start, end);
    return WallClock::storedSeconds(fields.date->text(), start, end);
}

TimeFault completeAndCheck(const TimeFields& fields) {
    TimeFault fault = TimeFault::None;
    if (fields.date) {
        const QString date = GermanDate(fields.date->text());
        // The date fault is only remembered here, so the start below still gets its suffix before
        // the function returns.
        if (date.isEmpty())
            fault = TimeFault::Date;
        else
            fields.date->setText(date);
    }
    // The test keeps a repeated check from appending the suffix twice.
    if (!HoldsUhr(fields.start.text()))
        fields.start.setText(fields.start.text() + kUhr);
    const QString end = fields.end.text();
    if (!HoldsUhr(end) && !BeginsWithDash(end) && fault == TimeFault::None)
        fields.end.setText(end + kUhr);
    const QString start = fields.start.text();
    const QString endText = fields.end.text();
    const bool timed = endText != QLatin1String("-");
    if (fault != TimeFault::None)
        return fault;
    if (!mdlMain::CheckForACorrectTime(start, true, false))
        return TimeFault::Start;
    if (timed && !mdlMain::CheckForACorrectTime(endText, true, false))
        return TimeFault::End;
    if (!timed)
        return TimeFault::None;
    const qint64 seconds = lengthOf(fields, start, endText);
    // An end before the start counts as a fault of the start, so the start's message and field are
    // the ones shown.
    if (seconds < 0)
        return TimeFault::Start;
    fields.duration.setText(CTime::GetFormatedTimeFromSeconds(int(seconds), false));
    return TimeFault::None;
}

} // namespace

TimeFault CheckTimes(const TimeFields& fields) {
    const TimeFault fault = completeAndCheck(fields);
    // A refused time must not leave an earlier duration standing; with a dash the duration was
    // entered by itself and is kept, even when the date or start is at fault.
    if (fault != TimeFault::None && !BeginsWithDash(fields.end.text()))
        fields.duration.setText(QStringLiteral("00:00:00"));
    return fault;
}

QString FaultMessage(TimeFault fault) {
    switch (fault) {
    case TimeFault::Date:
        return QStringLiteral(
            "Sie haben kein sinvolles Startdatum eingegeben! Wählen Sie einfach ein Datum aus!");
    case TimeFault::Start:
        return QStringLiteral("Sie haben keine sinvolle Startzeit eingegeben!");
    case TimeFault::End:
        return QStringLiteral("Sie haben keine sinvolle Endzeit eingegeben!");
    case TimeFault::None:
        break;
    }
    return QString();
}

QLineEdit* FaultField(const TimeFields& fields, TimeFault fault) {
    switch (fault) {
    case TimeFault::Date:
        // Not null for a fault from CheckTimes, which reports Date only where a date field exists.
        return fields.date;
    case TimeFault::Start:
        return &fields.start;
    case TimeFault::End:
        return &fields.end;
    case TimeFault::None:
        break;
    }
    return nullptr;
}

bool StepSelectedTimePart(QLineEdit& field, bool up) {
    if (!field.hasSelectedText() || field.selectedText().size() > 2)
        field.setSelection(6, 2);
    const QString selected = field.selectedText();
    if (selected.isEmpty() || !isDigit(selected.at(0)))
        return false;
    const int position = field.selectionStart();
    // With the minutes of "09:59:30 Uhr" selected, a step up turns 59 into 0, padded to "000" and
    // cut to "00": "09:00:30 Uhr", the hour untouched.
    const int n = stepped(fw::Text::toInteger(fw::Text::val(selected)), position, up);
    const QString text = field.text();
    field.setText(text.left(position) +
                  (QStringLiteral("00") + QString::number(n)).right(selected.size()) +
                  text.mid(position + selected.size()));
    // setText drops the selection; selecting the part again lets the next press step the same one.
    field.setSelection(position, 2);
    return true;
}

QString AmountText(double amount) {
    return mdlMain::FormatAmount(mdlMain::ComRound(amount), QStringLiteral("###,##0.00"));
}

} // namespace BookingFields
