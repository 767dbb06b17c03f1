#include "exchange/CGenerateICS.h"

#include "common/CTime.h"
#include "common/TimedEnd.h"
#include "common/WallClock.h"
#include "fw/Clock.h"
#include "fw/SafeFile.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>
#include <QTimeZone>
#include <QUuid>

#include <optional>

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

// Whether a booking of the date that ends at the clock time end ends at the moment to: its end
// 23:59:59 also stands for the midnight that ends the date.
bool endsAt(const QDateTime& to, const QDate& date, const QTime& end) {
    const QDateTime local = to.toLocalTime();
    return (local.date() == date && local.time() == end) ||
           (end == kLastSecond && to == date.addDays(1).startOfDay());
}

// Whether the clock shows the time twice on the date: in the hour it is set back.
bool shownTwice(const QDate& date, const QTime& time) {
    return WallClock::moments(date, time).size() > 1;
}

// Whether the clock is set back on the date, each date asked once: most bookings share a few
// days, and most days have no change of the clock.
class SetBackDays {
public:
    bool contains(const QDate& date) {
        auto found = m_days.constFind(date);
        if (found == m_days.constEnd())
            found = m_days.insert(date, date.startOfDay().offsetFromUtc() >
                                            date.addDays(1).startOfDay().offsetFromUtc());
        return *found;
    }

private:
    QHash<QDate, bool> m_days;
};

// The moments of a booking whose clock times do not tell its length or, in the hour the clock
// repeats, which moments they are: the start and the end that lie length apart, or where there
// are none and its end reads before its start, the shortest stretch between them. Invalid
// moments for a booking that its clock times name.
std::pair<QDateTime, QDateTime> momentsOf(const QDate& date, const QTime& start, const QTime& end,
                                          std::optional<qint64> length,
                                          const std::function<bool(const QDate&)>& setBack) {
    const bool named = !setBack(date) || (!shownTwice(date, start) && !shownTwice(date, end));
    if (start <= end && (!length || start.secsTo(end) == *length) && named)
        return {};
    if (length)
        for (const QDateTime& from : WallClock::moments(date, start))
            if (const QDateTime to = from.addSecs(*length); endsAt(to, date, end))
                return {from, to};
    if (end < start)
        return WallClock::stretchOnDay(date, start, end);
    return {};
}

// The desktop's zone, in which the events' local times are read ("Europe/Berlin").
QString desktopZone() {
    return QString::fromUtf8(QTimeZone::systemTimeZoneId());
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

QString CGenerateICS::GetHeader() const {
    return QStringList{QStringLiteral("BEGIN:VCALENDAR"),
                       QStringLiteral("VERSION:2.0"),
                       QStringLiteral("PRODID:-//Korvane//KV-HT 2.0//EN"),
                       QStringLiteral("CALSCALE:GREGORIAN"),
                       QStringLiteral("METHOD:PUBLISH"),
                       QStringLiteral("X-WR-CALNAME:") + escaped(sProject),
                       QStringLiteral("X-WR-TIMEZONE:") + desktopZone()}
        .join(QLatin1Char('\n'));
}

// One event as its content lines joined by "\n"; empty when its date or end cannot be read.
// dtstamp: the moment the file is written, the same for every event.
QString CGenerateICS::GetEvent(int n, const QString& dtstamp,
                               const std::function<bool(const QDate&)>& setBack) const {
    QDate date = QDate::fromString(sDate[n], QStringLiteral("dd.MM.yyyy"));
    const QTime start = timeOf(sStartTime[n]);
    const QTime end = timeOf(sEndTime[n]);
    if (!date.isValid() || !start.isValid() || !end.isValid())
        return QString();
    QStringList lines{QStringLiteral("BEGIN:VEVENT"), QStringLiteral("DTSTAMP:") + dtstamp};
    const std::optional<qint64> length = storedLength(sTime[n]);
    const auto [from, to] = momentsOf(date, start, end, length, setBack);
    if (from.isValid()) {
        // The moments in UTC say which of a repeated hour each one is, and how long the event
        // lasts where the clock skipped or repeated an hour or its end stands for midnight.
        lines << QStringLiteral("DTSTART:") + utcStamp(from)
              << QStringLiteral("DTEND:") + utcStamp(to);
    } else {
        lines << QStringLiteral("DTSTART:") + stamp(date, start);
        // A span of no length has no end of its own.
        if (end != start)
            lines << QStringLiteral("DTEND:") + stamp(date, end);
    }
    // The booking's own length; the moments' or the clock's where it has none.
    QString duration;
    if (length)
        duration = CTime::GetFormatedTimeFromSeconds(int(*length), false);
    else if (from.isValid())
        duration = TimedEnd::lengthOf(from, to);
    else
        duration = CTime::GetDifferencesFromTimes(start.toString(QStringLiteral("HH:mm:ss")),
                                                  end.toString(QStringLiteral("HH:mm:ss")));
    lines << QStringLiteral("SUMMARY:") + escaped(sEvent[n]) << QStringLiteral("UID:") + sUid[n]
          << QStringLiteral("SEQUENCE:5")
          << QStringLiteral("DESCRIPTION:Projekt(gruppe): ") + escaped(sProject) +
                 QStringLiteral("\\nZeit: ") + duration
          << QStringLiteral("END:VEVENT");
    return lines.join(QLatin1Char('\n'));
}

QByteArray CGenerateICS::contents() const {
    QStringList lines = GetHeader().split(QLatin1Char('\n'));
    const QString dtstamp = utcStamp(fw::Clock::now());
    SetBackDays setBack;
    for (int n = 0; n < sEvent.size(); ++n) {
        const QString event =
            GetEvent(n, dtstamp, [&setBack](const QDate& date) { return setBack.contains(date); });
        if (!event.isEmpty())
            lines << event.split(QLatin1Char('\n'));
    }
    lines << QStringLiteral("END:VCALENDAR");
    QByteArray out;
    for (const QString& line : lines)
        out += folded(line);
    return out;
}

bool CGenerateICS::GenerateICSFile(QString* reason) const {
    return fw::SafeFile::write(oFolder, contents(), reason);
}
