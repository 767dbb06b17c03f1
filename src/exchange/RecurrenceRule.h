#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

// The rule of a repeating calendar event (RRULE): daily, weekly, monthly or yearly, every
// INTERVAL, on the days that BYDAY and the other parts name, COUNT times or until a moment.
class RecurrenceRule {
public:
    // None when the rule cannot be read or repeats more often than daily.
    static std::optional<RecurrenceRule> read(const QString& rule);

    // The UNTIL value as written ("20270930T215959Z", "20270930"); empty without one. Its zone
    // is the event's, so the starts are left to the caller to end there.
    const QString& until() const { return m_until; }
    // Whether the rule ends by itself, by COUNT or UNTIL.
    bool ends() const { return m_count > 0 || !m_until.isEmpty(); }

    // The wall-clock starts of the rule in the zone of its first start, in their order; the
    // first start comes first and counts as one, even where the rule would not give it. Each
    // goes to take until take returns false or COUNT is reached. An all-day event's starts have
    // no time. False, with none given, where the rule cannot be followed from that start.
    bool starts(const QDate& date, const std::optional<QTime>& time,
                const std::function<bool(const QDate&, const std::optional<QTime>&)>& take) const;

private:
    RecurrenceRule(const QString& withoutUntil, const QString& until, int count);

    QString m_rule; // without its UNTIL
    QString m_until;
    int m_count = 0; // none without COUNT
};
