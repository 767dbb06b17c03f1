#include "exchange/ICalendarReader.h"

#include "exchange/CGenerateICS.h"
#include "exchange/CalendarZone.h"
#include "exchange/ClockGap.h"
#include "exchange/Log.h"
#include "exchange/RecurrenceRule.h"
#include "fw/Clock.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>

#include <optional>

namespace {

struct Property {
    QString name;                       // upper case
    QHash<QString, QString> parameters; // names upper case, values unquoted
    QString value;
};

// What an event holds until its END line.
struct Pending {
    std::optional<QString> summary;
    std::optional<Property> start;
    std::optional<Property> end;
    std::optional<Property> duration;
    std::optional<Property> rule;
    QList<Property> exceptions; // EXDATE lines
    QString uid;
    std::optional<Property> recurrenceId; // where it stands for one start of a rule
    int line = 0;                         // the file's line of its BEGIN
    // Where the calendar breaks off before its END: its last line as written.
    bool incomplete = false;
    QString lastLine;
};

const QTime kLastSecond(23, 59, 59);

// The content lines of a calendar and the file's line where each begins, the first line 1.
struct ContentLines {
    QStringList lines;
    QList<int> numbers;
};

// Content lines, with folded lines joined again: a line that begins with a blank or a tab
// continues the one before. CR LF, LF and CR all end a line. One pass over the text: a calendar
// of hundreds of thousands of events is read in a moment. goOn hears how many characters are
// split, at least every piece of characters; none once it says stop.
std::optional<ContentLines> unfoldedLines(const QString& text, const fw::Progress& goOn) {
    ContentLines content;
    QStringList& lines = content.lines;
    const qsizetype size = text.size();
    qsizetype start = 0;
    qsizetype heard = 0;
    int number = 1;
    for (qsizetype i = 0; i <= size; ++i) {
        if (goOn && i - heard >= fw::kProgressPiece) {
            if (!goOn(i, size))
                return std::nullopt;
            heard = i;
        }
        if (i < size && text.at(i) != QLatin1Char('\r') && text.at(i) != QLatin1Char('\n'))
            continue;
        const QStringView line = QStringView(text).mid(start, i - start);
        const bool continues =
            !line.isEmpty() && (line.at(0) == QLatin1Char(' ') || line.at(0) == QLatin1Char('\t'));
        if (continues && !lines.isEmpty()) {
            lines.last() += line.mid(1);
        } else {
            lines << line.toString();
            content.numbers << number;
        }
        if (i + 1 < size && text.at(i) == QLatin1Char('\r') && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
        ++number;
    }
    return content;
}

// Whether the property's values are dates and times, which hold no colon.
bool holdsMoments(const QString& line) {
    static const QRegularExpression names(
        QStringLiteral("^(DTSTART|DTEND|EXDATE|RECURRENCE-ID)[;:]"),
        QRegularExpression::CaseInsensitiveOption);
    return names.match(line).hasMatch();
}

// The colon that ends name and parameters: the first one outside a quoted parameter value, or
// for dates and times the last, as some calendars leave a zone's name with a colon unquoted
// ("TZID=(UTC-05:00) Eastern Time (US & Canada)").
qsizetype valueColon(const QString& line) {
    const bool last = holdsMoments(line);
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(':') && !quoted && (colon = i, !last))
            return i;
    }
    return colon;
}

// "TZID=Europe/Berlin" or "TZID=\"a:b\"" after the name.
void readParameters(const QStringList& parts, Property& property) {
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype equals = parts[i].indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        QString value = parts[i].mid(equals + 1);
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) &&
            value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        property.parameters.insert(parts[i].left(equals).toUpper(), value);
    }
}

std::optional<Property> parseLine(const QString& line) {
    const qsizetype colon = valueColon(line);
    if (colon <= 0)
        return std::nullopt;
    // Quoted parameter values may hold ";" too; they are rare enough in the parameters read here
    // (VALUE, TZID) to split plainly.
    const QStringList parts = line.left(colon).split(QLatin1Char(';'));
    Property property;
    property.name = parts.first().trimmed().toUpper();
    readParameters(parts, property);
    property.value = line.mid(colon + 1);
    return property;
}

// A TEXT value: "\\", "\;", "\," and "\n" or "\N" stand for themselves and a line break.
QString unescaped(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(++i);
        out += (next == QLatin1Char('n') || next == QLatin1Char('N')) ? QChar(QLatin1Char('\r'))
                                                                      : next;
    }
    return out;
}

// A zone named by TZID: an IANA name, a Windows name, or a path ending in an IANA name
// ("/mozilla.org/20050126_1/Europe/Berlin"). Invalid when none is known.
QTimeZone knownZone(const QString& tzid) {
    const QByteArray id = tzid.toUtf8();
    if (QTimeZone::isTimeZoneIdAvailable(id))
        return QTimeZone(id);
    const QByteArray fromWindows = QTimeZone::windowsIdToDefaultIanaId(id);
    if (!fromWindows.isEmpty())
        return QTimeZone(fromWindows);
    const QList<QByteArray> parts = id.split('/');
    for (qsizetype first = 1; first + 1 < parts.size(); ++first) {
        const QByteArray tail = parts.mid(first).join('/');
        if (QTimeZone::isTimeZoneIdAvailable(tail))
            return QTimeZone(tail);
    }
    return QTimeZone();
}

// A DATE or DATE-TIME value as written: a date, and a time of UTC, of a named zone or, floating,
// of the clock the calendar is read in.
struct Wall {
    QDate date;
    std::optional<QTime> time; // none for a DATE
    bool utc = false;
    QString tzid; // empty for UTC and floating times
};

bool isDate(const Property& property) {
    return property.parameters.value(QStringLiteral("VALUE"))
                   .compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0 ||
           property.value.trimmed().size() == 8;
}

// The value of a DATE or DATE-TIME property; none when it cannot be read.
std::optional<Wall> wallOf(const Property& property) {
    const QString value = property.value.trimmed();
    const QDate date = QDate::fromString(value.left(8), QStringLiteral("yyyyMMdd"));
    if (!date.isValid())
        return std::nullopt;
    if (isDate(property))
        return value.size() == 8 ? std::optional<Wall>(Wall{date}) : std::nullopt;
    if (value.size() < 15 || value.at(8).toUpper() != QLatin1Char('T'))
        return std::nullopt;
    const QTime time = QTime::fromString(value.mid(9, 6), QStringLiteral("HHmmss"));
    if (!time.isValid())
        return std::nullopt;
    const bool utc = value.endsWith(QLatin1Char('Z'), Qt::CaseInsensitive);
    return Wall{date, time, utc,
                utc ? QString() : property.parameters.value(QStringLiteral("TZID"))};
}

// The zones that TZIDs name: those the zone database knows, else those the calendar defines in
// a VTIMEZONE, each made once, when an event first names it. And the clock the calendar is read
// in: the desktop's, or that of the zone clockZone names where the zone database knows it.
class Zones {
public:
    Zones(const QHash<QString, QString>& defined, const QString& clockZone) : m_defined(defined) {
        if (clockZone.isEmpty())
            return;
        const QTimeZone zone = knownZone(clockZone);
        if (zone.isValid())
            m_clock = zone;
        else
            qCWarning(lcExchange) << "calendar zone not known, read in the desktop's:" << clockZone;
    }

    // The zone of the reading's clock; none for the desktop's.
    const std::optional<QTimeZone>& clock() const { return m_clock; }

    // The day it is on the reading's clock.
    QDate today() const { return toClock(fw::Clock::now()).date(); }

    // The moment of a value on the reading's clock; none when it names a zone that is neither
    // known nor defined. A DATE is its midnight, a floating time one of the reading's clock.
    std::optional<QDateTime> local(const Wall& wall) {
        if (!wall.time)
            return onClock(wall.date, QTime(0, 0));
        if (wall.utc)
            return toClock(QDateTime(wall.date, *wall.time, QTimeZone::utc()));
        if (wall.tzid.isEmpty())
            return onClock(wall.date, *wall.time);
        const Zone& zone = zoneNamed(wall.tzid);
        if (zone.known.isValid())
            return toClock(ClockGap::shownOn(wall.date, *wall.time, zone.known));
        if (zone.defined)
            return toClock(zone.defined->moment(wall.date, *wall.time));
        return std::nullopt;
    }

private:
    QDateTime onClock(const QDate& date, const QTime& time) const {
        return ClockGap::shownOn(date, time, m_clock);
    }
    QDateTime toClock(const QDateTime& moment) const {
        return m_clock ? moment.toTimeZone(*m_clock) : moment.toLocalTime();
    }

    struct Zone {
        QTimeZone known;
        std::optional<CalendarZone> defined;
    };

    const Zone& zoneNamed(const QString& tzid) {
        auto found = m_zones.constFind(tzid);
        if (found != m_zones.constEnd())
            return *found;
        Zone zone{knownZone(tzid), std::nullopt};
        if (!zone.known.isValid() && m_defined.contains(tzid))
            zone.defined = CalendarZone::of(m_defined.value(tzid));
        if (!zone.known.isValid() && !zone.defined)
            qCWarning(lcExchange) << "time zone neither known nor defined:" << tzid;
        return *m_zones.insert(tzid, zone);
    }

    QHash<QString, QString> m_defined; // VTIMEZONE texts by TZID
    QHash<QString, Zone> m_zones;
    std::optional<QTimeZone> m_clock; // none: the desktop's
};

// "PT1H30M", "P1D", "-P1W": the length in seconds; none when unreadable.
std::optional<qint64> seconds(const QString& duration) {
    static const QRegularExpression form(QStringLiteral(
        "^([+-])?P(?:(\\d+)W)?(?:(\\d+)D)?(?:T(?:(\\d+)H)?(?:(\\d+)M)?(?:(\\d+)S)?)?$"));
    const QRegularExpressionMatch m = form.match(duration.trimmed().toUpper());
    if (!m.hasMatch())
        return std::nullopt;
    const qint64 total = m.captured(2).toLongLong() * 7 * 86400 +
                         m.captured(3).toLongLong() * 86400 + m.captured(4).toLongLong() * 3600 +
                         m.captured(5).toLongLong() * 60 + m.captured(6).toLongLong();
    return m.captured(1) == QLatin1String("-") ? -total : total;
}

using Event = ICalendarReader::Event;
using Unreadable = ICalendarReader::Unreadable;

// What of an event cannot be read, thrown by the reading of its values.
struct Flaw {
    Unreadable unreadable;
};

// How long each start of an event lasts: whole days of the calendar, whatever the clock does in
// them, and seconds that pass.
struct Length {
    qint64 days = 0;
    qint64 seconds = 0;
};

// The starts of one event of the calendar, each as an event of its own.
class EventReading {
public:
    // moved: the starts of its rule that events of the same UID stand for (RECURRENCE-ID).
    EventReading(const Pending& pending, Zones& zones, const QList<Property>& moved, bool ownExport)
        : m_pending(pending), m_zones(zones), m_moved(moved), m_ownExport(ownExport) {}

    // A rule without end goes into endless.
    QList<Event> events(const QDate& today, QList<ICalendarReader::Endless>& endless) {
        if (m_pending.incomplete)
            refuse(Unreadable::Value::Incomplete, m_pending.lastLine);
        if (!m_pending.start)
            refuse(Unreadable::Value::Date, QString());
        const Wall first = wall(*m_pending.start, Unreadable::Value::Start);
        const QDateTime start = local(first);
        const Length length = lengthFrom(start, !first.time);
        if (!m_pending.rule)
            return {event(start, length, !first.time)};
        const std::optional<RecurrenceRule> rule = RecurrenceRule::read(m_pending.rule->value);
        if (!rule)
            refuse(Unreadable::Value::Rule, m_pending.rule->value);
        QList<Event> starts = repeated(*rule, first, length, today);
        if (!rule->ends())
            endless << ICalendarReader::Endless{m_pending.summary.value_or(QString()),
                                                m_pending.line,
                                                start.date() > today ? start.date() : QDate()};
        return starts;
    }

private:
    [[noreturn]] void refuse(Unreadable::Value value, const QString& text,
                             const QString& start = QString()) const {
        throw Flaw{{value, text.trimmed(), start.trimmed(), m_pending.summary.value_or(QString()),
                    m_pending.line}};
    }

    // A start's or end's value: where it cannot be read, its date or else its time is refused.
    Wall wall(const Property& property, Unreadable::Value time) const {
        const std::optional<Wall> read = wallOf(property);
        if (read)
            return *read;
        const QDate date =
            QDate::fromString(property.value.trimmed().left(8), QStringLiteral("yyyyMMdd"));
        refuse(date.isValid() ? time : Unreadable::Value::Date, property.value);
    }

    QDateTime local(const Wall& wall) const {
        const std::optional<QDateTime> moment = m_zones.local(wall);
        if (!moment)
            refuse(Unreadable::Value::Zone, wall.tzid);
        return *moment;
    }

    // The length from DTEND or DURATION; none where the event has neither, a day where it is an
    // all-day event. An end before the start or a length below zero is refused.
    Length lengthFrom(const QDateTime& start, bool allDay) const {
        if (m_pending.end) {
            const Wall endWall = wall(*m_pending.end, Unreadable::Value::End);
            const QDateTime end = local(endWall);
            if (end < start)
                refuse(Unreadable::Value::Before, m_pending.end->value, m_pending.start->value);
            if (allDay && !endWall.time)
                return {start.date().daysTo(end.date()), 0};
            return {0, start.secsTo(end)};
        }
        if (!m_pending.duration)
            return {allDay ? 1 : 0, 0};
        const std::optional<qint64> length = seconds(m_pending.duration->value);
        if (!length || *length < 0)
            refuse(Unreadable::Value::Length, m_pending.duration->value);
        return allDay ? Length{(*length + 86399) / 86400, 0} : Length{0, *length};
    }

    Event event(const QDateTime& start, const Length& length, bool allDay) const {
        return {m_pending.summary.value_or(QString()),
                start,
                start.addDays(length.days).addSecs(length.seconds),
                allDay,
                m_ownExport,
                m_pending.line};
    }

    // The starts of the event's rule that are neither exceptions nor moved; those of a rule
    // without end up to today.
    QList<Event> repeated(const RecurrenceRule& rule, const Wall& first, const Length& length,
                          const QDate& today) const {
        const std::optional<QDateTime> past = pastTheRule(rule, first);
        const Exceptions except = exceptions(first);
        QList<Event> events;
        const auto take = [&](const QDate& date, const std::optional<QTime>& time) {
            Wall next = first;
            next.date = date;
            next.time = time;
            const QDateTime start = local(next);
            if ((past && start >= *past) || (!rule.ends() && start.date() > today))
                return false;
            if (!except.dates.contains(date) && !except.moments.contains(start))
                events << event(start, length, !time);
            return true;
        };
        if (!rule.starts(first.date, first.time, take))
            refuse(Unreadable::Value::Rule, m_pending.rule->value);
        return events;
    }

    // The first moment past the rule's UNTIL: a date's following midnight, else the second after
    // it. UNTIL is in UTC, or in the clock of the first start.
    std::optional<QDateTime> pastTheRule(const RecurrenceRule& rule, const Wall& first) const {
        if (rule.until().isEmpty())
            return std::nullopt;
        Property until{QStringLiteral("UNTIL"), {}, rule.until()};
        if (!first.tzid.isEmpty())
            until.parameters.insert(QStringLiteral("TZID"), first.tzid);
        std::optional<Wall> last = wallOf(until);
        if (!last)
            refuse(Unreadable::Value::Rule, m_pending.rule->value);
        if (!last->time) {
            Wall midnight = first;
            midnight.date = last->date.addDays(1);
            midnight.time = first.time ? std::optional<QTime>(QTime(0, 0)) : std::nullopt;
            return local(midnight);
        }
        return local(*last).addSecs(1);
    }

    struct Exceptions {
        QList<QDate> dates;       // of the first start's clock
        QList<QDateTime> moments; // local
    };

    // The starts that EXDATE takes out of the rule and those moved to events of their own. A
    // time without zone is one of the first start's clock.
    Exceptions exceptions(const Wall& first) const {
        Exceptions except;
        const auto add = [&](std::optional<Wall> read) {
            if (!read->time) {
                except.dates << read->date;
                return;
            }
            if (!read->utc && read->tzid.isEmpty())
                read->tzid = first.tzid;
            except.moments << local(*read);
        };
        for (const Property& line : m_pending.exceptions) {
            for (const QString& value : line.value.split(QLatin1Char(','))) {
                const std::optional<Wall> read =
                    wallOf(Property{line.name, line.parameters, value});
                if (!read)
                    refuse(Unreadable::Value::Exception, value);
                add(read);
            }
        }
        for (const Property& moved : m_moved)
            if (const std::optional<Wall> read = wallOf(moved))
                add(read);
        return except;
    }

    const Pending& m_pending;
    Zones& m_zones;
    const QList<Property>& m_moved;
    bool m_ownExport;
};

void take(Pending& pending, const Property& property) {
    const QString& name = property.name;
    if (name == QLatin1String("SUMMARY"))
        pending.summary = unescaped(property.value);
    else if (name == QLatin1String("DTSTART"))
        pending.start = property;
    else if (name == QLatin1String("DTEND"))
        pending.end = property;
    else if (name == QLatin1String("DURATION"))
        pending.duration = property;
    else if (name == QLatin1String("RRULE"))
        pending.rule = property;
    else if (name == QLatin1String("EXDATE"))
        pending.exceptions << property;
    else if (name == QLatin1String("UID"))
        pending.uid = property.value.trimmed();
    else if (name == QLatin1String("RECURRENCE-ID"))
        pending.recurrenceId = property;
}

const QString kEvent = QStringLiteral("VEVENT");
const QString kZone = QStringLiteral("VTIMEZONE");

// The events of a calendar as written, in its order, and the zones it defines by their TZIDs.
// An event that the calendar breaks off, by its end or by the next BEGIN:VEVENT, is the last.
struct Written {
    QList<Pending> events;
    QHash<QString, QString> zones;
    QString zone;           // the calendar's own (X-WR-TIMEZONE); empty where it names none
    bool ownExport = false; // its PRODID is that of the program's own export
};

std::optional<Written> writtenIn(const ContentLines& content, const fw::Progress& goOn) {
    Written written;
    QStringList components; // the open BEGIN:... names, innermost last
    Pending pending;
    QString zone;
    QString zoneId;
    const QStringList& lines = content.lines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (goOn && !goOn(i, lines.size()))
            return std::nullopt;
        const QString& line = lines.at(i);
        const std::optional<Property> property = parseLine(line);
        const bool inEvent = components.contains(kEvent);
        const QString value = property ? property->value.trimmed().toUpper() : QString();
        const bool begins = property && property->name == QLatin1String("BEGIN");
        if (begins && value == kEvent && inEvent)
            break;
        if (inEvent && !line.trimmed().isEmpty())
            pending.lastLine = line;
        if (!property)
            continue;
        if (begins) {
            components << value;
            if (value == kEvent)
                pending = Pending{.line = content.numbers.at(i), .lastLine = line};
            if (value == kZone)
                zone.clear();
        }
        if (components.contains(kZone)) {
            zone += line + QLatin1String("\r\n");
            // A text like any other: "(UTC+01:00) Amsterdam\, Berlin" names the zone that an
            // event's TZID="(UTC+01:00) Amsterdam, Berlin" does.
            if (property->name == QLatin1String("TZID") && components.last() == kZone)
                zoneId = unescaped(property->value.trimmed());
        }
        if (property->name == QLatin1String("END")) {
            if (components.isEmpty() || components.last() != value)
                continue;
            if (value == kEvent)
                written.events << pending;
            if (value == kZone)
                written.zones.insert(zoneId, zone);
            components.removeLast();
        } else if (!begins && !components.isEmpty() && components.last() == kEvent) {
            take(pending, *property);
        } else if (components.size() == 1 && property->name == QLatin1String("X-WR-TIMEZONE")) {
            written.zone = unescaped(property->value.trimmed());
        } else if (components.size() == 1 && property->name == QLatin1String("PRODID")) {
            written.ownExport = property->value.trimmed() == CGenerateICS::kProductId;
        }
    }
    if (components.contains(kEvent)) {
        pending.incomplete = true;
        written.events << pending;
    }
    return written;
}

// The moment the day begins on the clock that moment is read in: a zone's or the desktop's.
QDateTime dayStart(const QDate& day, const QDateTime& moment) {
    return moment.timeSpec() == Qt::TimeZone ? day.startOfDay(moment.timeZone()) : day.startOfDay();
}

// Whether the event is a booking stored over midnight, its end before its start: it ends after
// the next midnight, on that day, at a clock time before its start's.
bool storedOverMidnight(const ICalendarReader::Event& event) {
    const QDate next = event.start.date().addDays(1);
    return event.end.date() == next && event.end > dayStart(next, event.start) &&
           event.end.time() < event.start.time();
}

// The starts of rules that events of their own stand for, by the rule's UID.
QHash<QString, QList<Property>> movedStarts(const QList<Pending>& events) {
    QHash<QString, QList<Property>> moved;
    for (const Pending& event : events)
        if (event.recurrenceId && !event.uid.isEmpty())
            moved[event.uid] << *event.recurrenceId;
    return moved;
}

} // namespace

QList<ICalendarReader::Event> ICalendarReader::events(const QString& calendar,
                                                      const fw::Progress& goOn,
                                                      std::optional<Unreadable>* unreadable,
                                                      QList<Endless>* endless,
                                                      std::optional<QTimeZone>* clock) {
    const std::optional<ContentLines> content = unfoldedLines(calendar, fw::partOf(goOn, 0, 2));
    if (!content)
        return {};
    const std::optional<Written> written = writtenIn(*content, fw::partOf(goOn, 1, 2));
    if (!written)
        return {};
    // Another program's calendar is booked as calendar programs show it on the desktop: its
    // moments on the desktop's clock, its times without zone at the clock time written. The
    // program's own export comes back as the bookings it was made of: on the clock of the
    // desktop it was made on, whose zone it names.
    Zones zones(written->zones, written->ownExport ? written->zone : QString());
    if (clock)
        *clock = zones.clock();
    const QHash<QString, QList<Property>> moved = movedStarts(written->events);
    const QList<Property> none;
    const QDate today = zones.today();
    QList<Event> events;
    QList<Endless> withoutEnd;
    for (const Pending& pending : written->events) {
        const auto rule = pending.rule ? moved.constFind(pending.uid) : moved.constEnd();
        try {
            events << EventReading(pending, zones, rule == moved.constEnd() ? none : *rule,
                                   written->ownExport)
                          .events(today, withoutEnd);
        } catch (const Flaw& flaw) {
            if (unreadable && !*unreadable)
                *unreadable = flaw.unreadable;
        }
    }
    if (endless)
        *endless = withoutEnd;
    return events;
}

QList<ICalendarReader::Day> ICalendarReader::days(const Event& event) {
    QList<Day> days;
    if (event.allDay) {
        for (QDate day = event.start.date();
             days.isEmpty() || dayStart(day, event.start) < event.end; day = day.addDays(1))
            days << Day{day, QTime(0, 0), kLastSecond,
                        dayStart(day, event.start).secsTo(dayStart(day.addDays(1), event.start)) -
                            1};
        return days;
    }
    if (event.ownExport && storedOverMidnight(event))
        return {Day{event.start.date(), event.start.time(), event.end.time(),
                    event.start.secsTo(event.end)}};
    for (QDateTime from = event.start;;) {
        // Midnight, or where a clock change skips it, the moment the next day begins.
        const QDateTime nextDay = dayStart(from.date().addDays(1), from);
        const bool endsThisDay = event.end < nextDay;
        const QDateTime to = endsThisDay ? event.end : nextDay;
        days << Day{from.date(), from.time(), endsThisDay ? to.time() : kLastSecond,
                    from.secsTo(to)};
        if (event.end <= nextDay)
            return days;
        from = nextDay;
    }
}

QString ICalendarReader::bookingText(const QString& summary) {
    return summary.trimmed().isEmpty() ? QStringLiteral("Termin ohne Titel") : summary;
}
