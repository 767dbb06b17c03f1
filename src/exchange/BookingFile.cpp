#include "exchange/BookingFile.h"

#include "common/mdlMain_amounts.h"
#include "fw/Encoding.h"
#include "fw/Regional.h"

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
    return QLatin1Char('P');
}

// The counter takes its texts bare; only a text that would break the line is quoted.
QString plainOrQuoted(const QString& text) {
    static const QString breaking = QStringLiteral(";\"\r\n");
    for (const QChar c : text)
        if (breaking.contains(c))
            return BookingFile::quoted(text);
    return text;
}

} // namespace

QString BookingFile::quoted(const QString& text) {
    QString inner = text;
    inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

BookingFile::BookingFile(Flavour flavour, const QString& kindsHeading, bool masked)
    : m_flavour(flavour), m_heading(kindsHeading), m_masked(masked) {}

BookingFile::Flavour BookingFile::flavourOf(bool horacounter, bool windows) {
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
    const double value = row.kind == Kind::Revenue ? -row.amount : row.amount;
    return fw::Regional::formatNumber(mdlMain::ComRound(value), QStringLiteral("0.00"));
}

// The counter takes bare times; the other flavours keep what the list shows.
QString BookingFile::time(const QString& cell) const {
    if (m_flavour != Flavour::Horacounter || !cell.endsWith(QLatin1String(" Uhr")))
        return cell;
    return cell.chopped(4);
}

QString BookingFile::line(const Row& row) const {
    const bool counter = m_flavour == Flavour::Horacounter;
    QStringList fields{counter ? plainOrQuoted(row.text) : quoted(row.text),
                       row.date,
                       time(row.start),
                       time(row.end),
                       time(row.duration),
                       amount(row)};
    if (!counter)
        fields << letterOf(row.kind);
    return fields.join(QLatin1Char(';'));
}

QString BookingFile::text(const QList<Row>& rows) const {
    QString out = header() + QLatin1Char('\r');
    for (const Row& row : rows)
        out += line(row) + QLatin1Char('\r');
    return out;
}

// One conversion for the whole file: a converter per line costs more than the lines.
QByteArray BookingFile::bytes(const QList<Row>& rows) const {
    return fw::encode(text(rows), m_flavour == Flavour::Macintosh ? fw::Encoding::MacRoman
                                                                  : fw::Encoding::WindowsAnsi);
}
