#pragma once

#include "print/TimeSheetPlaces.h"
#include "print/TimeSheetTotals.h"

#include <QString>
#include <QStringList>

#include <memory>

struct LogRow;
class ViewRows;
namespace fw {
class ListBox;
class PageSurface;
} // namespace fw

// The built-in time sheet: the rows of the main window's view, under a head
// naming the project or set and the columns, then a bold block with the view's totals (and,
// while VAT is in force, the VAT and the gross total). Every amount is framed by the texts the
// user set before and behind amounts; while amounts are hidden each prints as the list's mask.
// Drawn onto a print job or the report chooser's preview. The columns are laid out for a sheet
// as wide as its rules, each amount, rate and time whole; a narrower page takes it narrowed, text
// and columns alike, so that every column stays on the page (the rows keep their pitch).
class TimeSheet {
public:
    // pageHeight: the printable height of the report's page setup, where a new page begins.
    TimeSheet(fw::PageSurface& page, int pageHeight);

    // Draws the head, the first rows rows of the view (all when negative) and the totals.
    void draw(int rows);

private:
    void head();
    void row(int index);
    void totals();
    void breakPageBefore(int depth);
    // The widest texts of the growing columns among the first count rows, the headings and the
    // totals, at the sheet's full size.
    TimeSheetPlaces::Widths widest(int count);
    QString amountText(const LogRow& row) const;
    QString rateText(const LogRow& row) const;
    QString fitted(const QString& text, const QString& tail, int room) const;
    QString rowText(const QString& text) const;
    QStringList rowLines(const QString& text) const;
    // Before-text, the value and behind-text, those that are set parted by blanks.
    QString framed(const QString& value) const;
    // Draws at the sheet's x, narrowed to the page.
    void text(const QString& text, int x, int y);
    // Draws so that the text ends at the sheet's x.
    void textEndingAt(const QString& text, int x, int y);
    void rule(int y);
    int baseline() const;

    fw::PageSurface& m_page;
    const fw::ListBox& m_list;
    // Every row of the view, read as they are drawn.
    std::shared_ptr<ViewRows> m_rows;
    int m_height;
    bool m_withRate;
    bool m_vat;
    bool m_hidden;
    TimeSheetTotals m_totals;
    TimeSheetPlaces::Columns m_columns;
    // The page's width by the sheet's.
    double m_scale = 1;
    QString m_before;
    QString m_behind;
    // The rows on the current page.
    int m_pageRows = 0;
};
