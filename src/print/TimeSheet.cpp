#include "print/TimeSheet.h"

#include "common/mdlMain_dates.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/ListBox.h"
#include "fw/PageSurface.h"
#include "log/LogTotals.h"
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

// "€" is printed as "EUR", which every printer font holds.
QString printed(const QString& text) {
    return text == QStringLiteral("€") ? QStringLiteral("EUR") : text;
}

QString shortened(const QString& text) {
    return text.size() >= kLongestText ? text.left(kLongestText) + QStringLiteral("...") : text;
}

} // namespace

TimeSheet::TimeSheet(fw::PageSurface& page, int pageHeight)
    : m_page(page), m_list(*frmMainMenu::instance().lstPrograms), m_height(pageHeight),
      m_withRate(mdlMain::bgPrintWithPrice),
      m_vat(mdlMain::dgTaxes != 0 || mdlMain::dgSumTaxesProjectSet != 0),
      m_before(printed(mdlMain::sgBeforeAmount)), m_behind(printed(mdlMain::sgBehindAmount)) {}

void TimeSheet::draw(int rows) {
    const int count = rows < 0 ? m_list.ListCount() : qMin(rows, m_list.ListCount());
    m_page.resetStyle();
    head();
    for (int index = 0; index < count; ++index)
        row(index);
    totals();
}

int TimeSheet::duration() const {
    return m_withRate ? 512 : 589;
}

int TimeSheet::ruleEnd() const {
    return m_withRate ? 850 : 780;
}

int TimeSheet::baseline() const {
    return m_rows * kPitch + kFirstRow;
}

QString TimeSheet::framed(const QString& value) const {
    return m_before + QLatin1Char(' ') + value + QLatin1Char(' ') + m_behind;
}

void TimeSheet::head() {
    m_page.DrawString(mdlMain::sgActiveProjectSet.isEmpty()
                          ? QStringLiteral("Projekt: ") + mdlMain::sgActiveProject
                          : QStringLiteral("Projektgruppe: ") + mdlMain::sgActiveProjectSet,
                      kLeft, 100, 0);
    m_page.DrawString(
        TimeSheetPlaces::headingLine(TimeSheetPlaces::title(m_list.Heading(0)), m_withRate), kLeft,
        120, 0);
    m_page.DrawLine(kLeft, 125, ruleEnd(), 125);
}

// A new page with the head when what follows, reaching depth below its baseline, would not
// end above the page's foot.
void TimeSheet::breakPageBefore(int depth) {
    if (baseline() + depth < m_height)
        return;
    m_page.NextPage();
    head();
    m_rows = 0;
}

QString TimeSheet::rateCell(int index) const {
    return m_list.Cell(index, frmMainMenu::instance().chkAggregate->isChecked() ? 6 : 7);
}

void TimeSheet::row(int index) {
    breakPageBefore(0);
    const int y = baseline();
    m_page.DrawString(shortened(m_list.Cell(index, 0)), kLeft, y, 0);
    const QString date = m_list.Cell(index, 1);
    if (date != QLatin1String("-"))
        m_page.DrawString(mdlMain::FormatDate(date, m_withRate
                                                        ? QStringLiteral("30.05.2003")
                                                        : QStringLiteral("Di, 30. Mai 2003")),
                          kDate, y, 0);
    const int shift = m_withRate ? 0 : 77;
    m_page.DrawString(m_list.Cell(index, 2), 300 + shift, y, 0);
    m_page.DrawString(m_list.Cell(index, 3), 410 + shift, y, 0);
    m_page.DrawString(m_list.Cell(index, 4), duration(), y, 0);
    // The amount cell begins with the one-character currency symbol.
    QString amount = m_list.Cell(index, 5).mid(1);
    if (m_vat)
        amount = TimeSheetAmounts::normalised(amount);
    TimeSheetPlaces::Placed placed = TimeSheetPlaces::signedAmount(amount, m_withRate);
    if (m_withRate) {
        m_page.DrawString(framed(placed.text), placed.x, y, 0);
        QString rate = rateCell(index);
        if (m_vat)
            rate = TimeSheetAmounts::normalised(rate);
        m_page.DrawString(framed(rate), TimeSheetPlaces::rate(rate), y, 0);
    } else {
        if (!placed.text.contains(QLatin1String("###")))
            placed.text = TimeSheetAmounts::normalised(placed.text);
        m_page.DrawString(framed(placed.text), placed.x, y, 0);
    }
    ++m_rows;
}
