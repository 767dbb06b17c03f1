#pragma once

#include "calc/CalcFixture.h"
#include "fw/RecordingSurface.h"

#include <QPageLayout>
#include <QStringList>

// The main window over the empty database of CalcFixture, the report chooser's title and preview
// page stood in for by a record of titles and a recording page, the time columns shown, amounts
// framed by "€" before and nothing behind, no VAT. The preview page and the stored page setup of
// the time sheet are as wide as the sheet's rules (so that it is drawn at its full size) and as
// high as A4 upright's printable area.
class TimeSheetFixture : public CalcFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts rows into the main list as they stand: text, date, start, end, duration, amount,
    // column 6, column 7.
    void rows(const QList<QStringList>& cells);
    // n rows "Zeile 1" ... "Zeile n" of 1,00.
    void plainRows(int n);
    // Answers the print dialog with a PDF file; every other dialog gets its default.
    void printTo(const QString& pdf);
    // Opens "Report wählen" and double-clicks the report, as a user prints it; the chooser is
    // gone afterwards.
    static void doubleClickInChooser(const QString& report);
    // Stores the report's page setup (the time sheet's by default): that page with margins of 36
    // points.
    static void sheetPage(const QPageSize& size, QPageLayout::Orientation orientation,
                          const QString& report = QStringLiteral("Stundenzettel"));
    // The pages users print on most: A4 and US Letter, upright and across.
    struct Paper {
        const char* name;
        QPageSize::PageSizeId size;
        QPageLayout::Orientation orientation;
    };
    static const QList<Paper>& usualPapers();
    // The draws of the print jobs started from now on, into printed, in whole points.
    void tapJobs();

    // The draws of the preview page, coordinates in whole points ("text 30,140 ...").
    QStringList drawn() const;
    static QString whole(QString draw);

    // The texts drawn at y with their x, "x:text", in drawing order.
    static QStringList textsAt(const QStringList& draws, int y);
    // The y of every text drawn at x.
    static QList<int> rowsAt(const QStringList& draws, int x);

    fw::RecordingSurface preview{850, 770};
    QStringList titles;
    QStringList printed;
};
