#include "exchange/CGenerateICS.h"

#include "common/CTime.h"
#include "common/TimedEnd.h"
#include "common/WallClock.h"
#include "exchange/ClockGap.h"
#include "exchange/Log.h"
#include "fw/Clock.h"
#include "fw/DesktopZone.h"
#include "fw/SafeFile.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>
#include <QTimeZone>
#include <QUuid>

#include <algorithm>
#include <optional>
#include <tuple>

namespace {

// The namespace of the UIDs, so that they keep the shape the calendars saw before.
const QUuid kUidSpace(QStringLiteral("{D3C9BD25-2A0E-4DB2-B1CA-A00000000000}"));
const QTime kLastSecond(23, 59, 59);

// "08:30:00 Uhr", "08:30 Uhr", "08:30:00": the time; invalid for anything else.
QTime timeOf(const QString& stored) {
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    QString text = stored.trimmed();
    if (text.endsWith(QLatin1String("Uhr")))
        text = text.chopped(3).trimmed();
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        return QTime();
    return QTime(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

QString stamp(const QDate& date, const QTime& time) {
    return date.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('T') +
           time.toString(QStringLiteral("HHmmss"));
}

QString utcStamp(const QDateTime& moment) {
    const QDateTime utc = moment.toUTC();
    return stamp(utc.date(), utc.time()) + QLatin1Char('Z');
}

// The seconds of a booking's stored length ("02:11:21"); none when it is no length.
std::optional<qint64> storedLength(const QString& stored) {
    if (!CTime::CheckTime(stored, false, false))
        return std::nullopt;
    return CTime::GetSecondsFromFormatedTime(stored);
}

using Zone = WallClock::Zone;

// Whether a booking of the date that ends at the clock time end ends at the moment to: its end
// 23:59:59 also stands for the midnight that ends the date.
bool endsAt(const QDateTime& to, const QDate& date, const QTime& end, const Zone& zone) {
    const QDateTime shown = WallClock::onClock(to, zone);
    return (shown.date() == date && shown.time() == end) ||
           (end == kLastSecond && to == WallClock::dayStart(date.addDays(1), zone));
}

// Whether the clock shows the time twice on the date: in the hour it is set back.
bool shownTwice(const QDate& date, const QTime& time, const Zone& zone) {
    return WallClock::moments(date, time, zone).size() > 1;
}

// Whether the clock never shows the time on the date: in the hour it skips ahead.
bool skipped(const QDate& date, const QTime& time, const Zone& zone) {
    const QDateTime moment = WallClock::moments(date, time, zone).constFirst();
    return !moment.isValid() || moment.date() != date || moment.time() != time;
}

// How the clock of zone (none: the desktop's) changes on a date, each date asked once: most
// bookings share a few days, and most days have no change of the clock.
class ClockDays {
public:
    enum class Change { None, SkipsAhead, SetBack };

    explicit ClockDays(const Zone& zone = std::nullopt) : m_zone(zone) {}

    const Zone& zone() const { return m_zone; }

    Change on(const QDate& date) {
        auto found = m_days.constFind(date);
        if (found == m_days.constEnd()) {
            const int change = WallClock::offsetChangeOn(date, m_zone);
            found = m_days.insert(date, change > 0   ? Change::SkipsAhead
                                        : change < 0 ? Change::SetBack
                                                     : Change::None);
        }
        return *found;
    }

private:
    Zone m_zone;
    QHash<QDate, Change> m_days;
};

using Change = ClockDays::Change;

// The moments of a booking that starts or ends at a time the clock skipped, so that it lasts as
// long as the booking: the moments the clock shows for its times where they lie its length apart
// (its end 23:59:59 standing for midnight too: a day whose midnight the clock skips begins at the
// time it shows then, not on the day before); else its time the clock showed, and the one its
// length away; where it showed neither, or the start so found falls on the day before, from the
// start, so that it stays on its day. Without a length the moments of its two times.
std::pair<QDateTime, QDateTime> acrossTheSkip(const QDate& date, const QTime& start,
                                              const QTime& end, std::optional<qint64> length,
                                              const Zone& zone) {
    const QDateTime from = ClockGap::shownOn(date, start, zone);
    const QDateTime to = ClockGap::shownOn(date, end, zone);
    if (!length)
        return {from, std::max(from, to)};
    if (endsAt(from.addSecs(*length), date, end, zone))
        return {from, from.addSecs(*length)};
    const QDateTime before = to.addSecs(-*length);
    if (skipped(date, start, zone) && !skipped(date, end, zone) &&
        WallClock::onClock(before, zone).date() == date)
        return {before, to};
    return {from, from.addSecs(*length)};
}

// Whether the clock shows the time on the date once: neither repeated nor skipped.
bool shownOnce(const QDate& date, const QTime& time, ClockDays& days) {
    return days.on(date) == Change::None ||
           (!shownTwice(date, time, days.zone()) && !skipped(date, time, days.zone()));
}

// The moments of a booking whose end lies before its start in every reading of its day: it ends on
// the next day. Its clock times name it where the clock shows each once and they lie its length
// apart, or where it has no length; else the start and the end on the next day that lie its
// length apart. Where there are none, a break: its clock times where the clock shows each once;
// an end the clock skipped lies its length after the start; else the shortest stretch between
// them.
std::pair<QDateTime, QDateTime> acrossMidnight(const QDate& date, const QTime& start,
                                               const QTime& end, std::optional<qint64> length,
                                               ClockDays& days) {
    const QDate next = date.addDays(1);
    const Zone& zone = days.zone();
    const bool named = shownOnce(date, start, days) && shownOnce(next, end, days);
    if (named &&
        (!length || WallClock::secondsBetween(ClockGap::shownOn(date, start, zone),
                                              ClockGap::shownOn(next, end, zone)) == *length))
        return {};
    if (length)
        for (const QDateTime& from : WallClock::moments(date, start, zone))
            if (const QDateTime to = from.addSecs(*length); endsAt(to, next, end, zone))
                return {from, to};
    if (named)
        return {};
    // An end in the hour the clock skips on the next morning names no moment: the length tells it.
    if (length && days.on(next) == Change::SkipsAhead && skipped(next, end, zone)) {
        const QDateTime from = ClockGap::shownOn(date, start, zone);
        return {from, from.addSecs(*length)};
    }
    return WallClock::stretchOverMidnight(date, start, end, zone);
}

// The moments of a booking whose clock times do not tell its length or, in the hour the clock
// repeats, which moments they are, or name a time the clock skipped: the start and the end that
// lie length apart, or where there are none and its end reads before its start, the shortest
// stretch between them, on its day or else over midnight. Invalid moments for a booking that its
// clock times name.
std::pair<QDateTime, QDateTime> momentsOf(const QDate& date, const QTime& start, const QTime& end,
                                          std::optional<qint64> length, ClockDays& days) {
    const Zone& zone = days.zone();
    const Change change = days.on(date);
    if (change == Change::SkipsAhead && (skipped(date, start, zone) || skipped(date, end, zone)))
        return acrossTheSkip(date, start, end, length, zone);
    const bool named = change != Change::SetBack ||
                       (!shownTwice(date, start, zone) && !shownTwice(date, end, zone));
    if (start <= end && (!length || start.secsTo(end) == *length) && named)
        return {};
    if (length)
        for (const QDateTime& from : WallClock::moments(date, start, zone))
            if (const QDateTime to = from.addSecs(*length); endsAt(to, date, end, zone))
                return {from, to};
    if (start <= end)
        return {};
    const auto onTheDay = WallClock::stretchOnDay(date, start, end, zone);
    return onTheDay.first.isValid() ? onTheDay : acrossMidnight(date, start, end, length, days);
}

// The times of one event: the booking's date and clock times, and where they do not name its
// moments, the moments.
struct Times {
    QDate date;
    QTime start;
    QTime end;
    std::optional<qint64> length; // the booking's own
    QDateTime from;               // valid: the moments, written in UTC
    QDateTime to;

    // The date of the end its clock times name: the next day where the end lies before the start
    // (the moments name every other such booking).
    QDate endDate() const { return end < start ? date.addDays(1) : date; }
};

// Whether a zone's clock reads the event's times as the desktop's clock does: the same moments
// for its clock times, the same clock times for its moments.
bool readAlike(const QTimeZone& zone, const Times& times) {
    if (times.from.isValid())
        return zone.offsetFromUtc(times.from) == times.from.offsetFromUtc() &&
               zone.offsetFromUtc(times.to) == times.to.offsetFromUtc();
    return QDateTime(times.date, times.start, zone) == QDateTime(times.date, times.start) &&
           QDateTime(times.endDate(), times.end, zone) == QDateTime(times.endDate(), times.end);
}

// The zone the file names, whose clock its times are read on: the desktop's by a name the zone
// database knows, else the first zone of the database that reads every event as the desktop
// does; empty where none does, and the file then writes every time in UTC.
QByteArray calendarZone(const QList<Times>& events) {
    const QByteArray named = fw::DesktopZone::name();
    if (!named.isEmpty())
        return named;
    for (const QByteArray& id : fw::DesktopZone::zones()) {
        const QTimeZone zone(id);
        if (std::all_of(events.cbegin(), events.cend(),
                        [&zone](const Times& times) { return readAlike(zone, times); })) {
            qCInfo(lcExchange) << "calendar named by a zone that reads it as the desktop's clock:"
                               << id;
            return id;
        }
    }
    qCInfo(lcExchange) << "no zone reads the calendar as the desktop's clock: times in UTC";
    return QByteArray();
}

// The times of a booking from its stored date, start, end and length; none when its date, start
// or end cannot be read.
std::optional<Times> timesOf(const QString& date, const QString& start, const QString& end,
                             const QString& length, ClockDays& days) {
    Times times{QDate::fromString(date, QStringLiteral("dd.MM.yyyy")), timeOf(start), timeOf(end),
                storedLength(length)};
    if (!times.date.isValid() || !times.start.isValid() || !times.end.isValid())
        return std::nullopt;
    std::tie(times.from, times.to) =
        momentsOf(times.date, times.start, times.end, times.length, days);
    return times;
}

// DTSTART and DTEND. The moments in UTC say which of a repeated hour each one is, and how long
// the event lasts where the clock skipped or repeated an hour or its end stands for midnight.
// inUtc: the file names no zone, and every time is the moment the desktop's clock names.
QStringList whenLines(const Times& times, bool inUtc) {
    if (times.from.isValid())
        return {QStringLiteral("DTSTART:") + utcStamp(times.from),
                QStringLiteral("DTEND:") + utcStamp(times.to)};
    const auto written = [inUtc](const QDate& date, const QTime& time) {
        return inUtc ? utcStamp(QDateTime(date, time)) : stamp(date, time);
    };
    QStringList lines{QStringLiteral("DTSTART:") + written(times.date, times.start)};
    // A span of no length has no end of its own.
    if (times.end != times.start)
        lines << QStringLiteral("DTEND:") + written(times.endDate(), times.end);
    return lines;
}

// The booking's own length; the moments' or the clock's where it has none.
QString durationOf(const Times& times) {
    if (times.length)
        return CTime::GetFormatedTimeFromSeconds(int(*times.length), false);
    if (times.from.isValid())
        return TimedEnd::lengthOf(times.from, times.to);
    if (times.endDate() != times.date)
        return TimedEnd::lengthOf(ClockGap::shownOn(times.date, times.start),
                                  ClockGap::shownOn(times.endDate(), times.end));
    return CTime::GetDifferencesFromTimes(times.start.toString(QStringLiteral("HH:mm:ss")),
                                          times.end.toString(QStringLiteral("HH:mm:ss")));
}

// UTF-8 sequences continue with bytes 10xxxxxx; a fold must not fall before one.
bool continues(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

void CGenerateICS::add(const QString& text, const QString& date, const QString& start,
                       const QString& end, const QString& time, const QString& uid) {
    sEvent << text;
    sDate << date;
    sStartTime << start;
    sEndTime << end;
    sTime << time;
    sUid << uid;
}

QString CGenerateICS::uidOf(qint64 projectKey, const QDate& day, int placeOfTheDay) {
    const QString name = QStringLiteral("%1;%2;%3")
                             .arg(projectKey)
                             .arg(day.toString(Qt::ISODate))
                             .arg(placeOfTheDay);
    return QUuid::createUuidV5(kUidSpace, name).toString(QUuid::WithoutBraces).toUpper();
}

std::pair<QDateTime, QDateTime> CGenerateICS::eventMoments(const QString& date,
                                                           const QString& start, const QString& end,
                                                           const QString& length,
                                                           const std::optional<QTimeZone>& zone) {
    ClockDays days(zone);
    const std::optional<Times> times = timesOf(date, start, end, length, days);
    if (!times)
        return {};
    if (times->from.isValid())
        return {times->from, times->to};
    return {ClockGap::shownOn(times->date, times->start, zone),
            ClockGap::shownOn(times->endDate(), times->end, zone)};
}

QString CGenerateICS::escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') || c == QLatin1Char(';') || c == QLatin1Char(',')) {
            out += QLatin1Char('\\');
            out += c;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CR LF is one break.
            if (c == QLatin1Char('\r') && i + 1 < text.size() &&
                text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            out += QLatin1String("\\n");
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray CGenerateICS::folded(const QString& line) {
    const QByteArray bytes = line.toUtf8();
    QByteArray out;
    qsizetype at = 0;
    int room = 75;
    while (bytes.size() - at > room) {
        qsizetype cut = at + room;
        while (cut > at && continues(bytes.at(cut)))
            --cut;
        out += bytes.mid(at, cut - at) + "\r\n ";
        at = cut;
        room = 74; // the leading blank of a continuation counts
    }
    return out + bytes.mid(at) + "\r\n";
}

const QString CGenerateICS::kProductId = QStringLiteral("-//Korvane//KV-HT 2.0//EN");

QString CGenerateICS::GetHeader(const QByteArray& zone) const {
    QStringList lines{QStringLiteral("BEGIN:VCALENDAR"),
                      QStringLiteral("VERSION:2.0"),
                      QStringLiteral("PRODID:") + kProductId,
                      QStringLiteral("CALSCALE:GREGORIAN"),
                      QStringLiteral("METHOD:PUBLISH"),
                      QStringLiteral("X-WR-CALNAME:") + escaped(sProject)};
    if (!zone.isEmpty())
        lines << QStringLiteral("X-WR-TIMEZONE:") + QString::fromUtf8(zone);
    return lines.join(QLatin1Char('\n'));
}

// One event as its content lines joined by "\n". when: its DTSTART and DTEND lines; dtstamp: the
// moment the file is written, the same for every event.
QString CGenerateICS::GetEvent(int n, const QStringList& when, const QString& duration,
                               const QString& dtstamp) const {
    QStringList lines{QStringLiteral("BEGIN:VEVENT"), QStringLiteral("DTSTAMP:") + dtstamp};
    lines << when << QStringLiteral("SUMMARY:") + escaped(sEvent[n])
          << QStringLiteral("UID:") + sUid[n] << QStringLiteral("SEQUENCE:5")
          << QStringLiteral("DESCRIPTION:Projekt(gruppe): ") + escaped(sProject) +
                 QStringLiteral("\\nZeit: ") + duration
          << QStringLiteral("END:VEVENT");
    return lines.join(QLatin1Char('\n'));
}

QByteArray CGenerateICS::contents() const {
    ClockDays days;
    QList<Times> times;
    QList<int> events; // the place of each of times among the events added
    for (int n = 0; n < sEvent.size(); ++n) {
        if (const std::optional<Times> read =
                timesOf(sDate[n], sStartTime[n], sEndTime[n], sTime[n], days)) {
            times << *read;
            events << n;
        }
    }
    const QByteArray zone = calendarZone(times);
    QStringList lines = GetHeader(zone).split(QLatin1Char('\n'));
    const QString dtstamp = utcStamp(fw::Clock::now());
    for (qsizetype i = 0; i < times.size(); ++i)
        lines << GetEvent(events[i], whenLines(times[i], zone.isEmpty()), durationOf(times[i]),
                          dtstamp)
                     .split(QLatin1Char('\n'));
    lines << QStringLiteral("END:VCALENDAR");
    QByteArray out;
    for (const QString& line : lines)
        out += folded(line);
    return out;
}

bool CGenerateICS::GenerateICSFile(QString* reason) const {
    return fw::SafeFile::write(oFolder, contents(), reason);
}
