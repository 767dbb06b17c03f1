/*
 * Tests project sets, which exist only as rows of T_SysProjectGroups that pair a set name with a
 * project name. A set without projects is held by one row whose member is kEmptyMember; the first
 * project takes that row over, and removing the last one brings it back. Members are held by name
 * and not by key, so renaming a project takes one call for the project and another for its sets.
 */
#include "common/CCast.h"
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "db/LogRows.h"
#include "fw/Database.h"
#include "support/RegionScope.h"

namespace {

class ProjectSets : public LogRows {
protected:
    // Both names are converted first, since the columns hold the stored form and a plain "Büro's"
    // would not match.
    QVariant keyOf(const QString& set, const QString& member) {
        return db().scalar("SELECT TKey FROM T_SysProjectGroups WHERE sProjectGroup = ? AND "
                           "sProjectName = ?",
                           {CCast::CastToDB(set), CCast::CastToDB(member)});
    }
    // Reads with a new object each time, so nothing from an earlier read is in the list, and drops
    // the list's first element.
    QStringList members(const QString& set) {
        CProjectSets sets;
        sets.GetAvailableProjectSets(set);
        return sets.sProjectNames.mid(1);
    }
};

TEST_F(ProjectSets, PlaceholderKeepsAnEmptySetAlive) {
    CProjectSets().AddNewProjectSet("Kunden", CProjectSets::kEmptyMember);
    EXPECT_TRUE(CProjectSets().IsProjectSetAvailable("Kunden"));
    EXPECT_EQ(CProjectSets().CountProjectSetsInDB(), 1);
    EXPECT_EQ(CProjectSets().CountEntrysInLog("Kunden"), 0);
    const QVariant placeholderKey = keyOf("Kunden", CProjectSets::kEmptyMember);

    CProjectSets().AddNewProjectInSet("A", "Kunden");
    EXPECT_EQ(keyOf("Kunden", "A"), placeholderKey); // the first member takes the row over
    CProjectSets().AddNewProjectInSet("B", "Kunden");
    // The second member finds no placeholder to take over and gets a row with the next key.
    EXPECT_EQ(keyOf("Kunden", "B").toInt(), placeholderKey.toInt() + 1);
    EXPECT_EQ(members("Kunden"), (QStringList{"A", "B"}));

    CProjectSets().DeleteProjectInSet("Kunden", "A");
    CProjectSets().DeleteProjectInSet("Kunden", "B");
    EXPECT_EQ(members("Kunden"), QStringList{CProjectSets::kEmptyMember});
}

// A member's row carries the system's long time text, never the time zone of the locale.
TEST_F(ProjectSets, AMemberRowIsStampedWithTheLongTimeText) {
    // Fixes both the clock and the German formats, so the expected text does not depend on the
    // machine. A takes over the placeholder row and B gets a new one, so both ways of writing are
    // covered.
    const RegionScope region(RegionScope::german(),
                             QDateTime::fromString("2025-03-11T09:00:00", Qt::ISODate));
    CProjectSets().AddNewProjectSet("Kunden", CProjectSets::kEmptyMember);
    CProjectSets().AddNewProjectInSet("A", "Kunden");
    CProjectSets().AddNewProjectInSet("B", "Kunden");
    for (const char* member : {"A", "B"})
        EXPECT_EQ(
            column("T_SysProjectGroups", keyOf("Kunden", member).toLongLong(), "sProcessingTime"),
            "09:00:00 Uhr")
            << member;
}

TEST_F(ProjectSets, SetsWithoutRowsComeIntoBeing) {
    // Removing from a set that has no rows still leaves a placeholder, so the set exists
    // afterwards.
    CProjectSets().DeleteProjectInSet("Leer", "X");
    EXPECT_EQ(members("Leer"), QStringList{CProjectSets::kEmptyMember});
    CProjectSets().AddNewProjectInSet("Y", "Neu");
    EXPECT_EQ(members("Neu"), QStringList{"Y"});
}

TEST_F(ProjectSets, ProjectInTwoSetsIsRenamedAndCountedInBoth) {
    const double key = addProject("Büro's");
    addRow({.projectKey = key, .text = "eins"});
    addRow({.projectKey = key, .text = "zwei"});
    CProjectSets().AddNewProjectSet("Äpfel", "Büro's");
    CProjectSets().AddNewProjectSet("Birnen", "Büro's");
    EXPECT_TRUE(CProjectSets().IsProjectInProjectSet("Büro's"));
    EXPECT_EQ(CProjectSets().CountEntrysInLog("Birnen"), 2);
    // An empty name counts over all sets, and a project counts once per set: 2 bookings in 2 sets
    // make 4.
    EXPECT_EQ(CProjectSets().CountEntrysInLog(""), 4);

    CProjects().UpdateProjectName("Büro's", "Werkstatt");
    // Without this step the sets would be left to look for a project name that no longer exists.
    CProjectSets().UpdateProjectNameInSets("Büro's", "Werkstatt");
    EXPECT_FALSE(CProjectSets().IsProjectInProjectSet("Büro's"));
    EXPECT_EQ(members("Äpfel"), QStringList{"Werkstatt"});
    EXPECT_EQ(members("Birnen"), QStringList{"Werkstatt"});
    EXPECT_EQ(CProjectSets().CountEntrysInLog("Äpfel"), 2);
}

TEST_F(ProjectSets, NamesAreStoredEscapedAndSortByStoredForm) {
    CProjectSets().AddNewProjectSet("1 Zahl", "A");
    CProjectSets().AddNewProjectSet("Ärger", "A");
    CProjectSets().AddNewProjectSet("Zeit", "A");
    EXPECT_EQ(count("T_SysProjectGroups", "sProjectGroup = '#Ae#rger'"), 1);
    CProjectSets all;
    all.GetAvailableProjectSets("");
    // "Ärger" is stored as '#Ae#rger', and '#' comes before the digits, which come before the
    // letters. So it leads the list.
    EXPECT_EQ(all.sProjectSets.mid(1), (QStringList{"Ärger", "1 Zahl", "Zeit"}));
    EXPECT_EQ(wordCount("#Ae#rger"), 1);
}

TEST_F(ProjectSets, RenamingOntoAnUsedNameMergesAndMovesWords) {
    CProjectSets().AddNewProjectSet("Alt", "A");
    CProjectSets().AddNewProjectSet("Neu", "B");
    CProjectSets().UpdateProjectSetName("Alt", "Neu");
    EXPECT_EQ(CProjectSets().CountProjectSetsInDB(), 1);
    // The sets become one simply by sharing a name: A from "Alt" and B from "Neu" are now both
    // members.
    EXPECT_EQ(members("Neu").size(), 2);
    EXPECT_EQ(wordCount("Alt"), 0);
    // One use from creating "Neu" and one moved over from "Alt", whose own count drops to 0.
    EXPECT_EQ(wordCount("Neu"), 2);
}

} // namespace
