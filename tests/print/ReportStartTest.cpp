/*
 * Checks the figures a report takes over from the main window, first as plain text work on
 * captions and then in a whole run. The table test feeds captions to ReportViewFigures::of and
 * compares the fields as one joined string. The ReportStart tests book amounts in the database,
 * let FillLog bring the window up to date, start the generator and read the values it was handed.
 * They run once with the American region and once without, and expect the same German number
 * format both times.
 */
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "fw/ListBox.h"
#include "mainwindow/frmMainMenu.h"
#include "prices/mdlMain_prices.h"
#include "print/TimeSheetFixture.h"
#include "projects/frmInfo.h"
#include "report/authoring/ReportViewFigures.h"
#include "report/authoring/mdlKernelExtensionsDesktop_reports.h"
#include "report/engine/CReportGenerator.h"
#include "view/mdlMain_view.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

using ReportViewFigures::Captions;
using ReportViewFigures::Figures;

// The figures as "name=value|..." for the fields a case looks at.
QString joined(const Figures& f) {
    // The values stand alone in this fixed order. Nine fields give eight bars, so "||||||||" means
    // that every field is empty.
    return QStringList{f.completeTime,    f.completeAmount,          f.completeTax,
                       f.completeTaxes,   f.completeAmountWithTaxes, f.budget,
                       f.budgetAvailable, f.budgetAvailablePercent,  f.budgetPercent}
        .join(QLatin1Char('|'));
}

TEST(ReportFigures, CaptionsLoseTheirLabelWordsCurrencyAndUnit) {
    struct Case {
        const char* name;
        // The captions come in the window's order, where the share of the budget used is sixth; in
        // the joined result it is last.
        Captions captions;
        QString currency;
        QString expected;
    };
    // With "inkl." in the VAT caption the amount includes the tax, which is taken off: 10,00 less
    // 1,60 gives 8,40, and the total stays 10,00. A budget text is split at its first blank once
    // label and currency are gone. Where "P" is the currency, the "P" of "Projekt" is removed, the
    // label no longer matches, and the split leaves "Restbudget" and "im rojekt: P25,00 25".
    // Without a blank, both parts get the whole text, hence "25|25".
    const Case cases[] = {
        {"a project",
         {"12:30:00 Std", "€1.234,56", "MwSt. 19% :", "€234,56", "€1.469,12", "75% vom Budget",
          "Budget im Projekt: €1.000,00 100 %", "Restbudget im Projekt: €250,00 25 %"},
         "€",
         "12:30:00|1.234,56|19%|234,56|1.469,12|1.000,00|250,00|25|75"},
        {"a set with a member that includes VAT",
         {"12:30", " €10,00 ", "MwSt. 19% 7% : inkl.", "€1,60", "€10,00", "0% vom Budget",
          "Budget in der Projektgruppe: €0,00 100 %", "Restbudget in der Projektgruppe: €0,00 0 %"},
         "€",
         "12:30|8,40|19% 7%|1,60|10,00|0,00|0,00|0|0"},
        // The currency's first occurrence, inside the label words, is what goes.
        {"a currency inside the label words",
         {"", "P5,00", "", "", "", "", "Budget im Projekt: P100,00 100 %",
          "Restbudget im Projekt: P25,00 25 %"},
         "P",
         "|5,00||||Budget|Restbudget|im rojekt: P25,00 25|"},
        {"no currency",
         {"", " $5,00 ", "", "", "", "", "Budget im Projekt: $100,00 100 %",
          "Restbudget im Projekt: $25,00 25 %"},
         "",
         "|$5,00||||$100,00|$25,00|25|"},
        // The window's caption before any total was shown: no rate, and no second "MwSt".
        {"a VAT caption without a rate", {"", "", "MwSt:", "", "", "", "", ""}, "€", "||||||||"},
        {"a budget caption without a blank keeps its whole text",
         {"", "", "", "", "", "", "Budget im Projekt: €100,00", "Restbudget im Projekt: €25"},
         "€",
         "|||||100,00|25|25|"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(joined(ReportViewFigures::of(c.captions, c.currency)), c.expected);
    }
}

// A report run over the real view: a project with a budget, bookings worth 750,00 of it.
class ReportStart : public TimeSheetFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        TimeSheetFixture::SetUp();
        // The region is switched before the bookings are made, so storing and showing both happen
        // under it.
        if (GetParam())
            american.emplace(RegionScope::american());
        CProjects().UpdateBudget("Kunde", 1000, false);
        setOption("ProjectTaxes", 19);
        mdlMain::SetTaxes("Kunde", "");
        // The two bookings give 750,00 in 03:00:00. At 19% that is 142,50 of tax and 892,50 in
        // all; of the budget of 1.000,00 they use 75% and leave 250,00, or 25%.
        program("30.05.2003", "09:00:00", "11:00:00", "02:00:00", 500);
        program("31.05.2003", "09:00:00", "10:00:00", "01:00:00", 250);
        QDir().mkpath(mdlMain::sgDatabasePath + "Reports");
        generator = std::make_shared<CReportGenerator>();
        generator->setOPreview(&page);
        generator->setOPreviewThumbnail(&thumbnail);
    }
    void TearDown() override {
        // The generator was given the addresses of page and thumbnail. Both are declared after it
        // and would be destroyed first, so it is released here. The region goes before the base
        // fixture, the reverse of SetUp.
        generator.reset();
        american.reset();
        TimeSheetFixture::TearDown();
    }
    void start() {
        // The figures come from the window, so it has to show the new bookings before the run
        // starts.
        frmMainMenu::instance().FillLog(false, "", "", "");
        mdlKernelExtensionsDesktop::StartReportGenerator(*generator, "Nichts.krpt",
                                                         fw::PrinterSetup(), true, false);
    }

    // Empty in the German run; the scope lasts only while the optional holds it.
    std::optional<RegionScope> american;
    std::shared_ptr<CReportGenerator> generator;
    fw::RecordingSurface page{500, 800};
    fw::RecordingSurface thumbnail{500, 800};
};

TEST_P(ReportStart, TheRunGetsTheViewAsTheWindowsShowIt) {
    frmInfo::instance().show();
    start();
    const CReportGenerator& g = *generator;
    EXPECT_EQ(g.sReportName(), "Nichts.krpt");
    EXPECT_EQ(g.sReportPath(), mdlMain::sgDatabasePath + "Reports/");
    EXPECT_TRUE(g.bThumbnail());
    EXPECT_FALSE(g.bDisplayDialogs());
    EXPECT_EQ(g.sProjectName(), "Kunde");
    EXPECT_EQ(g.sCurrency(), "€");
    EXPECT_EQ(g.sActionLogCompleteTime, "03:00:00");
    EXPECT_EQ(g.sActionLogCompleteTax, "19%");
    EXPECT_EQ(g.sBudget, "1.000,00");
    EXPECT_EQ(g.sBudgetAvailable, "250,00");
    EXPECT_EQ(g.sBudgetAvailablePercent, "25");
    EXPECT_EQ(g.sBudgetPercent, "75");
    EXPECT_EQ(g.sActionLogCompleteAmount, "750,00");
    EXPECT_EQ(g.sActionLogCompleteTaxes, "142,50");
    EXPECT_EQ(g.sActionLogCompleteAmountWithTaxes, "892,50");
    // The statistics window, open before, ends the run closed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A deferred deletion takes effect only when its event is delivered, so without the call above
    // the window could still exist here.
    EXPECT_FALSE(frmInfo::exists());
}

TEST_P(ReportStart, ASetGivesItsNameAndTheStatisticsWindowIsNeverShown) {
    // "Kunde" is the set's only member, so the set's budget is the project's own 1.000,00.
    CProjectSets().AddNewProjectSet("Gruppe", "Kunde");
    mdlMain::sgActiveProjectSet = "Gruppe";
    start();
    EXPECT_EQ(generator->sProjectName(), "Gruppe");
    EXPECT_EQ(generator->sBudget, "1.000,00");
    // The window may exist as long as it is hidden. exists() is asked first, so instance() is
    // called only for a window that is there.
    EXPECT_FALSE(frmInfo::exists() && frmInfo::instance().isVisible());
}

// The lambda names the two runs in the test output; GoogleTest accepts only letters, digits and
// underscores there.
INSTANTIATE_TEST_SUITE_P(Regions, ReportStart, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "MonthDayYear" : "German"; });

} // namespace
