#include "exchange/ImportFile.h"

#include "common/mdlMain_dates.h"
#include "common/mdlMain_readamount.h"
#include "common/mdlMain_times.h"
#include "fw/Regional.h"

#include <QDate>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

const QString kCr = QStringLiteral("\r");
const QString kUhr = QStringLiteral(" Uhr");
const QString kDash = QStringLiteral("-");
const QString kMidnight = QStringLiteral("00:00:00 Uhr");
const QString kProblem = QStringLiteral("Mit dieser Datei gibt es ein Problem beim Import! ");
const QString kCheck = QStringLiteral(" Bitte prüfen Sie die Datei:");

const QStringList& typedHeaders() {
    static const QStringList headers = [] {
        QStringList lines;
        for (const char* kinds :
             {"Kosten", "Erträge", "Programme", "Tätigkeiten", "Programme/Kosten",
              "Programme/Erträge", "Tätigkeiten/Kosten", "Tätigkeiten/Erträge",
              "Programme/Tätigkeiten/Kosten/Erträge", "Kosten/Erträge",
              "Tätigkeiten/Kosten/Erträge", "Programme/Kosten/Erträge"})
            lines << QString::fromUtf8(kinds) +
                         QStringLiteral(";Datum;Start;Ende;Zeit;Betrag;Buchungstyp (P/T/K/E)");
        return lines;
    }();
    return headers;
}

std::optional<ImportFile::Layout> layoutOf(const QString& header) {
    const auto is = [&header](const QString& line) {
        return header.compare(line, Qt::CaseInsensitive) == 0;
    };
    if (is(QStringLiteral("Template;")))
        return ImportFile::Layout::Template;
    if (is(QStringLiteral("Tätigkeit;Datum;Startzeit;Endzeit;Zeit;Betrag")))
        return ImportFile::Layout::TimeSheet;
    // The counter's file with revenues is not read: a revenue stands there as a positive
    // amount, as a cost does.
    if (is(QStringLiteral("Tätigkeiten/Kosten;Datum;Startzeit;Endzeit;Zeit;Betrag")))
        return ImportFile::Layout::Counter;
    if (is(QStringLiteral("Programm;Datum;Start;Ende;Zeit;Betrag")))
        return ImportFile::Layout::Program;
    if (typedHeaders().contains(header, Qt::CaseInsensitive))
        return ImportFile::Layout::Typed;
    return std::nullopt;
}

// Physical lines of the file, ended by CR, LF or CR LF.
class Lines {
public:
    explicit Lines(const QString& text) : m_text(text) {}

    bool atEnd() const { return m_at >= m_text.size(); }
    bool atQuote() const { return !atEnd() && m_text.at(m_at) == QLatin1Char('"'); }
    qsizetype position() const { return m_at; }
    void moveTo(qsizetype at) { m_at = at; }
    QStringView between(qsizetype from, qsizetype to) const {
        return QStringView(m_text).mid(from, to - from);
    }

    QString next() {
        const qsizetype start = m_at;
        while (m_at < m_text.size() && !isLineEnd(m_text.at(m_at)))
            ++m_at;
        const QString line = m_text.mid(start, m_at - start);
        skipLineEnd();
        return line;
    }

    // Skips lines that are empty or hold only blanks and tabs, which a file may hold between its
    // rows, after its header and at its end; whether a row follows.
    bool toNextRow() {
        while (m_at < m_text.size()) {
            qsizetype at = m_at;
            while (at < m_text.size() && isBlank(m_text.at(at)))
                ++at;
            if (at < m_text.size() && !isLineEnd(m_text.at(at)))
                break;
            m_at = at;
            skipLineEnd();
        }
        return !atEnd();
    }

    // A quoted text in this program's own form from the opening quote at the position: every
    // quote inside it doubled, so that a run of quotes of odd length ends it, and a ";" must
    // follow that run. Line breaks are kept. The cursor then stands on that ";". None when a
    // lone quote stands elsewhere (the text is not in this form) or nothing closes it.
    std::optional<QString> ownQuotedText() {
        QString text;
        qsizetype i = m_at + 1;
        while (i < m_text.size()) {
            const qsizetype quote = m_text.indexOf(QLatin1Char('"'), i);
            if (quote < 0)
                break;
            text += QStringView(m_text).mid(i, quote - i);
            i = quote;
            while (i < m_text.size() && m_text.at(i) == QLatin1Char('"'))
                ++i;
            const qsizetype run = i - quote;
            text += QString(run / 2, QLatin1Char('"'));
            if (run % 2 == 0)
                continue;
            if (i < m_text.size() && m_text.at(i) == QLatin1Char(';')) {
                m_at = i;
                return text;
            }
            return std::nullopt;
        }
        return std::nullopt;
    }

    // The number of the file's line at the position, the first line 1. Asked for positions
    // that grow, it counts on from the last answer.
    int lineAt(qsizetype position) const {
        if (position < m_countedTo) {
            m_countedTo = 0;
            m_countedLines = 1;
        }
        for (; m_countedTo < position && m_countedTo < m_text.size(); ++m_countedTo) {
            const QChar c = m_text.at(m_countedTo);
            const bool crOfCrLf = c == QLatin1Char('\r') && m_countedTo + 1 < m_text.size() &&
                                  m_text.at(m_countedTo + 1) == QLatin1Char('\n');
            if (isLineEnd(c) && !crOfCrLf)
                ++m_countedLines;
        }
        return m_countedLines;
    }

private:
    static bool isLineEnd(QChar c) { return c == QLatin1Char('\r') || c == QLatin1Char('\n'); }
    static bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

    void skipLineEnd() {
        if (m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('\r'))
            ++m_at;
        if (m_at < m_text.size() && m_text.at(m_at) == QLatin1Char('\n'))
            ++m_at;
    }

    const QString& m_text;
    qsizetype m_at = 0;
    mutable qsizetype m_countedTo = 0;
    mutable int m_countedLines = 1;
};

// One row as read: its text and the fields after it, field 2 first.
struct RawRow {
    QString text;
    QStringList fields;

    QString field(int n) const { return fields.value(n - 2); }
};

class Reader {
public:
    Reader(const QString& text, const QString& path, const QTime& now,
           const std::function<bool(qsizetype, qsizetype)>& goOn,
           const ImportFile::RowName& rowName)
        : m_lines(text), m_size(text.size()), m_path(path), m_now(now), m_goOn(goOn),
          m_rowName(rowName ? rowName : ImportFile::RowName(&ImportFile::lineOf)) {}

    ImportFile read();

private:
    std::optional<RawRow> nextRow();
    std::optional<QString> joinedLine();
    bool readBooking(const RawRow& row, ImportFile::Booking& booking);
    std::optional<QString> germanDate(const QString& field);
    bool readTimes(const RawRow& row, ImportFile::Booking& booking);
    bool readKind(const RawRow& row, ImportFile::Booking& booking);
    bool mayBeMoney(const RawRow& row) const;
    bool writtenHere(const RawRow& row, QStringView lineEnd) const;
    bool acceptedText(const QString& text);
    void refuse(const QString& message);
    // The row as the user finds it, by default the file's line where it begins.
    QString rowName() const {
        return m_rowName(m_file.bookings.size(), m_lines.lineAt(m_rowStart));
    }
    QString atRow() const { return kCr + rowName(); }
    QString headerMessage() const {
        return kProblem + QStringLiteral("Die Kopzeile liegt nicht im korrektem Format vor!") +
               kCheck + kCr + m_path;
    }

    Lines m_lines;
    qsizetype m_size;
    QString m_path;
    QTime m_now;
    const std::function<bool(qsizetype, qsizetype)>& m_goOn;
    ImportFile::RowName m_rowName;
    ImportFile m_file;
    qsizetype m_rowStart = 0;
    QHash<QString, std::optional<QString>> m_dates; // date field -> dd.mm.yyyy
};

void Reader::refuse(const QString& message) {
    if (m_file.refusal.isEmpty())
        m_file.refusal = message;
}

ImportFile Reader::read() {
    const std::optional<ImportFile::Layout> layout = layoutOf(m_lines.next());
    if (!layout) {
        refuse(headerMessage());
        return m_file;
    }
    m_file.layout = *layout;
    while (m_lines.toNextRow()) {
        if (m_goOn && !m_goOn(m_lines.position(), m_size))
            return m_file;
        m_rowStart = m_lines.position();
        const std::optional<RawRow> row = nextRow();
        if (!row)
            return m_file;
        if (!acceptedText(row->text))
            return m_file;
        if (m_file.layout == ImportFile::Layout::Template) {
            m_file.templates << row->text;
            continue;
        }
        ImportFile::Booking booking;
        if (!readBooking(*row, booking))
            return m_file;
        booking.line = m_lines.lineAt(m_rowStart);
        m_file.bookings << booking;
    }
    return m_file;
}

bool Reader::acceptedText(const QString& text) {
    if (text.size() <= ImportFile::kLongestText)
        return true;
    refuse(kProblem + QStringLiteral("Es wurde ein Text mit mehr als 100.000 Zeichen erkannt!") +
           kCheck + kCr + m_path + atRow());
    return false;
}

// A line that holds no ";" takes the following lines, each after a CR, until one brings a ";";
// a continuation equal to the one before ends the joining. None when no ";" came.
std::optional<QString> Reader::joinedLine() {
    QString line = m_lines.next();
    QString lastContinuation;
    bool first = true;
    while (!line.contains(QLatin1Char(';')) && !m_lines.atEnd()) {
        const QString next = m_lines.next();
        if (!first && next == lastContinuation)
            break;
        first = false;
        lastContinuation = next;
        line += kCr + next;
    }
    if (line.contains(QLatin1Char(';')))
        return line;
    refuse(QStringLiteral("Diese Datei hat keine korrekte Struktur! Es fehlt ein Semikolon!") +
           kCr + m_path + atRow());
    return std::nullopt;
}

// A row of the earlier program's form: a quoted text runs up to the first quote directly
// followed by ";", quotes inside it as they stand. A text that no such quote closes is an
// unquoted one, taken with its quotes up to the first ";".
RawRow earlierRow(const QString& line) {
    if (line.startsWith(QLatin1Char('"'))) {
        const qsizetype close = line.indexOf(QLatin1String("\";"), 1);
        if (close > 0)
            return RawRow{line.mid(1, close - 1), line.mid(close + 2).split(QLatin1Char(';'))};
    }
    QStringList fields = line.split(QLatin1Char(';'));
    QString text = fields.takeFirst();
    return RawRow{text, fields};
}

// Whether a quoted text, as it stands in the file, runs past a line end while its first line,
// from the opening quote, is a booking row by itself (a text, then a date). The earlier program
// wrote each row on a line of its own: "Kabel 2m"";… is a row of its form, whose quoted text
// ends in a quote, and not the start of a text that runs on into the next row. A later line
// may look like a row and still belong to a text of this program's own form, which keeps the
// text's line breaks as they are.
bool swallowsARow(QStringView quoted) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    const QString text = quoted.toString();
    const qsizetype firstEnd = text.indexOf(lineEnd);
    if (firstEnd < 0)
        return false;
    const RawRow row = earlierRow(text.left(firstEnd));
    return row.fields.size() >= 5 && ImportFile::dateOf(row.field(2));
}

// Whether the row after a quoted text, and its line end, are as this program's own export
// writes them: exactly the layout's fields, the amount with two decimals and no grouping, a lone
// CR. Files written by hand or by other programs seldom are ("0", "1.234,50", LF line ends).
bool Reader::writtenHere(const RawRow& row, QStringView lineEnd) const {
    static const QRegularExpression ownAmount(QStringLiteral("^-?[0-9]+[,.][0-9]{2}$"));
    qsizetype fields = 0;
    if (m_file.layout == ImportFile::Layout::Typed)
        fields = 6;
    else if (m_file.layout == ImportFile::Layout::Counter)
        fields = 5;
    return fields > 0 && row.fields.size() == fields && lineEnd == kCr &&
           ownAmount.match(row.field(6)).hasMatch();
}

std::optional<RawRow> Reader::nextRow() {
    if (m_lines.atQuote()) {
        const qsizetype start = m_lines.position();
        const std::optional<QString> text = m_lines.ownQuotedText();
        if (text) {
            const qsizetype close = m_lines.position();
            const QString rest = m_lines.next(); // from the ";" after the closing quote
            const RawRow row{*text, rest.mid(1).split(QLatin1Char(';'))};
            // A text of this program's own form may begin with a line that looks like a row;
            // its export then tells it from a row of the earlier form by what follows the text.
            if (!swallowsARow(m_lines.between(start, close)) ||
                writtenHere(row, m_lines.between(close + rest.size(), m_lines.position())))
                return row;
        }
        m_lines.moveTo(start);
    }
    const std::optional<QString> line = joinedLine();
    if (!line)
        return std::nullopt;
    return earlierRow(*line);
}

bool Reader::readBooking(const RawRow& row, ImportFile::Booking& booking) {
    booking.text = row.text;
    const QString dateField = row.field(2);
    const std::optional<QString> date = germanDate(dateField);
    if (!date) {
        refuse(ImportFile::refusalOf(ImportFile::Unreadable::Date, m_path,
                                     QStringLiteral("Datum: ") + dateField, rowName()));
        return false;
    }
    booking.date = *date;
    if (!readTimes(row, booking))
        return false;
    const std::optional<double> amount = mdlMain::ReadAmount(row.field(6));
    if (amount && !(std::abs(*amount) <= ImportFile::kLargestAmount)) {
        refuse(kProblem + QStringLiteral("Es wurde ein Betrag über 999.999.999,99 erkannt!") +
               kCheck + kCr + m_path + kCr + QStringLiteral("Betrag: ") + row.field(6) + atRow());
        return false;
    }
    if (!amount) {
        refuse(kProblem + QStringLiteral("Es wurde ein Betrag im falschen Format erkannt!") +
               kCheck + kCr + m_path + kCr + QStringLiteral("Betrag: ") + row.field(6) + atRow());
        return false;
    }
    booking.amount = *amount;
    return readKind(row, booking);
}

// The rows of a file share few days: each date field is read once.
std::optional<QString> Reader::germanDate(const QString& field) {
    auto found = m_dates.constFind(field);
    if (found == m_dates.constEnd()) {
        const std::optional<QDate> date = ImportFile::dateOf(field);
        found = m_dates.insert(
            field, date ? std::optional<QString>(mdlMain::FormatDateToGerman(*date, false))
                        : std::nullopt);
    }
    return *found;
}

// "08:00", "08:00:00 Uhr", "5:30 min.": a time of day as stored, "hh:mm:ss Uhr"; "-" stays.
QString timeOfDay(const QString& field) {
    QString time = field;
    if (!time.contains(QLatin1String("Uhr")) && time != kDash)
        time += kUhr;
    if (time.contains(QLatin1String("min. ")))
        time = time.chopped(3).trimmed();
    return time;
}

bool validPair(const QString& start, const QString& end) {
    return mdlMain::CheckForACorrectTime(start, true, false) &&
           (mdlMain::CheckForACorrectTime(end, true, false) ||
            mdlMain::CheckForACorrectTime(end, true, true));
}

bool Reader::readTimes(const RawRow& row, ImportFile::Booking& booking) {
    const QString hms = QStringLiteral("hh:mm:ss");
    QString start = timeOfDay(row.field(3));
    QString end = row.field(4) == kDash ? kDash : timeOfDay(row.field(4));
    // Money booked without a time, or without a start: at the moment of the import, on the
    // file's day.
    const bool money = mayBeMoney(row);
    // The counter ends its money in "-": its rows from midnight to midnight are activities.
    const bool midnightMoney = money && m_file.layout != ImportFile::Layout::Counter;
    const bool noTime = start == kMidnight && end == kMidnight && midnightMoney;
    const bool noStart =
        start == kDash && money && (end == kDash || (end == kMidnight && midnightMoney));
    if (noTime || noStart) {
        start = mdlMain::FormatTimeToGerman(m_now);
        end = kDash;
    }
    if (!validPair(start, end)) {
        start = mdlMain::FormatTime(start, false, hms);
        end = mdlMain::FormatTime(end, false, hms);
    }
    if (!validPair(start, end)) {
        refuse(ImportFile::refusalOf(ImportFile::Unreadable::StartOrEnd, m_path,
                                     QStringLiteral("Tätigkeit: ") + row.text +
                                         QStringLiteral("Startzeit: ") + start +
                                         QStringLiteral(" Endzeit: ") + end,
                                     rowName()));
        return false;
    }
    booking.start = start;
    booking.end = end;
    booking.withoutTime = noTime || noStart;
    // The list's hours ("01:30 Std", "1,50 Std") as the export writes them.
    QString duration = row.field(5);
    if (duration.endsWith(QLatin1String(" Std")))
        duration.chop(4);
    if (!mdlMain::CheckForACorrectTime(duration, false, false))
        duration = mdlMain::FormatTime(duration, false, hms);
    if (!mdlMain::CheckForACorrectTime(duration, false, false)) {
        refuse(ImportFile::refusalOf(ImportFile::Unreadable::Time, m_path,
                                     QStringLiteral("Zeit: ") + duration, rowName()));
        return false;
    }
    booking.duration = duration;
    return true;
}

// Whether the row may be money booked without a time. What its letter calls an activity or
// program time keeps its times: an estimate of hours from midnight to midnight has no time of
// day, and a group of a cumulated view, without start and end, is no booking.
bool Reader::mayBeMoney(const RawRow& row) const {
    if (m_file.layout != ImportFile::Layout::Typed)
        return true;
    const QString letter = row.field(7).toUpper();
    return letter == QLatin1String("K") || letter == QLatin1String("E");
}

bool Reader::readKind(const RawRow& row, ImportFile::Booking& booking) {
    if (m_file.layout == ImportFile::Layout::Counter) {
        booking.isAction = booking.end != kDash;
        return true;
    }
    if (m_file.layout == ImportFile::Layout::TimeSheet) {
        // An end at midnight, or none, is money: a revenue when negative.
        if (booking.end == kMidnight || booking.end == kDash) {
            booking.end = kDash;
            booking.duration = QStringLiteral("00:00:00");
            booking.isAction = false;
        } else {
            booking.isAction = true;
        }
        return true;
    }
    const QString letter = row.field(7).toUpper();
    static const QStringList letters{QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("K"),
                                     QStringLiteral("E")};
    if (m_file.layout == ImportFile::Layout::Typed && !letters.contains(letter)) {
        refuse(headerMessage() + kCr + m_path + atRow());
        return false;
    }
    booking.isAction = letter == QLatin1String("T");
    // "E" marks a revenue, stored negative: the export writes it positive, the list shows it
    // negative, and either comes back as the same revenue.
    if (letter == QLatin1String("E"))
        booking.amount = -std::abs(booking.amount);
    return true;
}

} // namespace

std::optional<QDate> ImportFile::dateOf(const QString& field) {
    QDate date;
    if (!fw::Regional::readDate(
            mdlMain::FormatDateToSystem(mdlMain::FormatDate(field, QStringLiteral("30.05.2003"))),
            date))
        return std::nullopt;
    return date;
}

QString ImportFile::lineOf(qsizetype, int line) {
    return QStringLiteral("Zeile: ") + QString::number(line);
}

QString ImportFile::refusalOf(Unreadable what, const QString& path, const QString& value,
                              const QString& row) {
    QString found;
    switch (what) {
    case Unreadable::Date:
        found = QStringLiteral("Es wurde ein Datum im falschen Format erkannt!");
        break;
    case Unreadable::StartOrEnd:
        found = QStringLiteral("Es wurde ein Start- bzw. Endzeit im falschen Format erkannt!");
        break;
    case Unreadable::Time:
        found = QStringLiteral("Es wurde ein Zeit im falschen Format erkannt!");
        break;
    case Unreadable::Zone:
        found = QStringLiteral("Es wurde eine unbekannte Zeitzone erkannt!");
        break;
    case Unreadable::Repetition:
        found = QStringLiteral("Es wurde eine Wiederholung im falschen Format erkannt!");
        break;
    case Unreadable::EndBeforeStart:
        found = QStringLiteral("Es wurde ein Termin erkannt, der vor seinem Beginn endet!");
        break;
    case Unreadable::Incomplete:
        found = QStringLiteral("Es wurde ein unvollständiger Termin erkannt!");
        break;
    }
    return kProblem + found + kCheck + kCr + path + kCr + value + kCr + row;
}

ImportFile ImportFile::read(const QString& text, const QString& path, const QTime& now,
                            const std::function<bool(qsizetype, qsizetype)>& goOn,
                            const RowName& rowName) {
    return Reader(text, path, now, goOn, rowName).read();
}
