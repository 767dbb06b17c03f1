/*
 * Converts a calendar or a bank table into a booking file that the import can read. Both
 * conversions hand fromSource a function that works on the decoded text; it reads the source,
 * decodes it and returns that function's Outcome. The result goes through writeForImport to write,
 * so both files are UTF-8 with a byte order mark. Failures travel as an Outcome, whose message()
 * makes the German text for the user. A stop by the progress function ends in an empty Outcome
 * before anything is written.
 */
#include "exchange/CConvert.h"

#include "common/CTime.h"
#include "common/mdlMain_readamount.h"
#include "exchange/ICalendarReader.h"
#include "exchange/ImportFile.h"
#include "exchange/Log.h"
#include "exchange/MessageText.h"
#include "fw/Regional.h"
#include "fw/SafeFile.h"

#include <QFile>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString kCr = QStringLiteral("\r");
const QString kMidnight = QStringLiteral("00:00:00");

// One calendar day of an event becomes one activity row. Date and times use fixed patterns,
// independent of the system's settings, and the amount stays 0 because an activity from a calendar
// has no price.
BookingFile::Row rowOf(const QString& summary, const ICalendarReader::Day& day) {
    return {ICalendarReader::bookingText(summary),
            day.date.toString(QStringLiteral("dd.MM.yyyy")),
            day.start.toString(QStringLiteral("HH:mm:ss")),
            day.end.toString(QStringLiteral("HH:mm:ss")),
            CTime::GetFormatedTimeFromSeconds(int(day.seconds), false),
            0.0,
            BookingFile::Kind::Activity};
}

// An amount in the plain form that the import reads ("1234,56"); one that is no number stays as
// written, so that the import names it.
QString plainAmount(const QString& amount) {
    const std::optional<double> value = mdlMain::ReadAmount(amount);
    return value ? fw::Regional::formatNumber(*value, QStringLiteral("0.00")) : amount;
}

// One booking of Bank X's table: tab-separated date, debit, credit, category, comment. None for
// a line that is no booking: an empty one or the title line that names the columns. Any other
// line is kept as it stands, so that the import names a date or amount it cannot read.
std::optional<QString> bankXLine(const QString& line, bool textFromComment) {
    const QStringList fields = line.split(QLatin1Char('\t'));
    // value() gives an empty string for a column the line does not have, so short lines need no
    // check of their length.
    const QString date = fields.value(0).trimmed();
    if (line.trimmed().isEmpty() || date.compare(QLatin1String("Datum"), Qt::CaseInsensitive) == 0)
        return std::nullopt;
    const QString debit = fields.value(1).trimmed();
    // A filled debit column decides alone: the booking is a cost and the credit column is not
    // looked at. Otherwise it is a revenue, even when the credit is empty.
    const bool cost = !debit.isEmpty();
    const QString text = fields.value(textFromComment ? 4 : 3);
    // The order matches the header's columns: text, date, start, end, duration, amount, letter.
    // With a decimal comma, debit "12,5" on 01.02.2024 in category Miete gives
    // "Miete";01.02.2024;00:00:00;00:00:00;00:00:00;12,50;K.
    return QStringList{BookingFile::quoted(text),
                       date,
                       kMidnight,
                       kMidnight,
                       kMidnight,
                       plainAmount(cost ? debit : fields.value(2).trimmed()),
                       cost ? QStringLiteral("K") : QStringLiteral("E")}
        .join(QLatin1Char(';'));
}

// The failure of a conversion for an event of the calendar source that cannot be read.
CConvert::Outcome unreadableEvent(const QString& source, const ICalendarReader::Unreadable& flaw) {
    using Value = ICalendarReader::Unreadable::Value;
    using What = ImportFile::Unreadable;
    // Pairs each flaw with the kind of error the import uses and a label to stand before the
    // unreadable text. Date leaves the switch, so the return after it also covers a value without
    // a case.
    const auto [what, label] = [&flaw]() -> std::pair<What, QString> {
        switch (flaw.value) {
        case Value::Start:
            return {What::StartOrEnd, QStringLiteral("Startzeit: ")};
        case Value::End:
            return {What::StartOrEnd, QStringLiteral("Endzeit: ")};
        case Value::Length:
            return {What::Time, QStringLiteral("Zeit: ")};
        case Value::Before:
            // The label already holds the start, and flaw.text is added after it: start "10:00"
            // and text "09:00" give "Startzeit: 10:00 Endzeit: 09:00".
            return {What::EndBeforeStart,
                    QStringLiteral("Startzeit: ") + flaw.start + QStringLiteral(" Endzeit: ")};
        case Value::Zone:
            return {What::Zone, QStringLiteral("Zeitzone: ")};
        case Value::Rule:
            return {What::Repetition, QStringLiteral("Wiederholung: ")};
        case Value::Exception:
            return {What::Repetition, QStringLiteral("Ausnahme: ")};
        case Value::Incomplete:
            return {What::Incomplete, QStringLiteral("Letzte Zeile: ")};
        case Value::Date:
            break;
        }
        return {What::Date, QStringLiteral("Datum: ")};
    }();
    qCWarning(lcExchange) << "calendar event not readable:" << source << flaw.line << flaw.text;
    return {CConvert::Outcome::Failure::EventUnreadable, source, what, label + flaw.text,
            CConvert::EventRow{flaw.summary, flaw.line}};
}

// The calendar's rules without end, each with the number of its starts among the events.
QList<CConvert::EndlessRule> endlessRules(const QList<ICalendarReader::Endless>& endless,
                                          const QList<ICalendarReader::Event>& events) {
    QList<CConvert::EndlessRule> rules;
    for (const ICalendarReader::Endless& rule : endless) {
        const auto starts = std::count_if(events.begin(), events.end(), [&](const auto& event) {
            return event.line == rule.line;
        });
        rules << CConvert::EndlessRule{{rule.summary, rule.line}, rule.later, int(starts)};
    }
    return rules;
}

} // namespace

// "Serientermine ohne Ende wurden bis heute übernommen:" and for each such rule, in the
// calendar's order, "Besprechung (Zeile 5): 12 Termine", for one that begins later
// "Standup (Zeile 9): 0 Termine, beginnt am 11.01.2027".
QString CConvert::untilTodayNote(const QList<EndlessRule>& rules) {
    if (rules.isEmpty())
        return QString();
    QString note = QStringLiteral("Serientermine ohne Ende wurden bis heute übernommen:");
    for (const EndlessRule& rule : rules) {
        // arg() applies to the literal alone, before the parts are joined, so a "%1" in an event's
        // summary is not replaced.
        note += kCr + MessageText::named(ICalendarReader::bookingText(rule.event.summary)) +
                QStringLiteral(" (Zeile %1): %2 ").arg(rule.event.line).arg(rule.starts) +
                (rule.starts == 1 ? QStringLiteral("Termin") : QStringLiteral("Termine"));
        if (rule.later.isValid())
            note +=
                QStringLiteral(", beginnt am ") + rule.later.toString(QStringLiteral("dd.MM.yyyy"));
    }
    return note;
}

QString CConvert::EventRow::name() const {
    return QStringLiteral("Termin: ") + MessageText::named(ICalendarReader::bookingText(summary)) +
           kCr + ImportFile::lineOf(0, line);
}

// What value holds depends on the failure: the labelled text of the flaw for an unreadable event,
// the reason from SafeFile for an unwritable target. Without a failure the message is empty.
QString CConvert::Outcome::message() const {
    switch (failure) {
    case Failure::SourceUnreadable:
    case Failure::EventUnreadable: {
        // An event that ends before it begins is read well: the file is wrong, and says so.
        const QString cause = failure == Failure::EventUnreadable &&
                                      unreadable == ImportFile::Unreadable::EndBeforeStart
                                  ? QStringLiteral("Ein Termin der Datei endet vor seinem Beginn!")
                                  : QStringLiteral("Die Datei konnte nicht gelesen werden!");
        QString text = cause +
                       QStringLiteral(" Es wurde nichts konvertiert. Bitte prüfen Sie die Datei:") +
                       kCr + file;
        // Only this failure concerns a single event; for an unreadable source there is no value or
        // event to name.
        if (failure == Failure::EventUnreadable)
            text += kCr + value + kCr + event.name();
        return text;
    }
    case Failure::OutputUnwritable:
        return QStringLiteral("Die konvertierte Datei konnte nicht geschrieben werden! Bitte "
                              "prüfen Sie, ob Sie in diesem Ordner schreiben dürfen und ob genug "
                              "Platz frei ist:") +
               kCr + file + kCr + value;
    case Failure::None:
        break;
    }
    return QString();
}

// Opens, reads and closes the source before convert runs, so the file is no longer held while the
// target is written. A given encoding is used as it is, and decoding then hears nothing; without
// one the encoding is guessed from the bytes.
CConvert::Outcome CConvert::fromSource(const QString& source,
                                       const std::function<Outcome(const QString&)>& convert,
                                       std::optional<fw::Encoding> encoding,
                                       const fw::Progress& decoding) {
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcExchange) << "conversion source not readable:" << source << file.errorString();
        return {Outcome::Failure::SourceUnreadable, source};
    }
    const QByteArray bytes = file.readAll();
    file.close();
    if (encoding)
        return convert(fw::decode(bytes, *encoding));
    const std::optional<QString> text = fw::decodeGuessed(bytes, decoding);
    // Without a decoded text convert is not called, so no target is written.
    return text ? convert(*text) : Outcome();
}

QStringList CConvert::linesOf(const QString& text) {
    // "\r\n" has to come first: the alternatives are tried in order, and "\r" ahead of it would
    // split a Windows line end in two and add an empty line. A line end at the very end of the
    // text still leaves an empty last entry, which bankXLine drops.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    return text.split(lineEnd);
}

CConvert::Outcome CConvert::write(const QString& target, const QByteArray& bytes) {
    Outcome outcome{Outcome::Failure::None, target};
    // SafeFile puts its reason straight into outcome.value; on failure the Outcome is rebuilt
    // around that text, with the field for the kind of flaw left at its default.
    if (!fw::SafeFile::write(target, bytes, &outcome.value))
        outcome = {Outcome::Failure::OutputUnwritable, target, {}, outcome.value};
    return outcome;
}

CConvert::Outcome CConvert::writeForImport(const QString& target, const QString& text) {
    // The three bytes are the UTF-8 byte order mark. BookingFile::encoding() is not asked here:
    // the Macintosh flavour used by the callers settles only the form of the lines, not their
    // bytes.
    return write(target, QByteArray("\xEF\xBB\xBF") + text.toUtf8());
}

CConvert::Outcome CConvert::writeActivities(const QString& target,
                                            const QList<BookingFile::Row>& rows,
                                            const fw::Progress& goOn) {
    const BookingFile file(BookingFile::Flavour::Macintosh, QStringLiteral("Tätigkeiten"), false);
    QString text = file.header() + kCr;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // The whole text is built in memory first, so a stop here leaves the target untouched. An
        // empty goOn means that nobody listens and the loop runs through.
        if (goOn && !goOn(i, rows.size()))
            return {};
        file.appendLine(text, rows[i]);
    }
    return writeForImport(target, text);
}

// Four parts heard as one: the calendar decoded, its events read, made rows, written.
CConvert::Outcome CConvert::ConvertICalToKVHT(const QString& source, const QString& target,
                                              const fw::Progress& goOn,
                                              QList<EventRow>* eventRows) {
    const auto convert = [&](const QString& calendar) {
        bool stopped = false;
        std::optional<ICalendarReader::Unreadable> unreadable;
        QList<ICalendarReader::Endless> endless;
        std::optional<QTimeZone> clock;
        // Stopping and failing both come back beside the list: noting() sets stopped, and
        // unreadable is filled for a flaw. Both must be checked before the events are used, the
        // stop first, so that a stopped run reports no error.
        const QList<ICalendarReader::Event> events = ICalendarReader::events(
            calendar, fw::noting(fw::partOf(goOn, 1, 4), stopped), &unreadable, &endless, &clock);
        if (stopped)
            return Outcome();
        if (unreadable)
            return unreadableEvent(source, *unreadable);
        const fw::Progress made = fw::partOf(goOn, 2, 4);
        QList<BookingFile::Row> rows;
        rows.reserve(events.size());
        for (qsizetype i = 0; i < events.size(); ++i) {
            if (made && !made(i, events.size()))
                return Outcome();
            // An event gives one row for each of its days, so there can be more rows than events.
            for (const ICalendarReader::Day& day : ICalendarReader::days(events[i])) {
                rows << rowOf(events[i].summary, day);
                // Grows in step with rows, so that entry n describes row n. The last value is the
                // event's index: an event at index 2 that covers three days adds three entries
                // with 2. Entries are appended to what the list already holds, and remain if a
                // later part stops or fails.
                if (eventRows)
                    *eventRows << EventRow{events[i].summary, events[i].line, int(i)};
            }
        }
        Outcome written = writeActivities(target, rows, fw::partOf(goOn, 3, 4));
        // The notes about endless rules and the clock describe what was taken over, so they are
        // attached only when the file was written.
        if (written.ok()) {
            written.endless = endlessRules(endless, events);
            written.clock = clock;
        }
        return written;
    };
    // Decoding is part 0 of 4, though it stands last here: fromSource decodes before it calls
    // convert, which reports parts 1 to 3.
    return fromSource(source, convert, std::nullopt, fw::partOf(goOn, 0, 4));
}

CConvert::Outcome CConvert::ConvertBankX(const QString& source, bool textFromComment) {
    const auto convert = [&](const QString& table) {
        const BookingFile file(BookingFile::Flavour::Macintosh, QStringLiteral("Kosten/Erträge"),
                               false);
        QString text = file.header() + kCr;
        for (const QString& line : linesOf(table))
            if (const std::optional<QString> booking = bankXLine(line, textFromComment))
                text += *booking + kCr;
        // The name is added to the full source name, extension included: "konto.txt" gives
        // "konto.txtBankX.csv" in the same folder.
        return writeForImport(source + QStringLiteral("BankX.csv"), text);
    };
    // The table is read as MacRoman without guessing, and no progress is passed, so this
    // conversion cannot be stopped.
    return fromSource(source, convert, fw::Encoding::MacRoman);
}
