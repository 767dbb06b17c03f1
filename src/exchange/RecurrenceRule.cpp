/*
 * Reads repeat rules with libical and passes their starts to a callback. read takes UNTIL out of
 * the text, so libical sees the rule without it; starts parses the kept text anew and walks it
 * from the first start it is given. UNTIL ends nothing here: take has to return false at that
 * moment.
 */
#include "exchange/RecurrenceRule.h"

#include <QStringList>

#include <libical/ical.h>

#include <memory>

namespace {

const QString kUntil = QStringLiteral("UNTIL=");

// The rule as libical reads it; freq ICAL_NO_RECURRENCE when it cannot.
icalrecurrencetype parsed(const QString& rule) {
    // A flaw in the rule is a result to look at, not a reason to end the program.
    icalerror_set_errors_are_fatal(0);
    return icalrecurrencetype_from_string(rule.toUtf8().constData());
}

bool daysOrLonger(icalrecurrencetype_frequency frequency) {
    return frequency == ICAL_DAILY_RECURRENCE || frequency == ICAL_WEEKLY_RECURRENCE ||
           frequency == ICAL_MONTHLY_RECURRENCE || frequency == ICAL_YEARLY_RECURRENCE;
}

icaltimetype wallOf(const QDate& date, const std::optional<QTime>& time) {
    // The null time zeroes the fields not set here; is_date marks an all-day start, which has no
    // clock time.
    icaltimetype wall = icaltime_null_time();
    wall.year = date.year();
    wall.month = date.month();
    wall.day = date.day();
    wall.is_date = time ? 0 : 1;
    if (time) {
        wall.hour = time->hour();
        wall.minute = time->minute();
        wall.second = time->second();
    }
    return wall;
}

} // namespace

std::optional<RecurrenceRule> RecurrenceRule::read(const QString& rule) {
    QStringList parts;
    QString until;
    // "FREQ=WEEKLY;UNTIL=20270930;BYDAY=MO" gives the until "20270930" and the rule
    // "FREQ=WEEKLY;BYDAY=MO".
    for (const QString& part : rule.trimmed().split(QLatin1Char(';'))) {
        if (part.startsWith(kUntil, Qt::CaseInsensitive))
            until = part.mid(kUntil.size()).trimmed();
        else
            parts << part;
    }
    const QString withoutUntil = parts.join(QLatin1Char(';'));
    const icalrecurrencetype parsedRule = parsed(withoutUntil);
    // An unreadable rule is refused here too, as its frequency is none of the four. COUNT and
    // UNTIL together are refused.
    if (!daysOrLonger(parsedRule.freq) || (parsedRule.count > 0 && !until.isEmpty()))
        return std::nullopt;
    return RecurrenceRule(withoutUntil, until, parsedRule.count);
}

RecurrenceRule::RecurrenceRule(const QString& withoutUntil, const QString& until, int count)
    : m_rule(withoutUntil), m_until(until), m_count(count) {}

bool RecurrenceRule::starts(
    const QDate& date, const std::optional<QTime>& time,
    const std::function<bool(const QDate&, const std::optional<QTime>&)>& take) const {
    const std::unique_ptr<icalrecur_iterator, void (*)(icalrecur_iterator*)> iterator(
        icalrecur_iterator_new(parsed(m_rule), wallOf(date, time)), &icalrecur_iterator_free);
    if (!iterator)
        return false;
    if (!take(date, time))
        return true;
    // The start given above uses up one of COUNT: COUNT=3 leaves two for the loop. Without COUNT,
    // take or the iterator's end stops it.
    int given = 1;
    for (icaltimetype next = icalrecur_iterator_next(iterator.get());
         !icaltime_is_null_time(next) && (m_count == 0 || given < m_count);
         next = icalrecur_iterator_next(iterator.get())) {
        const QDate day(next.year, next.month, next.day);
        const std::optional<QTime> at =
            time ? std::optional<QTime>(QTime(next.hour, next.minute, next.second)) : std::nullopt;
        // The iterator may name the first start itself; it is passed over uncounted, so that take
        // does not get it twice.
        if (day == date && at == time)
            continue;
        if (!take(day, at))
            return true;
        ++given;
    }
    return true;
}
