/*
 * Turns bookings into the lines of a semicolon-separated exchange file. The flavour given at
 * construction decides the header, the quoting, the form of the times and whether a type letter
 * ends the line. A caller takes the header, adds its own line end, then appends one line per row
 * to the same string; nothing changes in the object meanwhile, so the rows are independent of each
 * other.
 */
#include "exchange/BookingFile.h"

#include "common/mdlMain_amounts.h"
#include "fw/Regional.h"

#include <QStringBuilder>

namespace {

QChar letterOf(BookingFile::Kind kind) {
    switch (kind) {
    case BookingFile::Kind::Activity:
        return QLatin1Char('T');
    case BookingFile::Kind::Cost:
        return QLatin1Char('K');
    case BookingFile::Kind::Revenue:
        return QLatin1Char('E');
    case BookingFile::Kind::Program:
        break;
    }
    // Reached for Program, and keeps a return on the path of a value outside the enum.
    return QLatin1Char('P');
}

// Gives the same result as quoted(), but a text without a quote is appended directly, without the
// copy and the replacing.
void appendQuoted(QString& out, const QString& text) {
    if (text.contains(QLatin1Char('"')))
        out += BookingFile::quoted(text);
    else
        out += QLatin1Char('"') % text % QLatin1Char('"');
}

// The counter takes its texts bare; only a text that would break the line is quoted.
bool breaksLine(const QString& text) {
    for (const QChar c : text)
        if (c == u';' || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    return false;
}

} // namespace

QString BookingFile::quoted(const QString& text) {
    QString inner = text;
    // Doubling comes before the outer quotes are added, or those would be doubled too: 5" Rohr
    // becomes "5"" Rohr".
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

BookingFile::BookingFile(Flavour flavour, const QString& kindsHeading, bool masked)
    : m_flavour(flavour), m_heading(kindsHeading), m_masked(masked) {}

BookingFile::Flavour BookingFile::flavourOf(bool horacounter, bool windows) {
    // Horacounter wins over the platform: with it set, the value of windows does not matter.
    if (horacounter)
        return Flavour::Horacounter;
    return windows ? Flavour::Windows : Flavour::Macintosh;
}

QString BookingFile::header() const {
    if (m_flavour == Flavour::Horacounter)
        return m_heading + QStringLiteral(";Datum;Startzeit;Endzeit;Zeit;Betrag");
    return m_heading + QStringLiteral(";Datum;Start;Ende;Zeit;Betrag;Buchungstyp (P/T/K/E)");
}

// The amount the reader takes back: two decimals, the system's decimal mark, no grouping; a
// revenue as a positive number, its letter gives the sign.
QString BookingFile::amount(const Row& row) const {
    if (m_masked)
        return QStringLiteral("x.xx");
    // A revenue stored as -50 is written as 50 with the letter E.
    const double value = row.kind == Kind::Revenue ? -row.amount : row.amount;
    return fw::Regional::formatNumber(mdlMain::ComRound(value), QStringLiteral("0.00"));
}

// The counter takes bare times; the other flavours keep what the list shows.
QString BookingFile::time(const QString& cell) const {
    if (m_flavour != Flavour::Horacounter || !cell.endsWith(QLatin1String(" Uhr")))
        return cell;
    // Cuts the four characters of " Uhr", so "08:30 Uhr" becomes "08:30".
    return cell.chopped(4);
}

void BookingFile::appendText(QString& out, const QString& text) const {
    // An empty text therefore stays empty for the counter, but becomes "" in the other two
    // flavours.
    if (m_flavour != Flavour::Horacounter || breaksLine(text))
        appendQuoted(out, text);
    else
        out += text;
}

void BookingFile::appendLine(QString& out, const Row& row) const {
    appendText(out, row.text);
    const QChar separator = QLatin1Char(';');
    // Only the text is quoted; date, times and amount go in as they are and must hold no
    // semicolon.
    out += separator % row.date % separator % time(row.start) % separator % time(row.end) %
           separator % time(row.duration) % separator % amount(row);
    if (m_flavour != Flavour::Horacounter)
        out += separator % letterOf(row.kind);
    out += QLatin1Char('\r');
}

fw::Encoding BookingFile::encoding() const {
    return m_flavour == Flavour::Macintosh ? fw::Encoding::MacRoman : fw::Encoding::WindowsAnsi;
}
