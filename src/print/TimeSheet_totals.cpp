/*
 * Draws the bold closing block of the sheet, between a rule above and a double rule below.
 */
#include "print/TimeSheet.h"

#include "fw/PageSurface.h"

void TimeSheet::totals() {
    // The depth reaches to the lowest rule, 45 + 7 with the VAT lines and 15 + 7 without; y0 is
    // read after a possible page break.
    breakPageBefore(m_vat ? 52 : 22);
    const int y0 = baseline();
    rule(y0);
    m_page.setBold(true);
    int last = y0 + 15;
    if (m_vat) {
        text(QStringLiteral("Summen:"), TimeSheetPlaces::kLeft, y0 + 15);
        textEndingAt(framed(m_totals.net), m_columns.amount, y0 + 15);
        text(m_totals.vatCaption, TimeSheetPlaces::kLeft, y0 + 30);
        textEndingAt(framed(m_totals.vat), m_columns.amount, y0 + 30);
        last = y0 + 45;
    }
    text(QStringLiteral("Gesamt:"), TimeSheetPlaces::kLeft, last);
    text(m_totals.time, m_columns.duration, last);
    textEndingAt(framed(m_vat ? m_totals.gross : m_totals.net), m_columns.amount, last);
    rule(last + 5);
    rule(last + 7);
}
