#include "print/TimeSheet.h"

#include "common/mdlMain_dates.h"
#include "common/mdlMain_text.h"
#include "db/AccessState.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/ListBox.h"
#include "fw/PageSurface.h"
#include "log/LogTotals.h"
#include "log/ViewRows.h"
#include "mainwindow/frmMainMenu.h"
#include "print/TimeSheetAmounts.h"
#include "view/mdlMain_view.h"

#include <QCheckBox>

#include <cmath>

namespace {

using TimeSheetPlaces::kLeft;

constexpr int kFirstRow = 140;
constexpr int kPitch = 15;
constexpr int kLongestText = 24;
constexpr double kTextSize = 12;
const QString kMask = QStringLiteral("x.xx");

// "€" is printed as "EUR", which every printer font holds.
QString printed(const QString& text) {
    return text == QStringLiteral("€") ? QStringLiteral("EUR") : text;
}

const QString kCut = QStringLiteral("...");

} // namespace

TimeSheet::TimeSheet(fw::PageSurface& page, int pageHeight)
    : m_page(page), m_list(*frmMainMenu::instance().lstPrograms),
      m_rows(frmMainMenu::instance().AllRows()), m_height(pageHeight),
      m_withRate(mdlMain::bgPrintWithPrice),
      m_vat(mdlMain::dgTaxes != 0 ||
            (!mdlMain::sgActiveProjectSet.isEmpty() && mdlMain::dgSumTaxesProjectSet != 0)),
      m_hidden(AccessState::AmountsHidden()), m_before(printed(mdlMain::sgBeforeAmount)),
      m_behind(printed(mdlMain::sgBehindAmount)) {}

void TimeSheet::draw(int rows) {
    const int count = m_rows->count(rows < 0 ? INT_MAX : rows);
    m_totals = TimeSheetTotals::ofView(m_vat);
    m_columns = TimeSheetPlaces::columns(m_withRate, widest(count));
    m_scale = qMin(1.0, m_page.Width() / double(m_columns.ruleEnd));
    m_page.resetStyle();
    // A whole point size: a printed page draws a fractional one at the nearest whole size, which
    // can be wider than measured.
    m_page.setTextSize(std::floor(kTextSize * m_scale + 1e-9));
    head();
    for (int index = 0; index < count; ++index)
        row(index);
    totals();
}

TimeSheetPlaces::Widths TimeSheet::widest(int count) {
    m_page.resetStyle();
    m_page.setTextSize(kTextSize);
    TimeSheetPlaces::Widths w;
    const auto widen = [this](double& width, const QString& text) {
        width = qMax(width, m_page.StringWidth(text));
    };
    widen(w.duration, QStringLiteral("Zeit"));
    widen(w.amount, QStringLiteral("Betrag"));
    widen(w.rate, QStringLiteral("Stundens."));
    for (int index = 0; index < count; ++index) {
        const LogRow& shown = m_rows->row(index);
        widen(w.duration, shown.cells[4]);
        widen(w.amount, framed(amountText(shown)));
        if (m_withRate)
            widen(w.rate, framed(rateText(shown)));
    }
    m_page.setBold(true);
    widen(w.duration, m_totals.time);
    widen(w.amount, framed(m_totals.net));
    if (m_vat) {
        widen(w.amount, framed(m_totals.vat));
        widen(w.amount, framed(m_totals.gross));
    }
    return w;
}

int TimeSheet::baseline() const {
    return m_pageRows * kPitch + kFirstRow;
}

QString TimeSheet::framed(const QString& value) const {
    QStringList parts{m_before, value, m_behind};
    parts.removeAll(QString());
    return parts.join(QLatin1Char(' '));
}

void TimeSheet::text(const QString& text, int x, int y) {
    m_page.DrawString(text, qRound(x * m_scale), y, 0);
}

void TimeSheet::textEndingAt(const QString& text, int x, int y) {
    m_page.DrawString(text, qRound(x * m_scale - m_page.StringWidth(text)), y, 0);
}

void TimeSheet::rule(int y) {
    m_page.DrawLine(qRound(kLeft * m_scale), y, qRound(m_columns.ruleEnd * m_scale), y);
}

// The text followed by its tail when that fits into room points of the sheet, else as much of
// the text as fits before "...". Measured, since wide letters take twice the room of narrow ones.
QString TimeSheet::fitted(const QString& text, const QString& tail, int room) const {
    const double most = room * m_scale;
    if (m_page.StringWidth(text + tail) <= most)
        return text + tail;
    qsizetype fits = 0;
    qsizetype over = text.size();
    while (over - fits > 1) {
        const qsizetype middle = (fits + over) / 2;
        (m_page.StringWidth(text.left(middle) + kCut) <= most ? fits : over) = middle;
    }
    // "..." follows the last letter kept, never a blank.
    while (fits > 0 && text[fits - 1].isSpace())
        --fits;
    return text.left(fits) + kCut;
}

// The row's text, cut after 24 characters and wherever it would reach the date.
QString TimeSheet::rowText(const QString& text) const {
    if (text.size() < kLongestText)
        return fitted(text, QString(), m_columns.textRoom());
    return fitted(text.left(kLongestText), kCut, m_columns.textRoom());
}

// The project line, and each column's heading over its column.
void TimeSheet::head() {
    text(fitted(mdlMain::sgActiveProjectSet.isEmpty()
                    ? QStringLiteral("Projekt: ") + mdlMain::sgActiveProject
                    : QStringLiteral("Projektgruppe: ") + mdlMain::sgActiveProjectSet,
                QString(), m_columns.ruleEnd - kLeft),
         kLeft, 100);
    constexpr int y = 120;
    text(fitted(TimeSheetPlaces::title(m_list.Heading(0)), QString(), m_columns.textRoom()), kLeft,
         y);
    text(QStringLiteral("Datum"), m_columns.date, y);
    text(QStringLiteral("Start"), m_columns.start, y);
    text(QStringLiteral("Ende"), m_columns.end, y);
    text(QStringLiteral("Zeit"), m_columns.duration, y);
    textEndingAt(QStringLiteral("Betrag"), m_columns.amount, y);
    if (m_withRate)
        textEndingAt(QStringLiteral("Stundens."), m_columns.rate, y);
    rule(125);
}

// A new page with the head when what follows, reaching depth below its baseline, would not
// end above the page's foot.
void TimeSheet::breakPageBefore(int depth) {
    if (baseline() + depth < m_height)
        return;
    m_page.NextPage();
    head();
    m_pageRows = 0;
}

// The amount without the currency text the list puts in front of it; normalised while VAT is in
// force and in the layout without rates.
QString TimeSheet::amountText(const LogRow& row) const {
    if (m_hidden)
        return kMask;
    const QString amount = mdlMain::Replace(true, row.cells[5], mdlMain::sgCurrency, QString());
    return m_vat || !m_withRate ? TimeSheetAmounts::normalised(amount) : amount;
}

// The list keeps the rate as a plain number ("47.5"); it prints in the form of every amount.
QString TimeSheet::rateText(const LogRow& row) const {
    if (m_hidden)
        return kMask;
    return TimeSheetAmounts::normalised(
        row.cells[frmMainMenu::instance().chkAggregate->isChecked() ? 6 : 7]);
}

// The lines of a row's text as printed, without the empty ones its end may leave; where a page
// would not hold them all, as many as it holds, the last of them marked as cut.
QStringList TimeSheet::rowLines(const QString& text) const {
    QStringList lines = fw::PageSurface::TextLines(text);
    while (lines.size() > 1 && lines.last().trimmed().isEmpty())
        lines.removeLast();
    const qsizetype most = std::max(1, (m_height - kFirstRow - 1) / kPitch + 1);
    QStringList printed;
    for (qsizetype line = 0; line < std::min(lines.size(), most); ++line)
        printed << rowText(lines[line]);
    if (lines.size() > most)
        printed.last() = fitted(lines[most - 1].left(kLongestText), kCut, m_columns.textRoom());
    return printed;
}

// A row takes a pitch for each line of its text; the next row begins below its last line.
void TimeSheet::row(int index) {
    const LogRow& shown = m_rows->row(index);
    const QStringList lines = rowLines(shown.cells[0]);
    breakPageBefore(int(lines.size() - 1) * kPitch);
    const int y = baseline();
    for (qsizetype line = 0; line < lines.size(); ++line)
        text(lines[line], kLeft, y + int(line) * kPitch);
    const QString date = shown.cells[1];
    if (date != QLatin1String("-"))
        text(mdlMain::FormatDate(date, m_withRate ? QStringLiteral("30.05.2003")
                                                  : QStringLiteral("Di, 30. Mai 2003")),
             m_columns.date, y);
    text(shown.cells[2], m_columns.start, y);
    text(shown.cells[3], m_columns.end, y);
    text(shown.cells[4], m_columns.duration, y);
    textEndingAt(framed(amountText(shown)), m_columns.amount, y);
    if (m_withRate)
        textEndingAt(framed(rateText(shown)), m_columns.rate, y);
    m_pageRows += int(lines.size());
}
