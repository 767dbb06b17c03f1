#include "exchange/CalendarZone.h"

#include "exchange/ClockGap.h"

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
    const int near = icaltimezone_get_utc_offset(m_zone.get(), &wall, &daylight);
    // The library reads a time the clock skips with the offset after the skip.
    const auto offsetAt = [this](qint64 at) {
        icaltimetype utc = icaltime_from_timet_with_zone(at, 0, icaltimezone_get_utc_timezone());
        int inDaylight = 0;
        return icaltimezone_get_utc_offset_of_utc_time(m_zone.get(), &utc, &inDaylight);
    };
    const qint64 shown = QDateTime(date, time, QTimeZone::utc()).toSecsSinceEpoch();
    return QDateTime::fromSecsSinceEpoch(ClockGap::momentShowing(shown, near, offsetAt),
                                         QTimeZone::utc());
}
