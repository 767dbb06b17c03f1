/*
 * Checks what choosing a project or project set changes: the active names in mdlMain, the window
 * titles, the stored default project, the navigator's fonts, the budget alerts and the windows
 * that show the target's data. A test seeds names with useProjects, then activates one through
 * SetActiveProject or a real mouse click in the navigator, and reads the result from the globals
 * and widgets. The active project and the active set exclude each other, so choosing one empties
 * the other. The later tests take the same path through to booked costs, budget messages and the
 * totals of a set.
 */
#include "projects/ProjectsFixture.h"

#include "calc/frmAddCost.h"
#include "calc/mdlMain_calcwindows.h"
#include "common/CCast.h"
#include "common/MenuItems.h"
#include "common/mdlMain_menus.h"
#include "common/mdlMain_start.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "mainwindow/frmMainMenu.h"
#include "projects/NavigatorRows.h"
#include "projects/ProjectList.h"
#include "projects/frmEditProjectSet.h"
#include "projects/frmInfo.h"
#include "projects/frmProjSwitch.h"
#include "projects/mdlMain_projects.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recordingstate.h"
#include "support/ContextMenuClick.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMimeData>
#include <QTest>

namespace {

class ActiveProjectTest : public ProjectsFixture {
protected:
    // The base comes first, so the process name is empty when the test body starts, whatever the
    // base left in it.
    void SetUp() override {
        ProjectsFixture::SetUp();
        mdlMain::sgActualFrontProcessName.clear();
    }
    static QString mainTitle() { return frmMainMenu::instance().windowTitle(); }
    static QString controlLabel() { return frmControlWindow::instance().lblProjectName->text(); }
};

// "A" is activated first and so becomes the default. Choosing the set "S" then changes titles and
// active names, while the stored default and the bold row stay with "A": a set can be active but
// does not become the default.
TEST_F(ActiveProjectTest, ASetBecomesActiveWithoutTouchingDefaultOrEmphasis) {
    useProjects({"A", "B"}, {{"S", "B"}});
    mdlMain::SetActiveProject("A", "");
    ProjectList& list = navigator();
    // Raised by hand, so the last check can tell a reset by SetActiveProject from a flag that was
    // false all along.
    mdlMain::bgAlertOnBudget = true;
    mdlMain::SetActiveProject("", "S");
    EXPECT_TRUE(mdlMain::IsSelectedProjectASet());
    EXPECT_EQ(mdlMain::sgActiveProject, "");
    EXPECT_EQ(mainTitle(), "S");
    EXPECT_EQ(controlLabel(), "S");
    EXPECT_EQ(defaultProject(), "A");
    EXPECT_TRUE(list.CellBold(rowOf("A"), 0));
    EXPECT_FALSE(mdlMain::bgAlertOnBudget); // the set's own alerts may come
}

// The navigator is open before either activation here, so the fonts must be updated in rows
// already shown: bold moves to "B", which also turns italic, and leaves "A".
TEST_F(ActiveProjectTest, AProjectAfterASetBecomesDefaultAndBoldInTheShownNavigator) {
    useProjects({"A", "B", "C"}, {{"S", "C"}});
    ProjectList& list = navigator();
    mdlMain::SetActiveProject("", "S");
    mdlMain::bgAlertOnBudget = true;
    mdlMain::SetActiveProject("B", "");
    EXPECT_FALSE(mdlMain::IsSelectedProjectASet());
    EXPECT_EQ(mdlMain::sgActiveProjectSet, "");
    EXPECT_EQ(defaultProject(), "B");
    EXPECT_EQ(mainTitle(), "B");
    EXPECT_TRUE(list.CellBold(rowOf("B"), 0));
    EXPECT_TRUE(list.CellItalic(rowOf("B"), 0));
    EXPECT_FALSE(list.CellBold(rowOf("A"), 0));
    EXPECT_FALSE(mdlMain::bgAlertOnBudget); // cleared after the start, so the alert comes again
}

// With no target the titles fall back to the program's own name. The stored default remains "A",
// so clearing the target does not lose it.
TEST_F(ActiveProjectTest, BothNamesEmptyLeaveNoTargetAndTheDefaultAlone) {
    useProjects({"A"});
    mdlMain::SetActiveProject("A", "");
    mdlMain::SetActiveProject("", "");
    EXPECT_EQ(mdlMain::sgActiveProject, "");
    EXPECT_FALSE(mdlMain::IsSelectedProjectASet());
    EXPECT_EQ(mainTitle(), "KV-Horatally");
    EXPECT_EQ(controlLabel(), "KV-Horatally");
    EXPECT_EQ(defaultProject(), "A");
}

// The set takes precedence and the project name is dropped, although "A" exists. Otherwise both
// globals would be filled and IsSelectedProjectASet could not tell which one counts.
TEST_F(ActiveProjectTest, BothNamesGivenTheSetWins) {
    useProjects({"A"}, {{"S", "A"}});
    mdlMain::SetActiveProject("A", "S");
    EXPECT_EQ(mdlMain::sgActiveProject, "");
    EXPECT_EQ(mdlMain::sgActiveProjectSet, "S");
}

// bgFirstStart turns the result round: both alert flags come out true, where an activation after
// the start clears bgAlertOnBudget.
TEST_F(ActiveProjectTest, DuringTheStartBothAlertsAreSetForTheFirstProject) {
    useProjects({"A"});
    mdlMain::bgFirstStart = true;
    mdlMain::SetActiveProject("A", "");
    EXPECT_TRUE(mdlMain::bgAlertOnBudget);
    EXPECT_TRUE(mdlMain::bgAlertBeforeBudgetEnds);
    // The flag is global and stays set beyond this call, so it is put back by hand.
    mdlMain::bgFirstStart = false;
}

// The unchecked menu entry stands for a hidden navigator. Activating "B" must not create the
// window just to update its fonts, hence the check on exists() and not on visibility.
TEST_F(ActiveProjectTest, AHiddenNavigatorIsNotTouched) {
    useProjects({"A", "B"});
    mnuProjectSwitcher()->setChecked(false);
    mdlMain::SetActiveProject("B", "");
    EXPECT_FALSE(frmProjSwitch::exists());
}

TEST_F(ActiveProjectTest, AnOpenStatisticsWindowIsReopenedForTheNewTarget) {
    useProjects({"A", "B"});
    mdlMain::SetActiveProject("A", "");
    mdlMain::SetMenuCheck("frmInfo", true);
    // Kept for comparing addresses alone. The window behind it may be gone after the next
    // activation, so it must not be dereferenced there.
    frmInfo* first = &frmInfo::instance();
    mdlMain::SetActiveProject("B", "");
    // Deferred deletes wait for an event loop, which a test body does not run. Delivering them
    // here removes a closed window for good, so the checks below see the state a user would have.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(frmInfo::exists());
    EXPECT_NE(&frmInfo::instance(), first);
    EXPECT_TRUE(frmInfo::instance().lblRecordsInProjects->text().startsWith(
        "Buchungen im aktuellem Projekt: "));
    EXPECT_TRUE(mnuWindows()->findChild<QAction*>("mnuInfo")->isChecked());

    // The counterpart: once the user has closed the window, the next activation must leave it
    // closed.
    frmInfo::instance().close();
    mdlMain::SetActiveProject("A", "");
    EXPECT_FALSE(frmInfo::exists());
}

// The flag passed to FillProjectsCombo chooses the preselection. With true the stored last target
// goes first and the active project is the fallback; with false the active project counts. With
// "B" active and "C" stored, true gives "C" and false gives "B".
TEST_F(ActiveProjectTest, TheProjectsPopupPreselectsTheActiveOrTheLastTarget) {
    useProjects({"A", "B", "C"});
    mdlMain::SetActiveProject("B", "");
    mdlMain::SaveOption(0, "MoveCopyLastProject", "Null", "Null", "Null"); // none stored
    QComboBox popup;
    mdlMain::FillProjectsCombo(popup, true);
    EXPECT_EQ(popup.count(), 3);
    EXPECT_EQ(popup.currentText(), "B");
    mdlMain::SaveOption(0, "MoveCopyLastProject", "C", "Null", "Null");
    mdlMain::FillProjectsCombo(popup, true);
    EXPECT_EQ(popup.currentText(), "C");
    mdlMain::FillProjectsCombo(popup, false);
    EXPECT_EQ(popup.currentText(), "B");
    // A stored name that is no longer in the list selects nothing. The fallback to "B" applies to
    // a missing entry, not to one that cannot be found.
    mdlMain::SaveOption(0, "MoveCopyLastProject", "Gone", "Null", "Null");
    mdlMain::FillProjectsCombo(popup, true);
    EXPECT_EQ(popup.currentIndex(), -1);
    // With a set active there is no active project to preselect, and the popup lists projects, so
    // the index is -1.
    mdlMain::SetActiveProject("", "S");
    mdlMain::FillProjectsCombo(popup, false);
    EXPECT_EQ(popup.currentIndex(), -1);
}

// An empty name and the key 0 have to be answered from the argument alone, with 0 and an empty
// text.
TEST_F(ActiveProjectTest, LookupsOfNothingAskNoQuestion) {
    mdlMain::gActiveProjectsDB->close(); // a query would fail now
    EXPECT_EQ(mdlMain::GetProjectKey(""), 0);
    EXPECT_EQ(mdlMain::GetProjectName(0), "");
}

// The two lookups are not inverses. GetProjectKey goes from a name to the project's key, but
// GetProjectName takes the key of a booking and follows its dProjectKey: booking 77 belongs to
// "B", so 77 gives "B". An unknown name gives 0, an unknown booking an empty text.
TEST_F(ActiveProjectTest, LookupsByNameAndBookingKey) {
    useProjects({"A", "B"});
    const double b = mdlMain::GetProjectKey("B");
    EXPECT_GT(b, 0);
    EXPECT_EQ(mdlMain::GetProjectKey("nobody"), 0);
    db().execute("INSERT INTO T_SysActionLog (TKey, dProjectKey, sProgram) VALUES (77, ?, 'x')",
                 {b});
    EXPECT_EQ(mdlMain::GetProjectName(77), "B");
    EXPECT_EQ(mdlMain::GetProjectName(78), "");
    EXPECT_FALSE(mdlMain::IsProjectInProjectSet("B"));
}

// Every project and set of the sample, chosen with a click in the navigator, lists bookings
// whenever the database holds some for it: each name is found by the form it is stored in.
TEST_F(ActiveProjectTest, EverySampleEntryListsItsBookingsWhenChosen) {
    // The bookings of each project by its name as the navigator shows it, read without any
    // lookup by name.
    QMap<QString, int> bookings;
    // The LEFT JOIN keeps projects without bookings, and COUNT(l.TKey) skips the NULL of such a
    // row, so they come out as 0. COUNT(*) would report 1 for them.
    fw::RecordSet rs = db().select("SELECT p.sProject, COUNT(l.TKey) AS n FROM T_SysProjects p "
                                   "LEFT JOIN T_SysActionLog l ON l.dProjectKey = p.TKey "
                                   "GROUP BY p.TKey");
    for (; !rs.eof(); rs.moveNext())
        bookings[CCast::CastFromDB(rs.text("sProject"))] = rs.field("n").toInt();
    // A set's count is the sum over its members. A set met for the first time starts at 0, and a
    // member name that matches no project adds 0.
    QMap<QString, int> ofSet;
    fw::RecordSet members =
        db().select("SELECT sProjectGroup, sProjectName FROM T_SysProjectGroups");
    for (; !members.eof(); members.moveNext())
        ofSet[CCast::CastFromDB(members.text("sProjectGroup"))] +=
            bookings.value(CCast::CastFromDB(members.text("sProjectName")));
    ProjectList& list = navigator();
    // The names are copied before the first click, and rowOf looks the row up again in each round,
    // so the loop does not depend on row numbers that a click may shift.
    QStringList names;
    for (int row = 0; row < list.ListCount(); ++row)
        names << list.Cell(row, 0);
    // Guards against a nearly empty sample, with which the loop below would pass without testing
    // much.
    ASSERT_GT(names.size(), 5);
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const int row = rowOf(name);
        ASSERT_GE(row, 0);
        const bool isSet = list.Cell(row, 1) == NavigatorRows::kSet;
        const int stored = isSet ? ofSet.value(name) : bookings.value(name);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {},
                          list.visualItemRect(list.topLevelItem(row)).center());
        EXPECT_EQ(isSet ? mdlMain::sgActiveProjectSet : mdlMain::sgActiveProject, name);
        const int shown = frmMainMenu::instance().lstPrograms->ListCount();
        // The main list may show fewer rows than the log holds, so the numbers are not compared
        // for equality: some rows must show exactly when some are stored, and not more than that.
        EXPECT_EQ(shown > 0, stored > 0) << shown << " of " << stored;
        EXPECT_LE(shown, stored);
    }
}

// Costs are booked in the member "Glied A" (budget 60,00, alert on) and the set "Budgetgruppe"
// (110,00 with "Glied B") is clicked after each: its messages come at 90 % and 100 % of the set's
// budget, although "Glied A" has passed its own and said so.
TEST_F(ActiveProjectTest, ASetsBudgetMessagesComeWhenItIsClickedAfterAMemberAlerted) {
    useProjects({"Glied A", "Glied B"}, {{"Budgetgruppe", "Glied A"}, {"Budgetgruppe", "Glied B"}});
    CProjects().UpdateBudget("Glied A", 60, true);
    CProjects().UpdateBudget("Glied B", 50, false);
    mdlMain::sgCurrency = "€";
    frmMainMenu::instance();
    ProjectList& list = navigator();
    // The members show under their set, opened by its triangle.
    const auto click = [&list, this](const QString& name) {
        if (rowOf(name) < 0)
            list.setExpanded(rowOf("Budgetgruppe"), true);
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, pointOf(list, rowOf(name)));
    };
    const QString warning = "Achtung: Das Budget für dieses Projekt wird bald überschritten sein!";
    const QString reached = "Das Budget wurde bei dieser Projektgruppe erreicht!";
    struct Step {
        const char* amount;
        const char* percent;
        QString message;
    };
    // The amounts add up in "Glied A" and are measured against the set's 110,00: 50,00 gives 45 %,
    // 98,99 gives 89, 99,00 gives 90, 109,99 gives 99 and 110,00 gives 100. Percentages are cut
    // off, not rounded, or 98,99 (89.99 %) would already warn.
    const Step steps[] = {{"50,00", "45", ""},
                          {"48,99", "89", ""},
                          {"0,01", "90", warning},
                          {"10,99", "99", warning},
                          {"0,01", "100", reached}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.percent);
        // Going back to the member makes the next click on the set a new activation. That is why
        // the warning is expected twice, at 90 % and again at 99 %.
        click("Glied A");
        ASSERT_EQ(mdlMain::sgActiveProject, "Glied A");
        mdlMain::ShowAddCost("Add");
        frmAddCost& cost = frmAddCost::instance();
        cost.txtTitle->setText("Material");
        cost.txtAmount->setText(step.amount);
        QTest::keyClick(cost.txtAmount, Qt::Key_Return);
        // Counted after the cost is saved and before the set is clicked, so messages about the
        // member's own budget of 60,00 are left out.
        const int before = answers->count();
        click("Budgetgruppe");
        ASSERT_EQ(mdlMain::sgActiveProjectSet, "Budgetgruppe");
        EXPECT_EQ(frmMainMenu::instance().lblPercent->text(),
                  QStringLiteral("%1% vom Budget").arg(step.percent));
        QStringList met;
        for (int i = before; i < answers->count(); ++i)
            met << answers->shown()[i].texts.join(' ');
        // The count carries the steps without a message, since contains() with an empty text is
        // true for any string.
        EXPECT_EQ(met.size(), step.message.isEmpty() ? 0 : 1) << met.join('|').toStdString();
        EXPECT_TRUE(met.join('|').contains(step.message)) << met.join('|').toStdString();
    }
}

// The new set "Neu" is clicked (€0,00), "Projektgruppe bearbeiten" opened from its row, and "A"
// (40,00) and then "B" (2,50) dragged in: the main window lists their bookings and shows their
// totals at once; removing "A" takes its share out again.
TEST_F(ActiveProjectTest, ASetsTotalsFollowTheProjectsDraggedIntoIt) {
    // The set starts with a member name that is neither "A" nor "B", so its total is €0,00
    // although both projects have bookings.
    useProjects({"A", "B"}, {{"Neu", "KV-Empty-KV"}});
    const auto book = [this](const QString& project, double amount) {
        // The INSERT names no columns, so the values must follow the table's column order. The key
        // is the highest one plus 1, and IFNULL makes it 1 in an empty log.
        db().execute("INSERT INTO T_SysActionLog VALUES ((SELECT IFNULL(MAX(TKey), 0) + 1 FROM "
                     "T_SysActionLog), '', '', ?, 'Editor', '10.03.2025', '09:00:00', '10:00:00', "
                     "'01:00:00', ?, 0, 0, '2025-03-10')",
                     {CProjects().GetProjectKey(project), amount});
    };
    book("A", 40);
    book("B", 2.5);
    mdlMain::sgCurrency = "€";
    const frmMainMenu& window = frmMainMenu::instance();
    ProjectList& list = navigator();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, pointOf(list, rowOf("Neu")));
    ASSERT_EQ(mdlMain::sgActiveProjectSet, "Neu");
    EXPECT_EQ(window.lblCosts->text(), "€0,00");
    rightClickChoosing(list, pointOf(list, rowOf("Neu")), "Projektgruppe bearbeiten");
    ASSERT_TRUE(frmEditProjectSet::exists());
    frmEditProjectSet& members = frmEditProjectSet::instance();
    // A drag begins with a press on the row, which selects it.
    const auto drag = [&](const QString& name) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, pointOf(list, rowOf(name)));
        // No real drag is run: the navigator's handler fills the data for the row and the edit
        // window's drop handler takes it, with the list as the source.
        QMimeData data;
        frmProjSwitch::instance().lstProjects_DragRow(rowOf(name), data);
        members.lstAddToProjectSet_DropObject(data, &list);
    };
    drag("A");
    EXPECT_EQ(window.lblCosts->text(), "€40,00");
    EXPECT_EQ(window.lstPrograms->ListCount(), 1);
    drag("B");
    // €40,00 alone could also be the total of "A". 40,00 + 2,50 in two rows fits the set and
    // neither project by itself.
    EXPECT_EQ(window.lblCosts->text(), "€42,50");
    EXPECT_EQ(window.lstPrograms->ListCount(), 2);
    // The left click selects the row before its context menu is opened. Row 0 is "A", as the €2,50
    // left afterwards belongs to "B".
    QTest::mouseClick(members.lstAddToProjectSet->viewport(), Qt::LeftButton, {},
                      pointOf(*members.lstAddToProjectSet, 0));
    rightClickChoosing(*members.lstAddToProjectSet, pointOf(*members.lstAddToProjectSet, 0),
                       "Projekt entfernen");
    EXPECT_EQ(window.lblCosts->text(), "€2,50");
    EXPECT_EQ(window.lstPrograms->ListCount(), 1);
}

} // namespace
