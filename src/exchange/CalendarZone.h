#pragma once

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

struct _icaltimezone;

// A time zone that a calendar defines itself in a VTIMEZONE, with the offsets and the rules of
// its standard and daylight times, for zones no zone database knows by their name
// ("(UTC-05:00) Eastern Time (US & Canada)").
class CalendarZone {
public:
    // The zone of a VTIMEZONE's content lines, from BEGIN:VTIMEZONE to END:VTIMEZONE; none when
    // it gives no offset.
    static std::optional<CalendarZone> of(const QString& vtimezone);

    // The moment at which the zone's clock shows date and time; a time the clock skips as it is
    // set forward is read with the offset before the skip.
    QDateTime moment(const QDate& date, const QTime& time) const;

private:
    explicit CalendarZone(_icaltimezone* zone);

    std::shared_ptr<_icaltimezone> m_zone;
};
