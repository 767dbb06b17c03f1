/*
 * Folds each semicolon-separated entry into the text of a one-second activity, and takes such
 * texts apart again when they come back as calendar event titles. Both directions share the label
 * constants, so the entry "Filter;01.03.2024;05.03.2024;08:30:00;5;-1" becomes "Filter Start:
 * 01.03.2024 Days: 5 (D)" on 05.03.2024 and can be split at the same places. A changed label or
 * order must suit both directions.
 */
#include "exchange/CConvert.h"

#include "common/mdlMain_dates.h"
#include "exchange/ICalendarReader.h"
#include "fw/Clock.h"

namespace {

const QString kStart = QStringLiteral("Start: ");
const QString kDays = QStringLiteral("Days: ");
const QString kMark = QStringLiteral("(D)");
const QString kOneSecond = QStringLiteral("00:00:01");

// An Ornab entry: title; start date; date; time; days; mark ("-1" or "0").
BookingFile::Row bookingOf(const QStringList& fields) {
    // value() gives an empty string for a field the line lacks, so a short line still yields a
    // row.
    const QString time = fields.value(3);
    const QChar blank(QLatin1Char(' '));
    QString text =
        fields.value(0) + blank + kStart + fields.value(1) + blank + kDays + fields.value(4);
    if (fields.value(5) == QLatin1String("-1"))
        text += blank + kMark;
    const bool untimed = time.isEmpty();
    // The end replaces the seconds after "HH:mm:": 08:30:00 ends at 08:30:01. An entry without a
    // time runs from 00:00:00 to 00:00:01.
    return {text,
            fields.value(2),
            untimed ? QStringLiteral("00:00:00") : time,
            untimed ? kOneSecond : time.left(6) + QStringLiteral("01"),
            kOneSecond,
            0.0,
            BookingFile::Kind::Activity};
}

// The Ornab fields that ConvertOrnab folded into the booking text, taken back out of an event
// title; the title alone has neither start date nor days: today and 7.
QString ornabLineOf(const ICalendarReader::Event& event) {
    QString summary = event.summary;
    // CR ends an entry in the output, so a line break left in the title would split it in two.
    summary.replace(QLatin1Char('\r'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
    summary = summary.trimmed();
    QString title = summary;
    QString startDate = mdlMain::FormatDateToGerman(fw::Clock::today(), false);
    if (const qsizetype at = summary.indexOf(kStart); at >= 0) {
        // Ten characters hold a date as dd.MM.yyyy.
        startDate = summary.mid(at + kStart.size(), 10);
        title = summary.left(at).trimmed();
    }
    QString days = QStringLiteral("7");
    if (const qsizetype at = summary.indexOf(kDays); at >= 0) {
        days = summary.mid(at + kDays.size(), 1).trimmed();
        // The title still holds this label only where no start label stood before it to cut it
        // off.
        if (const qsizetype inTitle = title.indexOf(kDays); inTitle >= 0)
            title = title.left(inTitle).trimmed();
    }
    QString mark = QStringLiteral("0");
    // The mark counts only at the very end, where bookingOf puts it.
    if (summary.endsWith(kMark)) {
        mark = QStringLiteral("-1");
        if (const qsizetype at = title.indexOf(kMark); at >= 0)
            title = title.remove(at, kMark.size()).trimmed();
    }
    const QStringList fields{title,
                             startDate,
                             event.start.date().toString(QStringLiteral("dd.MM.yyyy")),
                             event.start.time().toString(QStringLiteral("HH:mm:ss")),
                             days,
                             mark};
    // One empty field, such as a missing title, drops the whole event: the caller skips an empty
    // line.
    for (const QString& field : fields)
        if (field.isEmpty())
            return QString();
    return fields.join(QLatin1Char(';'));
}

} // namespace

CConvert::Outcome CConvert::ConvertOrnab(const QString& source) {
    return fromSource(source, [&](const QString& entries) {
        QList<BookingFile::Row> rows;
        for (const QString& line : linesOf(entries))
            if (!line.trimmed().isEmpty())
                rows << bookingOf(line.split(QLatin1Char(';')));
        return writeActivities(source + QStringLiteral("Ornab.csv"), rows);
    });
}

CConvert::Outcome CConvert::ConvertICalToOrnab(const QString& source) {
    return fromSource(source, [&](const QString& calendar) {
        QString text;
        for (const ICalendarReader::Event& event : ICalendarReader::events(calendar))
            if (const QString line = ornabLineOf(event); !line.isEmpty())
                text += line + QLatin1Char('\r');
        return write(source + QStringLiteral("Ornab.csv"), text.toUtf8());
    });
}
