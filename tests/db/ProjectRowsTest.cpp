/*
 * Tests changes to project rows made by project name, and what they do to bookings, prices and
 * sets. The LogRows helpers write the starting rows straight into the tables. Most steps use a
 * temporary CProjects, so a check sees what the database holds and not what an object remembers.
 */
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "db/LogRows.h"
#include "fw/Database.h"

namespace {

using ProjectRows = LogRows;

TEST_F(ProjectRows, FlagsHoldOnOneProjectAtMost) {
    addProject("A");
    addProject("B");
    EXPECT_EQ(CProjects().GetDefaultProject(), "");
    EXPECT_EQ(CProjects().GetPriceMaster(), "");

    CProjects().SetPriceMaster("A");
    CProjects().SetPriceMaster("B");
    EXPECT_EQ(CProjects().GetPriceMaster(), "B");
    EXPECT_EQ(count("T_SysProjects", "bPriceMaster = 1"), 1);
    // A name that matches no project takes the flag from B and gives it to none.
    CProjects().SetPriceMaster("Nothing/Nil/Nichts");
    EXPECT_EQ(CProjects().GetPriceMaster(), "");

    CProjects().SetLogAll("A", true);
    EXPECT_TRUE(CProjects().GetLogAll("A"));
    EXPECT_FALSE(CProjects().GetLogAll("B"));
    EXPECT_FALSE(CProjects().GetLogAll("Unbekannt"));
    EXPECT_EQ(CProjects().CountProjectsInDB(), 2);
}

TEST_F(ProjectRows, BudgetIsStoredAsNumberWithFlag) {
    const double key = addProject("A");
    CProjects().UpdateBudget("A", 12.5, true);
    // typeof is needed because a text '12.5' would look the same once joined.
    EXPECT_EQ(db().scalar("SELECT typeof(dBudget) || ' ' || dBudget || ' ' || bAlertOnBudget "
                          "FROM T_SysProjects WHERE TKey = ?",
                          {key}),
              "real 12.5 1");
}

TEST_F(ProjectRows, EscapedNamesAreRenamedAndDeleted) {
    // Covers an apostrophe, a backslash, a dash and two names that differ only in the case of an
    // umlaut. Key 0 means that no such project exists.
    for (const QString name : {"Müller's", "Straße\\Weg", "A – B", "Äpfel", "äpfel"}) {
        const double key = addProject(name);
        const QString renamed = name + " neu";
        CProjects().UpdateProjectName(name, renamed);
        EXPECT_EQ(CProjects().GetProjectKey(renamed), key) << name.toStdString();
        CProjects().DeleteProject(renamed);
        EXPECT_EQ(CProjects().GetProjectKey(renamed), 0) << name.toStdString();
    }
}

TEST_F(ProjectRows, DeleteProjectTakesBookingsAndMembershipsOnly) {
    const double key = addProject("Einzeln");
    const double other = addProject("Andere");
    addRow({.projectKey = key, .text = "weg"});
    addRow({.projectKey = other, .text = "bleibt"});
    addPrice(key, "Finder", 60);
    CProjectSets().AddNewProjectSet("Gruppe", "Einzeln");

    CProjects().DeleteProject("Einzeln");
    EXPECT_EQ(count("T_SysActionLog"), 1);
    // The price row outlives its project.
    EXPECT_EQ(count("T_SysPrograms"), 1);
    CProjectSets sets;
    sets.GetAvailableProjectSets("Gruppe");
    // The set loses its last member but stays, held by the placeholder row; mid(1) skips the empty
    // first element.
    EXPECT_EQ(sets.sProjectNames.mid(1), QStringList{CProjectSets::kEmptyMember});
}

} // namespace
