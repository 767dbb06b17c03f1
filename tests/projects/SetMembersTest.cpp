/*
 * Tests the window that edits the members of a project set, together with the navigator from which
 * projects are dragged. openFor() selects a set and runs the command that opens the window; drop()
 * then plays a drag by calling the two handlers directly, without a mouse. Results are compared
 * between the window's list, through members(), and the table, through storedMembers().
 */
#include "projects/ProjectsFixture.h"

#include "common/MenuItems.h"
#include "fw/Database.h"
#include "projects/DragTypes.h"
#include "projects/ProjectList.h"
#include "projects/frmEditProjectSet.h"
#include "projects/frmProjSwitch.h"
#include "projects/mdlMain_navigator.h"
#include "projects/mdlMain_projects.h"
#include "projects/mdlMain_projectsets.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QScreen>

namespace {

class SetMembersTest : public ProjectsFixture {
protected:
    // The row is selected first because the command takes the set to edit from the navigator's
    // selection.
    frmEditProjectSet& openFor(const QString& set) {
        ProjectList& list = navigator();
        list.setListIndex(rowOf(set));
        mdlMain::ShowEditProjectSet();
        return frmEditProjectSet::instance();
    }
    // Drags the navigator's row of that name onto the members list.
    void drop(const QString& name, const QObject* source) {
        ProjectList& list = *frmProjSwitch::instance().lstProjects;
        list.setListIndex(rowOf(name));
        QMimeData data;
        frmProjSwitch::instance().lstProjects_DragRow(rowOf(name), data);
        frmEditProjectSet::instance().lstAddToProjectSet_DropObject(data, source);
    }
    QStringList members() {
        const ProjectList& list = *frmEditProjectSet::instance().lstAddToProjectSet;
        QStringList names;
        for (int row = 0; row < list.ListCount(); ++row)
            names << list.Cell(row, 0);
        return names;
    }
    // Reads the raw rows, so the placeholder of an empty set appears here while members() does not
    // show it.
    QStringList storedMembers(const QString& set) {
        fw::RecordSet rs = db().select("SELECT sProjectName FROM T_SysProjectGroups WHERE "
                                       "sProjectGroup = ? ORDER BY TKey",
                                       {set});
        QStringList names;
        for (; !rs.eof(); rs.moveNext())
            names << rs.text("sProjectName");
        return names;
    }
};

// The dropped project replaces the placeholder KV-Empty-KV instead of being stored next to it, so
// the table holds just one row afterwards.
TEST_F(SetMembersTest, AnEmptySetOpensEmptyAndADroppedProjectTakesThePlaceholdersRow) {
    useProjects({"A", "B"}, {{"Leer", "KV-Empty-KV"}});
    frmEditProjectSet& window = openFor("Leer");
    EXPECT_EQ(window.windowTitle(), "Projektgruppe: Leer");
    EXPECT_TRUE(mdlMain::bgNoFillLog);
    EXPECT_EQ(members(), QStringList());
    drop("A", frmProjSwitch::instance().lstProjects);
    EXPECT_EQ(members(), QStringList({"A"}));
    EXPECT_EQ(storedMembers("Leer"), QStringList({"A"}));
}

TEST_F(SetMembersTest, DuplicatesSetsAndForeignDropsAreRefused) {
    useProjects({"A", "B"}, {{"S", "A"}, {"T", "B"}});
    openFor("S");
    ProjectList* navigatorList = frmProjSwitch::instance().lstProjects;
    // A belongs to S and can only be dragged from a visible row, so S has to be expanded.
    navigatorList->setExpanded(rowOf("S"), true);
    drop("A", navigatorList);
    EXPECT_TRUE(answers->allText().contains("Das Projekt ist bereits in dieser Projektgruppe "
                                            "vorhanden! Bitte wählen Sie ein anderes Projekt!"));
    const int messages = answers->count();
    drop("T", navigatorList); // a set never joins a set
    // B is not a member of S, so this drop cannot be refused as a duplicate. Its source is not the
    // navigator's list, and it is refused without a message.
    QMimeData foreign;
    foreign.setData(DragTypes::kSwit, "B");
    frmEditProjectSet::instance().lstAddToProjectSet_DropObject(foreign, nullptr);
    EXPECT_EQ(answers->count(), messages);
    EXPECT_EQ(members(), QStringList({"A"}));
    EXPECT_EQ(storedMembers("S"), QStringList({"A"}));
}

// Removing the last member writes the placeholder back, so the set keeps a row in the table. A
// then belongs to no set and gets a row of its own once the navigator is refilled on closing.
TEST_F(SetMembersTest, RemovingTheLastMemberKeepsTheSetAndTheNavigatorShowsItAfterClosing) {
    useProjects({"A", "B"}, {{"S", "A"}});
    frmEditProjectSet& window = openFor("S");
    window.conRemoveProject_Action("Projekt entfernen"); // nothing selected
    EXPECT_TRUE(answers->allText().contains("Sie haben kein Projekt ausgewählt"));
    EXPECT_EQ(members(), QStringList({"A"}));
    window.lstAddToProjectSet->setListIndex(0);
    window.conRemoveProject_Open();
    ASSERT_EQ(window.conRemoveProject->actions().size(), 1);
    window.conRemoveProject_Action(window.conRemoveProject->actions().first()->text());
    EXPECT_EQ(members(), QStringList());
    EXPECT_EQ(storedMembers("S"), QStringList({"KV-Empty-KV"}));
    EXPECT_EQ(rows(), QStringList({"B", "S"})); // not refilled while open
    window.close();
    EXPECT_FALSE(mdlMain::bgNoFillLog);
    EXPECT_EQ(rows(), QStringList({"A", "B", "S"}));
}

// With the window of the active set S open, the command closes it and does not switch to T,
// although T is selected.
TEST_F(SetMembersTest, TheCommandClosesTheWindowOfTheActiveSet) {
    useProjects({"A"}, {{"S", "A"}, {"T", "KV-Empty-KV"}});
    mdlMain::SetActiveProject("", "S");
    openFor("S");
    frmProjSwitch::instance().lstProjects->setListIndex(rowOf("T"));
    mdlMain::ShowEditProjectSet();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmEditProjectSet::exists());
}

// The window normally stands 310 left of the navigator's left edge and 50 below its top: 100 and
// 40 give -210 and 90. If that left edge would exceed the screen width, it goes 200 to the right
// instead: width + 311 gives width + 511, while width + 310 still gives width. If the top would
// reach the screen height, it becomes height - 100, so height - 51 gives height - 1, but height -
// 50 gives height - 100.
TEST_F(SetMembersTest, TheWindowStandsBesideTheNavigator) {
    useProjects({"A"}, {{"S", "A"}});
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct Case {
        int navigatorLeft, navigatorTop, left, top;
    };
    const QList<Case> cases = {
        {100, 40, -210, 90},
        {screen.width() + 310, 40, screen.width(), 90},
        {screen.width() + 311, 40, screen.width() + 511, 90},
        {100, screen.height() - 51, -210, screen.height() - 1},
        {100, screen.height() - 50, -210, screen.height() - 100},
    };
    navigator();
    for (const Case& c : cases) {
        frmProjSwitch::instance().setGeometry(c.navigatorLeft, c.navigatorTop, 185, 300);
        frmEditProjectSet& window = openFor("S");
        EXPECT_EQ(window.geometry().topLeft(), QPoint(c.left, c.top)) << c.navigatorLeft;
        // Each round needs a newly opened window, placed after the navigator has moved.
        window.close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
