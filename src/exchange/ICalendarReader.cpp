#include "exchange/ICalendarReader.h"

#include "common/WallClock.h"
#include "exchange/Log.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>

#include <algorithm>
#include <optional>
#include <variant>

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
    int line = 0; // the file's line of its BEGIN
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

// The colon that ends name and parameters: the first one outside a quoted parameter value.
qsizetype valueColon(const QString& line) {
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (c == QLatin1Char(':') && !quoted)
            return i;
    }
    return -1;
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
QTimeZone zoneOf(const QString& tzid) {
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

bool isDate(const Property& property) {
    return property.parameters.value(QStringLiteral("VALUE"))
                   .compare(QLatin1String("DATE"), Qt::CaseInsensitive) == 0 ||
           property.value.trimmed().size() == 8;
}

// A DATE or DATE-TIME value as local time; a DATE is its midnight. Invalid when unreadable.
QDateTime localMoment(const Property& property) {
    const QString value = property.value.trimmed();
    const QDate date = QDate::fromString(value.left(8), QStringLiteral("yyyyMMdd"));
    if (isDate(property))
        return value.size() == 8 ? QDateTime(date, QTime(0, 0)) : QDateTime();
    if (value.size() < 15 || value.at(8).toUpper() != QLatin1Char('T'))
        return QDateTime();
    const QTime time = QTime::fromString(value.mid(9, 6), QStringLiteral("HHmmss"));
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    if (value.endsWith(QLatin1Char('Z'), Qt::CaseInsensitive))
        return QDateTime(date, time, QTimeZone::utc()).toLocalTime();
    const QString tzid = property.parameters.value(QStringLiteral("TZID"));
    if (tzid.isEmpty())
        return QDateTime(date, time); // floating: the same clock time everywhere
    const QTimeZone zone = zoneOf(tzid);
    if (!zone.isValid()) {
        qCInfo(lcExchange) << "unknown time zone, taken as local time:" << tzid;
        return QDateTime(date, time);
    }
    return QDateTime(date, time, zone).toLocalTime();
}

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

using Unreadable = ICalendarReader::Unreadable;

Unreadable unreadable(const Pending& pending, Unreadable::Value value, const QString& text) {
    return {value, text.trimmed(), pending.summary.value_or(QString()), pending.line};
}

// A start or end that cannot be read: its date where that is wrong, else its time.
Unreadable unreadableMoment(const Pending& pending, const Property& property,
                            Unreadable::Value time) {
    const QDate date =
        QDate::fromString(property.value.trimmed().left(8), QStringLiteral("yyyyMMdd"));
    return unreadable(pending, date.isValid() ? time : Unreadable::Value::Date, property.value);
}

// The end of an event from its DTEND or DURATION, the start where it has neither. An all-day
// event ends at the midnight after its last day.
std::variant<QDateTime, Unreadable> endOf(const Pending& pending, const QDateTime& start,
                                          bool allDay) {
    if (pending.end) {
        const QDateTime end = localMoment(*pending.end);
        if (!end.isValid())
            return unreadableMoment(pending, *pending.end, Unreadable::Value::End);
        return end;
    }
    if (!pending.duration)
        return allDay ? start.addDays(1) : start;
    const std::optional<qint64> length = seconds(pending.duration->value);
    if (!length)
        return unreadable(pending, Unreadable::Value::Length, pending.duration->value);
    // Whole days of the calendar, whatever the clock does in them.
    return allDay ? start.addDays((*length + 86399) / 86400) : start.addSecs(*length);
}

std::variant<ICalendarReader::Event, Unreadable> eventOf(const Pending& pending) {
    if (!pending.start)
        return unreadable(pending, Unreadable::Value::Date, QString());
    const QDateTime start = localMoment(*pending.start);
    if (!start.isValid())
        return unreadableMoment(pending, *pending.start, Unreadable::Value::Start);
    const bool allDay = isDate(*pending.start);
    const std::variant<QDateTime, Unreadable> end = endOf(pending, start, allDay);
    if (const Unreadable* flaw = std::get_if<Unreadable>(&end))
        return *flaw;
    // An end before the start leaves the event a moment.
    return ICalendarReader::Event{pending.summary.value_or(QString()), start,
                                  std::max(start, std::get<QDateTime>(end)), allDay, pending.line};
}

void take(Pending& pending, const Property& property) {
    if (property.name == QLatin1String("SUMMARY"))
        pending.summary = unescaped(property.value);
    else if (property.name == QLatin1String("DTSTART"))
        pending.start = property;
    else if (property.name == QLatin1String("DTEND"))
        pending.end = property;
    else if (property.name == QLatin1String("DURATION"))
        pending.duration = property;
}

// An event into the list; the first that cannot be read into unreadable.
void add(const std::variant<ICalendarReader::Event, Unreadable>& read,
         QList<ICalendarReader::Event>& events, std::optional<Unreadable>* unreadable) {
    if (const ICalendarReader::Event* event = std::get_if<ICalendarReader::Event>(&read))
        events << *event;
    else if (unreadable && !*unreadable)
        *unreadable = std::get<Unreadable>(read);
}

} // namespace

QList<ICalendarReader::Event> ICalendarReader::events(const QString& calendar,
                                                      const fw::Progress& goOn,
                                                      std::optional<Unreadable>* unreadable) {
    QList<Event> events;
    QStringList components; // the open BEGIN:... names, innermost last
    Pending pending;
    const std::optional<ContentLines> content = unfoldedLines(calendar, fw::partOf(goOn, 0, 2));
    if (!content)
        return {};
    const QStringList& lines = content->lines;
    const fw::Progress linesRead = fw::partOf(goOn, 1, 2);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (linesRead && !linesRead(i, lines.size()))
            return {};
        const QString& line = lines.at(i);
        const std::optional<Property> property = parseLine(line);
        if (!property)
            continue;
        const QString value = property->value.trimmed().toUpper();
        if (property->name == QLatin1String("BEGIN")) {
            components << value;
            if (value == QLatin1String("VEVENT")) {
                pending = Pending();
                pending.line = content->numbers.at(i);
            }
        } else if (property->name == QLatin1String("END")) {
            const bool inEvent = !components.isEmpty() && components.last() == value;
            if (inEvent && value == QLatin1String("VEVENT"))
                add(eventOf(pending), events, unreadable);
            if (inEvent)
                components.removeLast();
        } else if (!components.isEmpty() && components.last() == QLatin1String("VEVENT")) {
            take(pending, *property);
        }
    }
    return events;
}

QList<ICalendarReader::Day> ICalendarReader::days(const Event& event) {
    QList<Day> days;
    if (event.allDay) {
        for (QDate day = event.start.date(); days.isEmpty() || day.startOfDay() < event.end;
             day = day.addDays(1))
            days << Day{day, QTime(0, 0), kLastSecond,
                        WallClock::secondsOnDay(day, QTime(0, 0), kLastSecond)};
        return days;
    }
    for (QDateTime from = event.start;;) {
        // Midnight, or where a clock change skips it, the moment the next day begins.
        const QDateTime nextDay = from.date().addDays(1).startOfDay();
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
