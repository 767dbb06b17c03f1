/*
 * Drives the window of a project's programs and rates as a user does, by clicks, keys, menu items
 * and changes of the shown project. The outcome is checked in its list, in the stored entries and
 * options, and in the messages told. Alpha starts with three entries and Beta with none. Where a
 * test changes the active project, an option or the recording state, it does so before the window
 * opens, because the window reads them as it loads.
 */
#include "prices/ProgramsWindowFixture.h"

#include "common/MenuItems.h"
#include "db/CProjectSets.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/ListBox.h"
#include "prices/frmAddProg.h"
#include "prices/frmCopyPrice.h"
#include "prices/frmEditProg.h"
#include "prices/frmProgs.h"
#include "prices/mdlMain_prices.h"
#include "prices/mdlMain_priceswindows.h"
#include "projects/ProjectList.h"
#include "projects/frmProjSwitch.h"
#include "projects/mdlMain_navigator.h"
#include "recording/mdlMain_recording.h"
#include "support/PaintedTexts.h"
#include "support/RegionScope.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using ProgramsWindowTest = ProgramsWindowFixture;

TEST_F(ProgramsWindowTest, ListsTheActiveProjectsEntriesWithTheirRates) {
    // The mark is taken off first, so that finding it set at the end shows that opening the window
    // put it there.
    mnuProgs()->setChecked(false);
    EXPECT_EQ(window().windowTitle(), "Projekteinstellungen");
    EXPECT_EQ(window().cmbProjects->currentText(), "Alpha");
    // Rates are rounded for display only: Rechner is stored as 1234.567, as programsOf() shows in
    // the deletion test below.
    EXPECT_EQ(rows(), QStringList({"TextEdit - Brief an Müller | €12,50", "Finder | €0,00",
                                   "Rechner | €1.234,57"}));
    const fw::ListBox& list = *window().lstPrograms;
    // Finder, whose rate is 0, stands out in bold italics in both columns, while an entry with a
    // rate does not.
    EXPECT_TRUE(list.CellBold(1, 0) && list.CellItalic(1, 0) && list.CellBold(1, 1) &&
                list.CellItalic(1, 1));
    EXPECT_FALSE(list.CellBold(0, 0) || list.CellItalic(0, 1));
    EXPECT_EQ(list.topLevelItem(0)->textAlignment(1) & Qt::AlignRight, Qt::AlignRight);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_TRUE(mnuProgs()->isChecked());
}

// The list paints each rate as the main list paints an amount, with points between the
// thousands, whether the desktop's language writes numbers in the German form or with a decimal
// point (C.UTF-8).
TEST_F(ProgramsWindowTest, PaintsEachRateInTheOneFormOfEveryAmount) {
    addProgram("Alpha", "Server", 999999999.99);
    for (const auto& region : {RegionScope::german(), RegionScope::american()}) {
        SCOPED_TRACE(region.decimalPoint.toLatin1());
        RegionScope desktop(region);
        // The window opens after the region is set, so its rows are filled and painted under that
        // region.
        mdlMain::ShowProgs();
        QStringList painted;
        for (const PaintedText& text : paintedTexts(*window().lstPrograms->viewport()))
            painted << text.text;
        EXPECT_EQ(painted.join(" | ").toStdString(),
                  "TextEdit - Brief an Müller | €12,50 | Finder | €0,00 | Rechner | €1.234,57 | "
                  "Server | €999.999.999,99");
        closeAllWindows();
    }
}

TEST_F(ProgramsWindowTest, RatesAreMaskedInSilentModeUntilUnlockedAndBareWithoutCurrency) {
    struct Case {
        const char* silent;
        const char* password;
        bool unlocked;
        const char* currency;
        const char* firstRate;
    };
    // A rate is masked when Silent Mode is on (-1) and the window was not unlocked, whether a
    // password is set or not: the first two cases differ only in that. An empty currency leaves
    // the bare number.
    const Case cases[] = {
        {"-1", "Null", false, "€", "€x.xx"},   {"-1", "geheim", false, "€", "€x.xx"},
        {"-1", "geheim", true, "€", "€12,50"}, {"0", "Null", false, "€", "€12,50"},
        {"0", "Null", false, "", "12,50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.silent) + " " + c.password + (c.unlocked ? " unlocked" : ""));
        setOption("", "SilentMode", c.silent, "Null");
        mdlMain::SaveOption(0, "Password", c.password, "Null", "Null");
        mdlMain::sgCurrency = QString::fromUtf8(c.currency);
        if (c.unlocked)
            mdlMain::ShowProgsUnlocked(); // what the right password in the prompt calls
        frmProgs& shown = frmProgs::instance();
        EXPECT_EQ(shown.lstPrograms->Cell(0, 1), QString::fromUtf8(c.firstRate));
        closeAllWindows();
    }
}

TEST_F(ProgramsWindowTest, WithoutAProjectTheProjectControlsWaitUntilOneIsPicked) {
    // Cleared before window() is first called, since the window picks its project on opening; -1
    // is the combo box's index for no choice.
    mdlMain::sgActiveProject.clear();
    mdlMain::bgAutomaticTime = false;
    EXPECT_EQ(window().cmbProjects->currentIndex(), -1);
    EXPECT_TRUE(rows().isEmpty());
    for (QWidget* control : projectControls())
        EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
    window().cmbProjects->setCurrentIndex(0);
    EXPECT_EQ(rows().size(), 3);
    for (QWidget* control : projectControls())
        EXPECT_TRUE(control->isEnabled()) << control->metaObject()->className();
}

TEST_F(ProgramsWindowTest, WithRecordingOffTheListAndItsButtonsAreDisabled) {
    mdlMain::bgAutomaticTime = false;
    frmProgs& w = window();
    for (QWidget* control :
         std::initializer_list<QWidget*>{w.lstPrograms, w.cmdAddProgram, w.cmdEditProgram,
                                         w.cmdDeleteProgram, w.cmdCopyPrice, w.chkLogAll})
        EXPECT_FALSE(control->isEnabled());
    // The project's own settings do not depend on recording and stay open for editing.
    for (QWidget* control : std::initializer_list<QWidget*>{w.txtProjectTaxes, w.txtProjectPrice,
                                                            w.chkMaster, w.chkWithMwSt})
        EXPECT_TRUE(control->isEnabled());
}

TEST_F(ProgramsWindowTest, EditAndDeleteWithoutASelectedEntryOnlyTellTheUser) {
    for (QPushButton* button :
         {window().cmdEditProgram, window().cmdDeleteProgram, window().cmdCopyPrice}) {
        button->click();
        EXPECT_EQ(takeMessages(), QStringList({"Sie haben kein Programm bzw. Dokument gewählt!"}));
    }
    window().lstPrograms_DoubleClick();
    window().conCopyPrices_Action("Programm bzw. Dokument aus dem Projekt entfernen");
    EXPECT_EQ(takeMessages().size(), 2);
    EXPECT_EQ(programsOf("Alpha").size(), 3);
    EXPECT_FALSE(frmEditProg::exists());
}

TEST_F(ProgramsWindowTest, DeletingAsksNothingAndTakesEveryEntryOfThatText) {
    addProgram("Alpha", "Finder", 5);
    addProgram("Beta", "Finder", 5);
    // Alpha now has Finder twice, at 0 and at 5, and row 1 is one of them. Deletion goes by the
    // text within the shown project, so both go, four rows become two, and Beta's Finder stays.
    window().lstPrograms->setListIndex(1);
    window().cmdDeleteProgram->click();
    EXPECT_EQ(programsOf("Alpha"),
              QStringList({"TextEdit - Brief an Müller=12.5", "Rechner=1234.567"}));
    EXPECT_EQ(programsOf("Beta"), QStringList({"Finder=5"}));
    EXPECT_EQ(rows().size(), 2);
    EXPECT_TRUE(takeMessages().isEmpty());
}

TEST_F(ProgramsWindowTest, TheDeleteKeyActsOncePerPressAndReturnEditsTheEntry) {
    fw::ListBox* list = window().lstPrograms;
    list->setListIndex(0);
    // A press that deletes sets a guard, and the next press only clears it. The first Delete takes
    // TextEdit, the second is swallowed, the third takes Finder, and the first Return is swallowed
    // in its turn.
    press(list, Qt::Key_Delete);
    EXPECT_EQ(programsOf("Alpha").size(), 2);
    // Selected anew, so that a missing selection cannot be the reason why the next press deletes
    // nothing.
    list->setListIndex(0);
    press(list, Qt::Key_Delete); // clears the guard only
    EXPECT_EQ(programsOf("Alpha").size(), 2);
    press(list, Qt::Key_Delete);
    EXPECT_EQ(programsOf("Alpha"), QStringList({"Rechner=1234.567"}));
    list->setListIndex(0);
    press(list, Qt::Key_Return); // the guard of the last deletion is cleared first
    EXPECT_FALSE(frmEditProg::exists());
    press(list, Qt::Key_Return);
    ASSERT_TRUE(frmEditProg::exists());
    EXPECT_EQ(frmEditProg::instance().lblName->text(), "Rechner");
    EXPECT_EQ(frmEditProg::instance().txtEditPrice->text(), "1.234,57");
    EXPECT_TRUE(frmProgs::exists()) << "Return in the list does not press Übernehmen";
}

TEST_F(ProgramsWindowTest, TheContextMenuOffersFourItemsAndRunsThem) {
    // The items are read after the open handler has run. The action handler is given these same
    // texts, so a changed caption has to change there too.
    window().conCopyPrices_Open();
    QStringList items;
    for (QAction* action : window().conCopyPrices->actions())
        items << action->text();
    EXPECT_EQ(items,
              QStringList({"Programm bzw. Dokument hinzufügen", "Programm bzw. Dokument bearbeiten",
                           "Programm bzw. Dokument in Projekt kopieren",
                           "Programm bzw. Dokument aus dem Projekt entfernen"}));
    window().lstPrograms->setListIndex(2);
    window().conCopyPrices_Action("Programm bzw. Dokument in Projekt kopieren");
    EXPECT_TRUE(frmCopyPrice::exists());
    frmCopyPrice::instance().close();
    window().conCopyPrices_Action("Programm bzw. Dokument bearbeiten");
    EXPECT_EQ(frmEditProg::instance().lblName->text(), "Rechner");
    frmEditProg::instance().close();
    window().conCopyPrices_Action("Programm bzw. Dokument hinzufügen");
    EXPECT_TRUE(frmAddProg::exists());
}

TEST_F(ProgramsWindowTest, AnotherProjectIsShownOnlyAfterTheShownOnesSettingsWereStored) {
    // The 80 is stored by the change of project, under the project being left. If Beta were loaded
    // first, the value would be lost or end up under Beta, which the two option checks rule out.
    window().txtProjectPrice->setText("80");
    window().cmbProjects->setCurrentIndex(1); // by key or wheel as well as by mouse
    EXPECT_EQ(optionDouble("Alpha", "ProjectPrice"), 80);
    EXPECT_FALSE(optionExists("Beta", "ProjectPrice"));
    EXPECT_EQ(window().ShownProject(), "Beta");
    EXPECT_EQ(window().txtProjectPrice->text(), "0,00");
    EXPECT_TRUE(rows().isEmpty());
}

TEST_F(ProgramsWindowTest, ClosingStoresRecomputesTheVatAndClearsTheCheckMark) {
    // The three values differ, so a dgTaxes of 16 can only come from a recomputation after the
    // field was stored; one made before would give 7, and none at all 0.
    setOption("Alpha", "ProjectTaxes", "Null", "7");
    mdlMain::dgTaxes = 0;
    window().txtProjectTaxes->setText("16");
    window().close();
    EXPECT_EQ(optionDouble("Alpha", "ProjectTaxes"), 16);
    EXPECT_EQ(mdlMain::dgTaxes, 16);
    EXPECT_FALSE(mnuProgs()->isChecked());
    // exists() is asked first because instance() makes a window when there is none.
    EXPECT_FALSE(frmProgs::exists() && frmProgs::instance().isVisible());
}

TEST_F(ProgramsWindowTest, ClosingRefillsTheNavigatorWithItsExpandedSetsStillExpanded) {
    CProjectSets().AddNewProjectSet("Kunden", "Alpha");
    CProjectSets().AddNewProjectSet("Lieferanten", "Beta");
    mdlMain::SaveOption(0, "ShowProjectSwitch", "Null", "-1", "Null");
    mnuProjectSwitcher()->setChecked(true);
    mdlMain::FillProjectSwitcher();
    ProjectList& list = *frmProjSwitch::instance().lstProjects;
    ASSERT_EQ(list.Cell(0, 0), "Kunden");
    // Only Kunden is expanded, so the refilled list must show its member Alpha below it and keep
    // Beta hidden under the collapsed Lieferanten.
    list.setExpanded(0, true);
    window().close();
    ASSERT_TRUE(frmProjSwitch::exists());
    const ProjectList& after = *frmProjSwitch::instance().lstProjects;
    QStringList shown;
    for (int row = 0; row < after.ListCount(); ++row)
        shown << after.Cell(row, 0) + (after.Expanded(row) ? "+" : "");
    EXPECT_EQ(shown, QStringList({"Kunden+", "Alpha", "Lieferanten"}));
}
