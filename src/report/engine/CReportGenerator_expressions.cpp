#include "report/engine/CReportGenerator.h"

#include "common/mdlMain_readamount.h"
#include "fw/PageSurface.h"
#include "fw/Text.h"
#include "report/engine/ReportLine.h"
#include "report/engine/ReportNumbers.h"

#include <QCoreApplication>

// The two expressions of the report language, "KLen(text)" and "CASE WHEN left op right THEN
// rest", and the keyword listing "KInterpreterElements", which prints the catalogue.

namespace {

const QString kKLen = QStringLiteral("KLen(");
const QString kCaseWhen = QStringLiteral("CASE WHEN");
const QString kThen = QStringLiteral("THEN");
// Room a listing keeps below each element and at the page's bottom.
constexpr int kElementGap = 25;
constexpr int kListingWrap = 400;
// The listing is printed this often in a pass at most: each prints some eighty entries over
// several pages, and a template of such lines would take hours.
constexpr int kMaxListings = 10;

// An operand as a number: an amount with a decimal comma ("12,50", "1.234,56") is read as the
// amount it is, whatever the region; any other operand by the number it begins with ("." as the
// decimal point), 0 when it begins with none.
double operandNumber(const QString& operand) {
    if (operand.contains(QLatin1Char(',')))
        if (const std::optional<double> amount = mdlMain::ReadAmount(operand))
            return *amount;
    return fw::Text::val(operand);
}

// Two operands that both read 0 are compared as texts, letter case ignored.
bool conditionHolds(const QString& op, const QString& left, const QString& right) {
    const double a = operandNumber(left);
    const double b = operandNumber(right);
    int order = 0;
    if (a == 0 && b == 0)
        order = left.compare(right, Qt::CaseInsensitive);
    else
        order = a < b ? -1 : (a > b ? 1 : 0);
    if (op == QLatin1String("<>"))
        return order != 0;
    if (op == QLatin1String(">="))
        return order >= 0;
    if (op == QLatin1String("<="))
        return order <= 0;
    if (op == QLatin1String(">"))
        return order > 0;
    if (op == QLatin1String("<"))
        return order < 0;
    if (op == QLatin1String("="))
        return order == 0;
    return false;
}

// The first operator between the condition's start and "THEN": a two-character operator before
// its first character. -1 when there is none.
int findOperator(const ReportLine& line, int from, int then) {
    for (const char* op : {"<>", ">=", "<=", ">", "<", "="}) {
        const int at = line.find(QString::fromLatin1(op), from);
        if (at >= 0 && at <= then)
            return at;
    }
    return -1;
}

void letEventsRun() {
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

} // namespace

// Every "KLen(…)" of the line, from left to right, becomes the number of characters between its
// "(" and the first ")" behind it; a "KLen(" that no ")" closes stays as written.
void CReportGenerator::KLen(ReportLine& line) {
    int at = line.find(kKLen);
    ReportLine result;
    int copied = 0;
    for (; at >= 0; at = line.find(kKLen, copied)) {
        const int inner = at + int(kKLen.size());
        const int close = line.findChar(QLatin1Char(')'), inner);
        if (close < 0)
            break;
        result.append(line.mid(copied, at - copied));
        result.append(ReportLine::value(QString::number(close - inner)));
        copied = close + 1;
    }
    if (copied == 0)
        return;
    result.append(line.mid(copied));
    line = std::move(result);
}

// [prefix] CASE WHEN left op right THEN rest: prefix and rest when the condition holds, else the
// empty line. A condition without an operator before "THEN", or without "THEN", does not hold.
ReportLine CReportGenerator::CaseWhen(const ReportLine& line) {
    const int start = line.find(kCaseWhen);
    const int when = start + int(kCaseWhen.size());
    const int then = line.find(kThen, when);
    const int op = then < 0 ? -1 : findOperator(line, when, then);
    if (op < 0)
        return ReportLine();
    const QString text = line.text();
    // The left operand ends before the character in front of the operator (its blank).
    const QString left = text.mid(when, std::max(0, op - 1 - when)).trimmed();
    const qsizetype opEnd = text.indexOf(QLatin1Char(' '), op);
    const QString opText = text.mid(op, opEnd < 0 ? -1 : opEnd - op).trimmed();
    // The right operand is the one word after the operator.
    const qsizetype blank = text.indexOf(QLatin1Char(' '), op + 1);
    const qsizetype next = blank < 0 ? -1 : text.indexOf(QLatin1Char(' '), blank + 1);
    const QString right =
        blank < 0 ? QString() : text.mid(blank + 1, next < 0 ? -1 : next - blank - 1).trimmed();
    if (!conditionHolds(opText, left, right))
        return ReportLine();
    ReportLine result = line.mid(0, start);
    ReportLine rest = line.mid(then + int(kThen.size()));
    rest.trimLeft();
    rest.trimRight();
    result.append(rest);
    return result;
}

// The listing's place: x, y and the wrap width after the line's first three commas (400 when
// the width is 0 or missing).
CReportGenerator::ListingPlace CReportGenerator::readPlace(const ReportLine& line) {
    ListingPlace place;
    place.x = ReportNumbers::afterComma(line.text(), 0, 1);
    place.y = ReportNumbers::afterComma(line.text(), 0, 2);
    const int wrap = ReportNumbers::afterComma(line.text(), 0, 3);
    place.wrap = wrap == 0 ? kListingWrap : wrap;
    return place;
}

QString CReportGenerator::KInterpreterElements(const ReportLine& line, bool pass) {
    if (++m_run.listings > kMaxListings) {
        guard(QStringLiteral("Die Liste der Berichtssprache wird höchstens %1-mal gedruckt")
                  .arg(kMaxListings));
        return QString();
    }
    NextPage(pass);
    ListingPlace place = readPlace(line);
    listingHeading(QStringLiteral("Befehle"), line, pass, place);
    for (std::size_t i = 1; i < oCommandos.size(); ++i)
        listingEntry(oCommandos[i].sCommando(), oCommandos[i].sDescription(), line, pass, place);
    listingHeading(QStringLiteral("Blöcke"), line, pass, place);
    for (std::size_t i = 1; i < oBlocks.size(); ++i)
        listingEntry(oBlocks[i].sBlock(), oBlocks[i].sDescription(), line, pass, place);
    listingHeading(QStringLiteral("Felder"), line, pass, place);
    for (std::size_t i = 1; i < oFields.size(); ++i)
        listingEntry(oFields[i].sField(), oFields[i].sDescription(), line, pass, place);
    return QString();
}

// A heading: 18 points, bold and underlined; the size and styles in force come back after it.
void CReportGenerator::listingHeading(const QString& heading, const ReportLine& line, bool pass,
                                      ListingPlace& place) {
    const fw::PageStyle saved = oGraphic->style();
    oGraphic->setTextSize(18);
    oGraphic->setBold(true);
    oGraphic->setUnderline(true);
    ExecuteInterpreterElements(heading, pass, line, place);
    oGraphic->setTextSize(saved.size);
    oGraphic->setBold(saved.bold);
    oGraphic->setUnderline(saved.underline);
}

void CReportGenerator::listingEntry(const QString& keyword, const QString& description,
                                    const ReportLine& line, bool pass, ListingPlace& place) {
    const QString crlf = QStringLiteral("\r\n");
    ExecuteInterpreterElements(keyword + crlf + description + crlf +
                                   QString(104, QLatin1Char('*')) + crlf,
                               pass, line, place);
    letEventsRun();
}

// Places one element of the listing: on a new page, at the line's place, when it would end
// within 25 points of the page's bottom or of the forced break.
void CReportGenerator::ExecuteInterpreterElements(const QString& text, bool pass,
                                                  const ReportLine& line, ListingPlace& place) {
    if (!m_run.bPageBreakOff) {
        const qint64 end =
            qint64(place.y) + qint64(oGraphic->StringHeight(text, place.wrap)) + kElementGap;
        if ((m_run.iPageBreak > 0 && end >= m_run.iPageBreak) || end >= oGraphic->Height()) {
            NextPage(pass);
            place = readPlace(line);
        }
    }
    ReportLine draw(QStringLiteral("KDrawString \""));
    draw.append(ReportLine::value(text));
    draw.append(
        ReportLine(QStringLiteral("\", %1, %2, %3").arg(place.x).arg(place.y).arg(place.wrap)));
    KDrawString(draw, pass);
    place.y =
        ReportNumbers::add(place.y, qint64(oGraphic->StringHeight(text, place.wrap)) + kElementGap);
}
