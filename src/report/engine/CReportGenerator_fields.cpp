#include "report/engine/CReportGenerator.h"

#include "common/mdlMain_dates.h"
#include "common/mdlMain_display.h"
#include "fw/Clock.h"
#include "fw/PageSurface.h"
#include "report/engine/ReportLine.h"
#include "report/engine/ReportNumbers.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The fields of a line: each tag is replaced, wherever it stands in the line's template text, by
// its value, in one pass over the field order. Values are data: a value that holds a tag, a
// keyword or a comment mark is printed as it is.

namespace {

// A fill run never holds more than this many tokens, and the fill runs of one line together
// no more characters than this; the texts they pad are measured up to this many characters a
// line, so that no line, however long, takes long to fill.
constexpr int kMaxFillTokens = 1000;
constexpr int kMaxFillCharacters = 20000;
// Fill and amount tags of different forms in one line are filled up to this many; further ones
// stay as written (no line needs more, and each costs a pass over the line).
constexpr int kMaxFillTags = 20;

const QChar kQuote = QLatin1Char('"');

// What a hidden amount prints, as the main window masks it.
const QString kAmountMask = QStringLiteral("x.xx");

// Sets the display format for one call of the formatting service.
class DateFormatScope {
public:
    explicit DateFormatScope(const QString& format) : m_saved(mdlMain::sgDateFormat) {
        mdlMain::sgDateFormat = format;
    }
    ~DateFormatScope() { mdlMain::sgDateFormat = m_saved; }
    DateFormatScope(const DateFormatScope&) = delete;
    DateFormatScope& operator=(const DateFormatScope&) = delete;

private:
    QString m_saved;
};

// A tag with a fill token and a width, such as <KVHT-Space".", 380> or
// <KVHT-Budget, "-", 50>: the tag's whole text, the text between its first two quotes and the
// number after the first comma behind them.
struct FillTag {
    QString field;
    QString token;
    int width = 0;
};

// False for a tag that no ">" closes: it stays as text.
bool readFillTag(const ReportLine& line, int start, int keywordSize, FillTag& tag) {
    const int close = line.findChar(QLatin1Char('>'), start + keywordSize);
    if (close < 0)
        return false;
    const int open = line.findChar(kQuote, start);
    const int shut = open >= 0 ? line.findChar(kQuote, open + 1) : -1;
    const bool filled = open >= 0 && shut >= 0 && shut < close;
    tag.token = filled ? line.text().mid(open + 1, shut - open - 1) : QString();
    const qsizetype comma = line.text().indexOf(QLatin1Char(','), std::max(shut, start) + 1);
    tag.width = comma >= 0 && comma < close
                    ? ReportNumbers::integer(line.text().mid(comma + 1, close - comma))
                    : 0;
    tag.field = line.text().mid(start, close - start + 1);
    return true;
}

// Runs fill for each of the line's first kMaxFillTags tags, until one that no ">" closes.
template <typename Fill> void forEachFillTag(ReportLine& line, const QString& keyword, Fill fill) {
    int tags = 0;
    for (int start = line.find(keyword); start >= 0 && tags < kMaxFillTags;
         start = line.find(keyword, start + 1), ++tags) {
        FillTag tag;
        if (!readFillTag(line, start, int(keyword.size()), tag))
            return;
        fill(tag);
    }
}

QString todayIn(const QString& format) {
    const DateFormatScope scope(format);
    return mdlMain::FormatDate(mdlMain::FormatDateToGerman(fw::Clock::today(), false));
}

} // namespace

void CReportGenerator::replaceFields(ReportLine& line, bool pass) {
    m_run.fillRoom = kMaxFillCharacters;
    m_run.measureRoom = kMaxFillCharacters;
    // Every tag begins so; most lines hold none.
    if (!line.holds(QStringLiteral("<KVHT-")))
        return;
    replaceActionLogFields(line);
    replaceAddressFields(line);
    line.replaceAll(QStringLiteral("<KVHT-Currency>"), m_sCurrency);
    line.replaceAll(QStringLiteral("<KVHT-NPos>"), QString::number(m_run.iKVHTNPos));
    line.replaceAll(QStringLiteral("<KVHT-Pos>"), QString::number(m_run.iKVHTPos));
    line.replaceAll(QStringLiteral("<KVHT-PosFooter>"), QString::number(m_run.iKVHTPosBeginFooter));
    line.replaceAll(QStringLiteral("<KVHT-Page>"), QString::number(m_run.iActualPage));
    line.replaceAll(QStringLiteral("<KVHT-PageCount>"), QString::number(m_run.iPageCount));
    line.replaceAll(QStringLiteral("<KVHT-PageHeight>"), QString::number(oGraphic->Height()));
    if (line.holds(QStringLiteral("<KVHT-Actual"))) {
        line.replaceAll(QStringLiteral("<KVHT-ActualDate>"), KVHTActualDate());
        line.replaceAll(QStringLiteral("<KVHT-ActualYear>"),
                        QString::number(fw::Clock::today().year()));
        line.replaceAll(QStringLiteral("<KVHT-ActualMonth>"), KVHTActualMonth());
        line.replaceAll(QStringLiteral("<KVHT-ActualDay>"),
                        QString::number(fw::Clock::today().day()));
    }
    line.replaceAll(QStringLiteral("<KVHT-ProjectName>"), m_sProjectName);
    line.replaceAll(QStringLiteral("<KVHT-Subject>"), sSubject());
    line.replaceAll(QStringLiteral("<KVHT-BudgetPercent>"), shownRate(sBudgetPercent));
    line.replaceAll(QStringLiteral("<KVHT-BudgetAvailAblePercent>"),
                    shownRate(sBudgetAvailablePercent));
    GetAmountCommands(line, QStringLiteral("<KVHT-BudgetAvailable"), sBudgetAvailable);
    GetAmountCommands(line, QStringLiteral("<KVHT-Budget"), sBudget);
    line.replaceAll(QStringLiteral("<KVHT-Interpreter.Version>"), QStringLiteral("1.0.2"));
    KVHTLoad(line, pass);
    KVHTSpace(line);
    replaceCalculatedFields(line);
}

// The picked address; the chooser's thumbnail, which picks none, shows what each line holds.
void CReportGenerator::replaceAddressFields(ReportLine& line) {
    if (!line.holds(QStringLiteral("<KVHT-Address.")))
        return;
    const struct {
        const char* tag;
        const QString* value;
        QString placeholder;
    } address[] = {
        {"<KVHT-Address.Address1>", &sAddress1, QStringLiteral("Adresse 1")},
        {"<KVHT-Address.Address2>", &sAddress2, QStringLiteral("Adresse 2")},
        {"<KVHT-Address.Company>", &sAddressCompany, QStringLiteral("Firma")},
        {"<KVHT-Address.Country>", &sAddressCountry, QStringLiteral("Land")},
        {"<KVHT-Address.FirstName>", &sAddressFirstName, QStringLiteral("Vorname")},
        {"<KVHT-Address.LastName>", &sAddressLastName, QStringLiteral("Name")},
        {"<KVHT-Address.Place>", &sAddressPlace, QStringLiteral("Ort")},
        {"<KVHT-Address.Title>", &sAddressTitle, QStringLiteral("Anrede")},
        {"<KVHT-Address.ZipCode>", &sAddressZipCode, QStringLiteral("PLZ")},
    };
    for (const auto& field : address)
        line.replaceAll(QString::fromLatin1(field.tag),
                        m_bThumbnail ? field.placeholder : *field.value);
}

QString CReportGenerator::KVHTActualDate() const {
    return todayIn(m_run.sActualDateFormat);
}

QString CReportGenerator::KVHTActualMonth() const {
    const QString date = todayIn(QStringLiteral("30.05.2003"));
    if (m_run.sActualDateFormat == QLatin1String("30.05.2003"))
        return date.mid(3, 2);
    return mdlMain::GetMonthInDate(date, QStringLiteral("Names"));
}

QString CReportGenerator::shownRate(const QString& value, const QString& unit) const {
    return m_bAmountsHidden ? QLatin1Char('x') + unit : value;
}

void CReportGenerator::GetAmountCommands(ReportLine& line, const QString& tag,
                                         const QString& value) {
    forEachFillTag(line, tag, [&](const FillTag& fill) {
        QString shown = m_bAmountsHidden ? kAmountMask : value;
        if (m_run.sActualAmountFormat.compare(QLatin1String("short"), Qt::CaseInsensitive) == 0) {
            if (const qsizetype minus = shown.indexOf(QLatin1Char('-')); minus >= 0)
                shown.remove(minus, 1);
        } else if (m_run.sActualAmountFormat.compare(QLatin1String("complete"),
                                                     Qt::CaseInsensitive) == 0) {
            shown = m_sCurrency + QLatin1Char(' ') + shown;
        }
        line.replaceTag(fill.field, GetTokensForFillRow(fill.width, shown, fill.token) + shown);
    });
}

QString CReportGenerator::GetTokensForFillRow(int width, const QString& text,
                                              const QString& token) {
    // The room the text leaves, its fraction dropped.
    const double room = std::trunc(double(width) - widthUpTo(text, width));
    if (!(room > 0))
        return QString();
    const QString fill = token.isEmpty() ? QStringLiteral(" ") : token;
    const int most = int(std::min<qsizetype>(kMaxFillTokens, m_run.fillRoom / fill.size()));
    if (most <= 0)
        return QString();
    const double each = oGraphic->StringWidth(fill);
    const int count = each > 0 ? fillCount(fill, each, room, most) : most;
    m_run.fillRoom -= int(count * fill.size());
    return fill.repeated(count);
}

// A long text is measured piece by piece, and only until it is wider than limit: beyond that its
// width does not matter. A line measures no more than its share of characters: a text beyond it
// counts as wider than any limit.
double CReportGenerator::widthUpTo(const QString& text, double limit) {
    constexpr qsizetype kPiece = 2000;
    double width = 0;
    for (qsizetype at = 0; at < text.size() && width <= limit; at += kPiece) {
        const QString piece = text.mid(at, kPiece);
        if (piece.size() > m_run.measureRoom)
            return std::numeric_limits<double>::infinity();
        m_run.measureRoom -= int(piece.size());
        width += oGraphic->StringWidth(piece);
    }
    return width;
}

int CReportGenerator::fillCount(const QString& fill, double each, double room, int most) const {
    // Worked out, then checked against the measured run, as a run of that many tokens measures.
    int count = int(std::min<double>(most, std::floor(room / each)));
    while (count > 0 && oGraphic->StringWidth(fill.repeated(count)) > room)
        --count;
    while (count < most && oGraphic->StringWidth(fill.repeated(count + 1)) <= room)
        ++count;
    return count;
}

void CReportGenerator::KVHTSpace(ReportLine& line) {
    forEachFillTag(line, QStringLiteral("<KVHT-Space"), [&](const FillTag& fill) {
        // The text it pads: the line's first quoted text once the tag is taken out of it.
        ReportLine rest = line;
        rest.replaceTag(fill.field, QString());
        const int first = rest.findChar(kQuote);
        const int second = first >= 0 ? rest.findChar(kQuote, first + 1) : -1;
        const QString measured =
            second >= 0 ? rest.text().mid(first + 1, second - first - 1) : QString();
        line.replaceTag(fill.field, GetTokensForFillRow(fill.width, measured, fill.token));
    });
}
