#pragma once

#include <QString>

// The totals under the time sheet's rows: the view's working time and net total as the main
// window shows them; while VAT is in force also the VAT line's caption, the VAT (without its sign)
// and the gross total, computed from the net total. While amounts are hidden, every amount is the
// main window's mask and every rate of the caption "x%".
struct TimeSheetTotals {
    QString time;
    QString net;
    QString vatCaption;
    QString vat;
    QString gross;

    static TimeSheetTotals ofView(bool vat);
};
