#include "exchange/CalendarZone.h"

#include <QTimeZone>

#include <libical/ical.h>

std::optional<CalendarZone> CalendarZone::of(const QString& vtimezone) {
    // A flaw in the text is a result to look at, not a reason to end the program.
    icalerror_set_errors_are_fatal(0);
    icalcomponent* component = icalparser_parse_string(vtimezone.toUtf8().constData());
    if (!component)
        return std::nullopt;
    const bool observed = icalcomponent_isa(component) == ICAL_VTIMEZONE_COMPONENT &&
                          (icalcomponent_get_first_component(component, ICAL_XSTANDARD_COMPONENT) ||
                           icalcomponent_get_first_component(component, ICAL_XDAYLIGHT_COMPONENT));
    if (!observed) {
        icalcomponent_free(component);
        return std::nullopt;
    }
    icaltimezone* zone = icaltimezone_new();
    // The zone owns the component from here on.
    if (!icaltimezone_set_component(zone, component)) {
        icalcomponent_free(component);
        icaltimezone_free(zone, 1);
        return std::nullopt;
    }
    return CalendarZone(zone);
}

CalendarZone::CalendarZone(_icaltimezone* zone)
    : m_zone(zone, [](icaltimezone* z) { icaltimezone_free(z, 1); }) {}

QDateTime CalendarZone::moment(const QDate& date, const QTime& time) const {
    icaltimetype wall = icaltime_null_time();
    wall.year = date.year();
    wall.month = date.month();
    wall.day = date.day();
    wall.hour = time.hour();
    wall.minute = time.minute();
    wall.second = time.second();
    int daylight = 0;
    const int offset = icaltimezone_get_utc_offset(m_zone.get(), &wall, &daylight);
    return QDateTime(date, time, QTimeZone::utc()).addSecs(-offset);
}
