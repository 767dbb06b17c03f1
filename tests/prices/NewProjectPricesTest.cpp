/*
 * Runs the creation of a project from end to end, from the name dialog to the database. The
 * master's program, log mark, price and taxes are set up first, then the dialog's OK creates the
 * project, copies them and makes it active. The results are read back by the new project's key.
 */
#include "db/CPrefs.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "projects/ProjectsFixture.h"
#include "projects/frmNewProjName.h"
#include "projects/mdlMain_projects.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A project made in the navigator's name dialog takes the price master's programs and prices.
using NewProjectPrices = ProjectsFixture;

TEST_F(NewProjectPrices, ANewProjectTakesTheMastersSettingsAndBecomesActive) {
    useProjects({"Master", "A"});
    CProjects().SetPriceMaster("Master");
    CProjects().SetLogAll("Master", true);
    const double master = CProjects().GetProjectKey("Master");
    CPrefs().AddProgram("Editor", 80, true, master, false);
    mdlMain::SaveOption(master, "ProjectPrice", "Null", "Null", "55,5");
    mdlMain::SaveOption(master, "ProjectTaxes", "Null", "Null", "19");
    // The new project must not inherit this mark: it reads 0 there at the end.
    mdlMain::SaveOption(master, "WithMwSt", "Null", "-1", "Null");
    mdlMain::SetActiveProject("A", "");
    navigator();
    frmNewProjName& dialog = frmNewProjName::instance();
    dialog.sMode = "ProjectName";
    dialog.show();
    dialog.txtNewProjectName->setText("Neu");
    dialog.cmdEditOk->click();
    // The closed dialog is deleted through a posted event, and no event loop runs here to deliver
    // it, so exists() would still find the dialog.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(frmNewProjName::exists());
    const double key = CProjects().GetProjectKey("Neu");
    CPrefs programs;
    programs.GetAvailiblePrograms(key);
    // Only "Editor" was added to the master, yet it sits at index 1 of two entries. The size is
    // asserted before the lists are indexed.
    ASSERT_EQ(programs.sProgramName.size(), 2);
    EXPECT_EQ(programs.sProgramName[1], "Editor");
    EXPECT_EQ(programs.dPrice[1], 80);
    EXPECT_TRUE(programs.bIgnoreProgram[1]);
    EXPECT_TRUE(CProjects().GetLogAll("Neu"));
    EXPECT_EQ(mdlMain::LoadOptionDouble(key, "ProjectPrice"), 55.5);
    EXPECT_EQ(mdlMain::LoadOptionDouble(key, "ProjectTaxes"), 19);
    EXPECT_EQ(mdlMain::LoadOptionInteger(key, "WithMwSt"), 0);
    EXPECT_EQ(mdlMain::sgActiveProject, "Neu");
    EXPECT_EQ(defaultProject(), "Neu");
    EXPECT_GE(rowOf("Neu"), 0);
}

} // namespace
