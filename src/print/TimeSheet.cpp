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
#include "print/TimeSheetPlaces.h"
#include "view/mdlMain_view.h"

#include <QCheckBox>

namespace {

constexpr int kLeft = 30;
constexpr int kDate = 214;
constexpr int kFirstRow = 140;
constexpr int kPitch = 15;
constexpr int kLongestText = 24;
constexpr double kTextSize = 12;
// The longest amount the places hold before they cut it.
constexpr int kLongestAmount = 15;
const QString kMask = QStringLiteral("x.xx");

// "€" is printed as "EUR", which every printer font holds.
QString printed(const QString& text) {
    return text == QStringLiteral("€") ? QStringLiteral("EUR") : text;
}

// The room a row's text leaves before the date, with a blank's width between them.
constexpr int kTextRoom = kDate - kLeft - 6;
const QString kCut = QStringLiteral("...");

} // namespace

TimeSheet::TimeSheet(fw::PageSurface& page, int pageHeight)
    : m_page(page), m_list(*frmMainMenu::instance().lstPrograms),
      m_rows(frmMainMenu::instance().AllRows()), m_height(pageHeight),
      m_withRate(mdlMain::bgPrintWithPrice),
      m_vat(mdlMain::dgTaxes != 0 || mdlMain::dgSumTaxesProjectSet != 0),
      m_hidden(AccessState::AmountsHidden()), m_before(printed(mdlMain::sgBeforeAmount)),
      m_behind(printed(mdlMain::sgBehindAmount)) {}

void TimeSheet::draw(int rows) {
    const int count = m_rows->count(rows < 0 ? INT_MAX : rows);
    m_scale = qMin(1.0, m_page.Width() / width());
    m_page.resetStyle();
    m_page.setTextSize(kTextSize * m_scale);
    head();
    for (int index = 0; index < count; ++index)
        row(index);
    totals();
}

int TimeSheet::duration() const {
    return m_withRate ? 512 : 589;
}

// How far the sheet reaches at full size: its rules, the heading line, and the widest amount or
// rate its places allow (an amount is placed by its length and cut beyond it; a longer rate
// moves left by its length), framed, in the bold of the totals and with the widest digits.
double TimeSheet::width() {
    m_page.resetStyle();
    m_page.setTextSize(kTextSize);
    double widest = kLeft + m_page.StringWidth(TimeSheetPlaces::headingLine(
                                TimeSheetPlaces::title(m_list.Heading(0)), m_withRate));
    m_page.setBold(true);
    for (int length = 1; length <= kLongestAmount; ++length) {
        const QString digits = QStringLiteral("-") + QString(length, QLatin1Char('0'));
        const TimeSheetPlaces::Placed placed = TimeSheetPlaces::signedAmount(digits, m_withRate);
        widest = qMax(widest, placed.x + m_page.StringWidth(framed(placed.text)));
        if (m_withRate)
            widest =
                qMax(widest, TimeSheetPlaces::rate(digits) + m_page.StringWidth(framed(digits)));
    }
    return qMax<double>(widest, ruleEnd());
}

int TimeSheet::ruleEnd() const {
    return m_withRate ? 850 : 780;
}

int TimeSheet::baseline() const {
    return m_pageRows * kPitch + kFirstRow;
}

QString TimeSheet::framed(const QString& value) const {
    return m_before + QLatin1Char(' ') + value + QLatin1Char(' ') + m_behind;
}

void TimeSheet::text(const QString& text, int x, int y) {
    m_page.DrawString(text, qRound(x * m_scale), y, 0);
}

void TimeSheet::rule(int y) {
    m_page.DrawLine(qRound(kLeft * m_scale), y, qRound(ruleEnd() * m_scale), y);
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
        return fitted(text, QString(), kTextRoom);
    return fitted(text.left(kLongestText), kCut, kTextRoom);
}

void TimeSheet::head() {
    text(fitted(mdlMain::sgActiveProjectSet.isEmpty()
                    ? QStringLiteral("Projekt: ") + mdlMain::sgActiveProject
                    : QStringLiteral("Projektgruppe: ") + mdlMain::sgActiveProjectSet,
                QString(), ruleEnd() - kLeft),
         kLeft, 100);
    text(TimeSheetPlaces::headingLine(TimeSheetPlaces::title(m_list.Heading(0)), m_withRate), kLeft,
         120);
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

// The cell without the currency text the list puts in front of the amount.
QString TimeSheet::amountCell(const LogRow& row) const {
    const QString amount = mdlMain::Replace(true, row.cells[5], mdlMain::sgCurrency, QString());
    return m_vat ? TimeSheetAmounts::normalised(amount) : amount;
}

QString TimeSheet::rateCell(const LogRow& row) const {
    const QString rate = row.cells[frmMainMenu::instance().chkAggregate->isChecked() ? 6 : 7];
    return m_vat ? TimeSheetAmounts::normalised(rate) : rate;
}

void TimeSheet::row(int index) {
    breakPageBefore(0);
    const int y = baseline();
    const LogRow& shown = m_rows->row(index);
    text(rowText(shown.cells[0]), kLeft, y);
    const QString date = shown.cells[1];
    if (date != QLatin1String("-"))
        text(mdlMain::FormatDate(date, m_withRate ? QStringLiteral("30.05.2003")
                                                  : QStringLiteral("Di, 30. Mai 2003")),
             kDate, y);
    const int shift = m_withRate ? 0 : 77;
    text(shown.cells[2], 300 + shift, y);
    text(shown.cells[3], 410 + shift, y);
    text(shown.cells[4], duration(), y);
    TimeSheetPlaces::Placed placed =
        TimeSheetPlaces::signedAmount(m_hidden ? kMask : amountCell(shown), m_withRate);
    if (!m_withRate && !m_hidden && !placed.text.contains(QLatin1String("###")))
        placed.text = TimeSheetAmounts::normalised(placed.text);
    text(framed(placed.text), placed.x, y);
    if (m_withRate) {
        const QString rate = m_hidden ? kMask : rateCell(shown);
        text(framed(rate), TimeSheetPlaces::rate(rate), y);
    }
    ++m_pageRows;
}
