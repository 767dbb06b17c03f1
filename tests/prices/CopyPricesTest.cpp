/*
 * Covers the two ways prices get from one project to another: a single entry through the copy
 * window, and the whole setup of the price master through CopyPricesFromMaster. The single copy
 * starts at a selected row of the settings window, goes through the project box and ends in the
 * target's program rows. What is copied differs from what is stored in the source in rounding and
 * in the ignore flag, so the tests compare both sides.
 */
#include "prices/PricesFixture.h"

#include "db/CProjects.h"
#include "fw/ListBox.h"
#include "prices/frmCopyPrice.h"
#include "prices/frmProgs.h"
#include "prices/mdlMain_prices.h"

#include <QComboBox>
#include <QPushButton>

class CopyPricesTest : public PricesFixture {
protected:
    // Active and default project are both "Alpha", so the preselection is settled until a test
    // moves one of them.
    void SetUp() override {
        PricesFixture::SetUp();
        useProjects({"Alpha", "Beta", "Gamma"});
        mdlMain::sgActiveProject = "Alpha";
        CProjects().SetDefaultProject("Alpha");
    }
    // The copy window for the settings window's entry in that row.
    frmCopyPrice& copyRow(int row) {
        frmProgs& settings = frmProgs::instance();
        // The row must be selected before the click, as the copy window takes its entry from the
        // selection.
        settings.lstPrograms->setListIndex(row);
        settings.cmdCopyPrice->click();
        return frmCopyPrice::instance();
    }
    QStringList popup(const QComboBox& box) {
        QStringList items;
        for (int i = 0; i < box.count(); ++i)
            items << box.itemText(i);
        return items;
    }
};

TEST_F(CopyPricesTest, TheEntryIsCopiedWithTheRateAsShownAndWithoutItsIgnoreFlag) {
    // The rate has four decimals, the flag is set and the name holds quotes and umlauts. The copy
    // must read 12.35 without "!", while the source keeps 12.3456 and its mark.
    addProgram("Alpha", "Rechnung Nr. 7 für Bäckerei 'Größe'", 12.3456, true);
    frmCopyPrice& window = copyRow(0);
    EXPECT_EQ(popup(*window.cmbProjects), QStringList({"Alpha", "Beta", "Gamma"}));
    EXPECT_EQ(window.cmbProjects->currentText(), "Alpha");
    window.cmbProjects->setCurrentText("Gamma");
    window.cmdAdd->click();
    EXPECT_EQ(programsOf("Gamma"), QStringList({"Rechnung Nr. 7 für Bäckerei 'Größe'=12.35"}));
    EXPECT_EQ(programsOf("Alpha"), QStringList({"Rechnung Nr. 7 für Bäckerei 'Größe'=12.3456!"}));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(CopyPricesTest, WhileTheRatesAreMaskedTheStoredRateIsCopiedNeverTheMask) {
    setOption("", "SilentMode", "-1", "Null");
    // The list shows only a mask now, so the rate has to come from the stored value. It is still
    // rounded to two decimals: 40.006 becomes 40.01.
    addProgram("Alpha", "Mail", 40.006);
    frmCopyPrice& window = copyRow(0);
    window.cmbProjects->setCurrentText("Beta");
    window.cmdAdd->click();
    EXPECT_EQ(programsOf("Beta"), QStringList({"Mail=40.01"}));
}

TEST_F(CopyPricesTest, CopyingIntoAProjectThatListsTheEntryWritesNothing) {
    addProgram("Alpha", "Mail", 40);
    addProgram("Beta", "Mail", 10);
    // "Alpha" is the source itself and "Beta" lists the name at another rate; both count as
    // already present. The question gets its default answer, which leaves 40 and 10 as they were.
    for (const char* target : {"Alpha", "Beta"}) {
        frmCopyPrice& window = copyRow(0);
        window.cmbProjects->setCurrentText(target);
        window.cmdAdd->click();
        EXPECT_EQ(takeMessages(),
                  QStringList({"Dieses Programm bzw. Dokument ist bereits vorhanden! Wollen Sie "
                               "das vorhandene anpassen?"}));
        EXPECT_FALSE(window.isVisible());
        // Each round starts from freshly opened windows, with no choice left over from the
        // previous target.
        closeAllWindows();
    }
    EXPECT_EQ(programsOf("Alpha"), QStringList({"Mail=40"}));
    EXPECT_EQ(programsOf("Beta"), QStringList({"Mail=10"}));
}

TEST_F(CopyPricesTest, EveryActivationPreselectsTheLaterOfActiveAndDefaultProject) {
    addProgram("Alpha", "Mail", 40);
    frmCopyPrice& window = copyRow(0);
    // A choice made by hand does not outlast an activation: "Beta" gives way to the preselection.
    window.cmbProjects->setCurrentText("Beta");
    window.Event_Activate();
    EXPECT_EQ(window.cmbProjects->currentText(), "Alpha");
    // The active project is still "Alpha"; moving the default alone is enough to change the
    // preselection.
    CProjects().SetDefaultProject("Gamma");
    window.Event_Activate();
    EXPECT_EQ(window.cmbProjects->currentText(), "Gamma");
    // A set active: the default project.
    mdlMain::sgActiveProject.clear();
    CProjects().SetDefaultProject("Beta");
    window.Event_Activate();
    EXPECT_EQ(window.cmbProjects->currentText(), "Beta");
    // Neither: nothing preselected, and "Hinzufügen" waits for a choice.
    CProjects().SetDefaultProject("");
    window.Event_Activate();
    // An index of -1 means the box has no current item, so the click below has no target and must
    // keep the window open.
    EXPECT_EQ(window.cmbProjects->currentIndex(), -1);
    window.cmdAdd->click();
    EXPECT_EQ(takeMessages(),
              QStringList({"Sie haben kein Projekt ausgewählt! Wählen Sie ein Projekt!"}));
    EXPECT_TRUE(window.isVisible());
}

TEST_F(CopyPricesTest, ANewProjectTakesTheMastersSetupButNotItsVatIncludedMark) {
    addProgram("Alpha", "A", 40, true);
    addProgram("Alpha", "B", 60);
    CProjects().SetLogAll("Alpha", true);
    // The price is given with a decimal comma and three decimals; the new project must get it
    // rounded, 45.68.
    setOption("Alpha", "ProjectPrice", "Null", "45,678");
    setOption("Alpha", "WithMwSt", "-1", "Null");
    // The master must be set and the new project must exist before the copy, which is told only
    // the target's name.
    CProjects().SetPriceMaster("Alpha");
    useProjects({"Neu"});
    mdlMain::CopyPricesFromMaster("Neu");
    EXPECT_EQ(programsOf("Neu"), QStringList({"A=40!", "B=60"}));
    EXPECT_TRUE(CProjects().GetLogAll("Neu"));
    EXPECT_EQ(optionDouble("Neu", "ProjectPrice"), 45.68);
    // The master has no ProjectTaxes of its own here, yet the new project gets a row. Its
    // existence is checked apart from its value, so a stored 0 is told from no row at all.
    EXPECT_TRUE(optionExists("Neu", "ProjectTaxes"));
    EXPECT_EQ(optionDouble("Neu", "ProjectTaxes"), 0);
    EXPECT_FALSE(optionExists("Neu", "WithMwSt"));
}

TEST_F(CopyPricesTest, WithoutAMasterANewProjectGetsNothing) {
    // "Alpha" is active, default and has an entry, but none of this makes it the master.
    addProgram("Alpha", "A", 40);
    useProjects({"Neu"});
    mdlMain::CopyPricesFromMaster("Neu");
    EXPECT_TRUE(programsOf("Neu").isEmpty());
    EXPECT_FALSE(CProjects().GetLogAll("Neu"));
    EXPECT_FALSE(optionExists("Neu", "ProjectPrice") || optionExists("Neu", "ProjectTaxes"));
}
