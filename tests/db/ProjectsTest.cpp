/*
 * Tests how projects get their keys, how their names are stored and compared, and how the project
 * lists and the default flag behave. Names are stored in escaped form but go in and come out
 * plain. GetAvailibleProjects fills parallel lists in the object, where index 0 is an empty
 * placeholder and one index means the same project in each list.
 */
#include "common/CCast.h"
#include "db/CProjects.h"
#include "db/KeyRule.h"
#include "fw/Database.h"
#include "support/FreshDatabase.h"

namespace {

using Projects = FreshDatabase;

TEST_F(Projects, TheKeyIsTheHighestKeyPlusOne) {
    const QString table = QStringLiteral("T_SysTemplates");
    EXPECT_EQ(KeyRule::nextKey(db(), table), 1);
    db().execute(QStringLiteral("INSERT INTO T_SysTemplates (TKey) VALUES (1), (2), (7)"));
    // The gap from 3 to 6 is not filled. Once 7 is deleted the highest key is 2, so the next is 3:
    // the key of a deleted last row can be given out again.
    EXPECT_EQ(KeyRule::nextKey(db(), table), 8);
    db().execute(QStringLiteral("DELETE FROM T_SysTemplates WHERE TKey = 7"));
    EXPECT_EQ(KeyRule::nextKey(db(), table), 3);
}

TEST_F(Projects, NamesAreStoredEscapedAndComparedExactly) {
    const QString name = QStringLiteral("Müller's Büro");
    // Added in this order they get the keys 1 to 4, so "Kunde " with its trailing blank is a
    // project of its own with key 4.
    for (const QString& n :
         {name, QStringLiteral("kunde"), QStringLiteral("Kunde"), QStringLiteral("Kunde ")})
        EXPECT_TRUE(CProjects().AddNewProject(n));
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT sProject FROM T_SysProjects WHERE TKey = 1")).toString(),
        CCast::CastToDB(name));
    CProjects projects;
    EXPECT_TRUE(projects.IsProjectAvailable(name));
    EXPECT_FALSE(projects.IsProjectAvailable(QStringLiteral("KUNDE")));
    EXPECT_EQ(projects.GetProjectKey(QStringLiteral("Kunde ")), 4);
    // 0 is the answer for "no such project", which works because keys start at 1.
    EXPECT_EQ(projects.GetProjectKey(QString()), 0);
    projects.GetAvailibleProjects();
    // Stored names sort byte by byte: capitals first.
    EXPECT_EQ(projects.sProjects,
              (QList<QString>{QString(), QStringLiteral("Kunde"), QStringLiteral("Kunde "), name,
                              QStringLiteral("kunde")}));
}

TEST_F(Projects, ANewProjectHasNoBudgetAndNoFlags) {
    CProjects().AddNewProject(QStringLiteral("Neu"));
    CProjects projects;
    projects.GetAvailibleProjects();
    // Stops the test here if the project is not listed, since reading index 1 below would run past
    // the end.
    ASSERT_EQ(projects.sProjects.size(), 2);
    EXPECT_EQ(projects.dBudgets[1], 0);
    EXPECT_FALSE(projects.bAlertOnBudgets[1]);
    EXPECT_FALSE(projects.bPriceMaster[1]);
    EXPECT_FALSE(projects.bLogAll[1]);
    EXPECT_FALSE(projects.IsProjectDefault(QStringLiteral("Neu")));
}

TEST_F(Projects, ListsAppendBehindThePlaceholder) {
    CProjects empty;
    empty.GetAvailibleProjects();
    EXPECT_EQ(empty.sProjects, QList<QString>{QString()});
    for (const char* name : {"A", "B", "C"})
        CProjects().AddNewProject(QLatin1String(name));
    CProjects projects;
    projects.GetAvailibleProjects();
    projects.GetAvailibleProjects();
    // Three projects read twice make six entries behind a single placeholder; bLogAll must grow in
    // step or the indexes would no longer match.
    EXPECT_EQ(projects.sProjects.size() - 1, 6);
    EXPECT_EQ(projects.bLogAll.size() - 1, 6);
}

TEST_F(Projects, OneProjectIsTheDefault) {
    for (const char* name : {"A", "B"})
        CProjects().AddNewProject(QLatin1String(name));
    CProjects().SetDefaultProject(QStringLiteral("A"));
    CProjects().SetDefaultProject(QStringLiteral("B"));
    EXPECT_FALSE(CProjects().IsProjectDefault(QStringLiteral("A")));
    EXPECT_TRUE(CProjects().IsProjectDefault(QStringLiteral("B")));
    // An unknown name clears the flag of B without setting another, so it is possible to have no
    // default project.
    CProjects().SetDefaultProject(QStringLiteral("Unbekannt"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_SysProjects WHERE bDefault = 1"))
                  .toInt(),
              0);
    EXPECT_FALSE(CProjects().IsProjectDefault(QStringLiteral("Unbekannt")));
}

} // namespace
