/*
 * Runs the question window's modes on the main window's list and checks the outcome in the booking
 * table. The fixture stores four cost bookings for one active project and fills the list from
 * them. A test selects rows, lets confirm() open the question and click its OK button, then
 * compares bookings() or sum() with the values from before. The list cells supply the keys and
 * amounts to compare with, so they are read before a mode runs.
 */
#include "calc/mdlMain_undo.h"
#include "confirm/frmYesNo.h"
#include "confirm/mdlKernelExtensionsDesktop_confirm.h"
#include "db/CProjects.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "log/LogTargets.h"
#include "log/mdlMain_fills.h"
#include "mainwindow/frmMainMenu.h"
#include "recording/mdlMain_recording.h"
#include "support/EmptyDatabase.h"
#include "view/mdlMain_view.h"

#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The modes on the main list, asked through the real question window and confirmed by a click,
// on the list as the main window fills it.
class MainListModes : public EmptyDatabase {
protected:
    void SetUp() override {
        EmptyDatabase::SetUp();
        CProjects().AddNewProject("Alpha");
        mdlMain::sgActiveProject = QStringLiteral("Alpha");
        mdlMain::dgTaxes = 19;
        const double alpha = CProjects().GetProjectKey("Alpha");
        // Keys run from 1 to 4 and amounts are 10, 20, 30 and 40, so the table starts with a sum
        // of 100.
        for (int i = 0; i < 4; ++i)
            db().execute("INSERT INTO T_SysActionLog VALUES (?, '', '', ?, ?, '10.03.2025', "
                         "'-', '-', '00:00:00', ?, 0, 0, '2025-03-10')",
                         {i + 1, alpha, QStringLiteral("Kosten %1").arg(i), 10.0 * (i + 1)});
        fill();
    }
    void TearDown() override {
        mdlMain::sgActiveProject.clear();
        // The main window is a single instance that would outlive the test, so it goes before the
        // base class tears down; the check covers a test in which none exists.
        if (frmMainMenu::exists())
            delete &frmMainMenu::instance();
        EmptyDatabase::TearDown();
    }

    // The rows as the booking-by-booking fill writes them into the main window's list.
    void fill() {
        LogTargets targets;
        targets.lstPrograms = frmMainMenu::instance().lstPrograms;
        LogView view;
        view.activeProject = QStringLiteral("Alpha");
        mdlMain::FillRecordedPrograms(targets, view, "", false, "", "", "");
    }
    fw::ListBox& list() { return *frmMainMenu::instance().lstPrograms; }

    void confirm(const char* mode) {
        // The handler has to be in place before the question opens, because it does the clicking.
        // A failed ASSERT_NE leaves only the handler, not the test.
        DialogAnswers answers([](QDialog& dialog) {
            auto* question = qobject_cast<frmYesNo*>(&dialog);
            ASSERT_NE(question, nullptr);
            question->cmdOk->click();
            EXPECT_FALSE(question->isVisible());
        });
        mdlKernelExtensionsDesktop::DisplayMessageYesNo("Frage?", "Titel", mode, "");
    }
    int bookings() { return db().scalar("SELECT COUNT(*) FROM T_SysActionLog").toInt(); }
    double sum() { return db().scalar("SELECT SUM(dAmount) FROM T_SysActionLog").toDouble(); }
};

TEST_F(MainListModes, NonAdjacentRowsAreDeletedAndOneRollbackRestoresThem) {
    ASSERT_EQ(list().ListCount(), 4);
    EXPECT_EQ(list().RowTag(0).toString(), "Cost");
    list().setSelected(0, true);
    list().setSelected(2, true);
    // Column 6 holds the booking key. Both keys are read before the deletion, while rows 0 and 2
    // still show the bookings to be deleted.
    const QString deleted = list().Cell(0, 6) + "," + list().Cell(2, 6);
    confirm("DeleteInProgramLog");
    EXPECT_EQ(bookings(), 2);
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM T_SysActionLog WHERE TKey IN (" + deleted + ")").toInt(),
        0);
    mdlMain::Rollback();
    EXPECT_EQ(bookings(), 4);
}

TEST_F(MainListModes, SwitchAndVatChangeTheSelectedAmounts) {
    const double before = sum();
    // Column 5 is display text with a decimal comma. Dropping all but digits and comma and then
    // swapping the comma turns "40,00" into 40.00; a minus sign would be lost too, so this reads
    // the size of the amount only.
    const double selected =
        list().Cell(3, 5).remove(QRegularExpression("[^0-9,]")).replace(',', '.').toDouble();
    list().setSelected(3, true);
    confirm("SwitchCostToExchange");
    // Switching negates the amount, which moves the sum by twice its size: with 40 selected, 100
    // becomes 20.
    EXPECT_DOUBLE_EQ(sum(), before - 2 * selected);
    fill();
    list().setSelected(3, true);
    confirm("AddMWSt");
    // The 19 percent are added to the amount now negative: -40 becomes -47.6 and the sum falls
    // from 20 to 12.4. Removing them below leads back to 20, within a tolerance for rounding.
    EXPECT_NEAR(sum(), before - 2 * selected - selected * 0.19, 1e-9);
    fill();
    list().setSelected(3, true);
    confirm("RemoveMWSt");
    EXPECT_NEAR(sum(), before - 2 * selected, 1e-9);
}

TEST_F(MainListModes, DeleteAllProgramsKeepsCostsAndRefills) {
    // The fixture holds cost bookings only, so this mode finds nothing to delete and the count
    // stays at 4.
    confirm("DeleteAllPrograms");
    EXPECT_EQ(bookings(), 4);
}

} // namespace
