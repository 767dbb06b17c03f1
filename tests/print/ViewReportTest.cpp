#include "common/mdlMain_dates.h"
#include "common/mdlMain_display.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/Encoding.h"
#include "fw/ListBox.h"
#include "fw/MeasuringSurface.h"
#include "fw/PrinterSetup.h"
#include "fw/RecordingSurface.h"
#include "mainwindow/frmMainMenu.h"
#include "print/TimeSheetFixture.h"
#include "print/mdlMain_printview.h"
#include "report/authoring/mdlKernelExtensionsDesktop_reports.h"
#include "report/engine/CReportGenerator.h"
#include "view/mdlMain_view.h"

#include <QDate>
#include <QDir>
#include <gtest/gtest.h>

namespace {

// A report over a view of more bookings than the main list's page: the list shows its first
// page, as the print command leaves it, and the report gets every booking of the view.
class ViewReportTest : public TimeSheetFixture {
protected:
    static constexpr int kBookings = 600;

    void SetUp() override {
        TimeSheetFixture::SetUp();
        // Booking n on the n-th day of 2020, each with a text of its own.
        for (int n = 1; n <= kBookings; ++n)
            activity(dayOf(n), "09:00:00", "10:00:00", QStringLiteral("Zeile %1").arg(n));
        const QString folder = mdlMain::sgDatabasePath + QStringLiteral("Reports/");
        QDir().mkpath(folder);
        ASSERT_TRUE(fw::writeTextFile(
            folder + QStringLiteral("Zeilen.krpt"),
            QStringLiteral("KDrawString \"von <KVHT-ActionLog.FirstDate> bis "
                           "<KVHT-ActionLog.LastDate>\", 10, 40\r"
                           "BEGINActionLog = 60, 12, 60\r"
                           "KDrawString \"<KVHT-ActionLog.Action>\", 10, <KVHT-Pos>\r"
                           "ENDActionLog\r"),
            fw::Encoding::MacRoman));
        frmMainMenu::instance().FillLog(true, QString(), QString(), QString());
    }

    static QString dayOf(int n) {
        return QDate(2020, 1, 1).addDays(n - 1).toString(QStringLiteral("dd.MM.yyyy"));
    }
    static QString inReport(int n) { return mdlMain::FormatDate(dayOf(n), mdlMain::sgDateFormat); }
    // The texts drawn, in order.
    static QStringList texts(const QStringList& draws) {
        QStringList found;
        for (const QString& draw : draws)
            if (draw.startsWith(QLatin1String("text ")))
                found << draw.section(QLatin1Char('"'), 1).chopped(1);
        return found;
    }
    static QStringList listed() {
        const fw::ListBox& list = *frmMainMenu::instance().lstPrograms;
        QStringList cells;
        for (int row = 0; row < list.ListCount(); ++row)
            cells << list.Cell(row, 0);
        return cells;
    }
    // The number of the booking the list shows first; the view's last is at the other end.
    static int firstOfView() {
        return frmMainMenu::instance().lstPrograms->Cell(0, 0).section(' ', 1).toInt();
    }
    // The rows printed by the report, without its head.
    QStringList printedRows() {
        printTo(path("Zeilen.pdf"));
        tapJobs();
        mdlMain::PrintActualView(QStringLiteral("Zeilen.krpt"), false);
        return texts(printed).mid(1);
    }
};

TEST_F(ViewReportTest, EveryRowOfTheViewPrintsInTheListsOrderWithTheViewsFirstAndLastDate) {
    ASSERT_EQ(listed().size(), 250);
    const QStringList rows = printedRows();
    const QStringList drawn = texts(printed);
    ASSERT_EQ(drawn.size(), kBookings + 1) << drawn.mid(0, 3).join('|').toStdString();
    const int first = firstOfView();
    const int last = first == 1 ? kBookings : 1;
    EXPECT_EQ(drawn[0], QStringLiteral("von %1 bis %2").arg(inReport(first), inReport(last)));
    EXPECT_EQ(rows.mid(0, 250), listed());
    EXPECT_EQ(rows.last(), QStringLiteral("Zeile %1").arg(last));
    EXPECT_EQ(QSet<QString>(rows.begin(), rows.end()).size(), kBookings);
    // The list still shows its page.
    EXPECT_EQ(listed().size(), 250);
}

// Calculated activities only, or activities without a calculation: the program time of the
// view is left out, as the list leaves it out.
TEST_F(ViewReportTest, KindsTheListLeavesOutAreNotPrinted) {
    for (int n = 1; n <= 300; ++n)
        program(dayOf(n), "11:00:00", "12:00:00", "01:00:00");
    struct Case {
        const char* option;
        double calcPrice;
    };
    for (const Case& c :
         {Case{"FilterCalcWithoutActionsOnly", 0}, Case{"FilterCalcActionsOnly", 50}}) {
        SCOPED_TRACE(c.option);
        setOption("CalcProjectPrice", c.calcPrice);
        mdlMain::SaveOption(0, QString::fromLatin1(c.option), "Null", "-1", "Null");
        frmMainMenu::instance().FillLog(true, QString(), QString(), QString());
        const QStringList rows = printedRows();
        EXPECT_EQ(rows.size(), kBookings);
        // The list leaves them out of its page of the view.
        ASSERT_FALSE(listed().isEmpty());
        EXPECT_EQ(rows.mid(0, listed().size()), listed());
        EXPECT_FALSE(rows.contains("Writer"));
        mdlMain::SaveOption(0, QString::fromLatin1(c.option), "Null", "0", "Null");
        printed.clear();
    }
}

TEST_F(ViewReportTest, ThePreviewShowsTwoRowsUnderTheWholeViewsDates) {
    const auto generator = std::make_shared<CReportGenerator>();
    fw::RecordingSurface page(500, 800);
    fw::MeasuringSurface count(500, 800);
    generator->setOPreview(&page);
    generator->setOPreviewThumbnail(&count);
    mdlKernelExtensionsDesktop::StartReportGenerator(*generator, QStringLiteral("Zeilen.krpt"),
                                                     fw::PrinterSetup(), true, false);
    const int first = firstOfView();
    const int last = first == 1 ? kBookings : 1;
    EXPECT_EQ(texts(page.draws()),
              QStringList({QStringLiteral("von %1 bis %2").arg(inReport(first), inReport(last)),
                           listed()[0], listed()[1]}));
}

} // namespace
