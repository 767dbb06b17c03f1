#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>
#include <utility>

// Writes activities as the events of one iCalendar file (RFC 5545, version 2.0): lines ended
// by CR LF and folded at 75 octets, text values escaped, local start and end times of the zone
// the file names, the desktop's by a name the zone database knows. An event whose clock times do
// not tell its length (across a change of the clock, or up to the midnight that its end 23:59:59
// stands for) or that starts or ends in the hour the clock repeats or skips names its two moments
// in UTC instead. Where the desktop gives its zone no such name (a rule in TZ, a copied zone
// file), the file names the first zone of the database whose clock reads every event as the
// desktop's does, or where none does, no zone, with every time in UTC. The export sets the
// calendar's name and the file, appends the events and writes once.
class CGenerateICS {
public:
    QString sProject; // the calendar's name: the exported project or set
    QString oFolder;  // the target file
    QList<QString> sEvent;
    QList<QString> sDate;      // dd.mm.yyyy
    QList<QString> sStartTime; // "08:30:00 Uhr"
    QList<QString> sEndTime;
    QList<QString> sTime; // the booking's length, "01:30:00"
    // The UID of each event, the same for a booking in every export.
    QList<QString> sUid;

    // The PRODID by which the file names itself, and by which the import knows it as ours.
    static const QString kProductId;

    // Appends one event.
    void add(const QString& text, const QString& date, const QString& start, const QString& end,
             const QString& time, const QString& uid);
    // The UID of an activity: its project, its date and its place among the project's
    // activities of that day in the order they were booked. A recalculation, a change of its
    // times and a restore, which numbers the bookings anew in their order, keep all three.
    static QString uidOf(qint64 projectKey, const QDate& day, int placeOfTheDay);

    // The moments of the event written for a booking, from its stored date, start, end and length
    // ("28.03.2027", "02:30:00 Uhr", "04:00:00 Uhr", "00:30:00"), written on the clock of zone,
    // none for the desktop's: those it names in UTC, else those of its clock times on that clock;
    // invalid moments where its date or times cannot be read.
    static std::pair<QDateTime, QDateTime>
    eventMoments(const QString& date, const QString& start, const QString& end,
                 const QString& length, const std::optional<QTimeZone>& zone = std::nullopt);

    // The whole file; an event without a readable date or end is left out.
    QByteArray contents() const;
    // Writes the file, replacing an earlier one only when the new one is complete. False when it
    // could not be written, reason says why; the earlier file is then unchanged.
    bool GenerateICSFile(QString* reason = nullptr) const;

    // A content line folded at 75 octets, never inside a character; each part ends with CR LF.
    static QByteArray folded(const QString& line);
    // A text value with backslash, semicolon, comma and line breaks escaped.
    static QString escaped(const QString& text);

private:
    // zone: the one the file names; none where no zone reads its times as the desktop's clock.
    QString GetHeader(const QByteArray& zone) const;
    QString GetEvent(int n, const QStringList& when, const QString& duration,
                     const QString& dtstamp) const;
};
