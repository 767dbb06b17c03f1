/*
 * Opens amount fields the way a user does, by shortcut, menu or double-click, and checks how they
 * show and keep amounts. The first test stores an amount, opens its field, takes it with Return
 * and compares the stored value before and after; the second types the largest amount into the
 * booking fields. Both run under a German and an American region, so the desktop's decimal sign
 * must make no difference. The open functions return nullptr when their window didn't come, which
 * the tests report as a failure.
 */
#include "app/ProgramRun.h"
#include "booking/TypeRadioButton.h"
#include "booking/frmAddEntrys.h"
#include "booking/frmEditData.h"
#include "calc/frmAddCost.h"
#include "calc/frmBud.h"
#include "calc/frmCalculateActions.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "fw/ListBox.h"
#include "mainwindow/frmMainMenu.h"
#include "prices/frmEditProg.h"
#include "prices/frmProgs.h"
#include "prices/mdlMain_editprog.h"
#include "projects/mdlMain_projects.h"
#include "support/CaptionFit.h"
#include "support/PaintedTexts.h"
#include "support/RegionScope.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

// Every field that shows a stored amount for editing shows it as every amount shows, with points
// between the thousands, whatever the desktop's language; taken unchanged with Return, it leaves
// the stored value as it was, byte for byte.

namespace {

const QString kProject = QStringLiteral("Webseite");

class AmountFieldsTest : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        // The answers must be in place before start(), which shows modal windows of its own.
        answers = std::make_unique<DialogAnswers>();
        start();
        ASSERT_TRUE(frmMainMenu::exists());
        // The old object is destroyed before its successor is built; a plain assignment would have
        // both alive for a moment.
        answers.reset(); // the start's own windows are not the test's
        answers = std::make_unique<DialogAnswers>();
        ASSERT_TRUE(CProjects().AddNewProject(kProject));
        mdlMain::sgActiveProject = kProject;
    }
};

// A key as the user presses it on the main window: it reaches the menu's shortcut.
void pressOnMainWindow(Qt::Key key) {
    frmMainMenu& main = frmMainMenu::instance();
    main.show();
    main.activateWindow();
    // Handles the pending show and activation events first, because a shortcut only works in an
    // active window.
    QCoreApplication::processEvents();
    QTest::keyClick(&main, key, Qt::ControlModifier);
}

QLineEdit* openProjectSettings() {
    pressOnMainWindow(Qt::Key_S);
    // With no window there is no field; nullptr lets the caller's ASSERT_NE stop the test with its
    // trace.
    return frmProgs::exists() ? frmProgs::instance().txtProjectPrice : nullptr;
}

// Double-clicks the entry "Server" in the project settings, as the user opens its rate.
QLineEdit* openProgramRate() {
    if (!openProjectSettings())
        return nullptr;
    fw::ListBox& list = *frmProgs::instance().lstPrograms;
    const QList<QTreeWidgetItem*> found =
        list.findItems(QStringLiteral("Server"), Qt::MatchExactly);
    // The entry exists only if the program "Server" was stored beforehand, as kProgramRate.store
    // does.
    if (found.isEmpty())
        return nullptr;
    // The item's rectangle is in the coordinates of the viewport, so the mouse events have to go
    // to the viewport and not to the list.
    const QPoint at = list.visualItemRect(found.first()).center();
    // A single click comes first, as it does when a user double-clicks a row.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, at);
    return frmEditProg::exists() ? frmEditProg::instance().txtEditPrice : nullptr;
}

QLineEdit* openBudget() {
    pressOnMainWindow(Qt::Key_B);
    return frmBud::exists() ? frmBud::instance().txtBudget : nullptr;
}

// A stored value with its storage class, as the database holds it.
std::string storedValue(const QString& column, const QString& from, const QVariantList& where) {
    fw::Database& db = *mdlMain::gActiveProjectsDB;
    // The column and the FROM part, with its conditions, go into the statement as text, so they
    // must be fixed strings from the code. Values belong in `where`, which is bound to the
    // question marks in order.
    const QVariant value = db.scalar(QStringLiteral("SELECT %1 FROM %2").arg(column, from), where);
    const QString kind =
        db.scalar(QStringLiteral("SELECT typeof(%1) FROM %2").arg(column, from), where).toString();
    // Seventeen significant digits tell any two doubles apart, so even a change in the last bit
    // shows. The amount 47.5 gives "real:47.5", while the same amount stored as text would begin
    // with "text:".
    const QString text = value.typeId() == QMetaType::Double
                             ? QString::number(value.toDouble(), 'g', 17)
                             : value.toString();
    return (kind + QLatin1Char(':') + text).toStdString();
}

// A field that shows a stored amount: how a test stores the amount, how the user opens the
// field, and the stored row's amount and, where the row keeps one, the time it was written.
struct Field {
    // The name appears only in the trace of a failure.
    const char* name;
    std::function<void(double amount)> store;
    std::function<QLineEdit*()> open;
    // Takes the column as a parameter, so that one function reads both the amount and the time
    // from the same row.
    std::function<std::string(const QString& column)> stored;
    const char* amountColumn;
    const char* writtenColumn; // nullptr: the row keeps no such time
};

const Field kProjectRate{
    "Stundensatz",
    [](double amount) {
        // As the project settings write it: two decimals, a comma, no points.
        mdlMain::SaveOption(mdlMain::GetProjectKey(kProject), "ProjectPrice", "Null", "Null",
                            QString::number(amount, 'f', 2).replace('.', ','));
    },
    openProjectSettings,
    [](const QString& column) {
        // The row is found by project and option name together, since each project can have its
        // own rate.
        return storedValue(column, "T_SysDynOptions WHERE dProjectKey = ? AND sOption = ?",
                           {mdlMain::GetProjectKey(kProject), "ProjectPrice"});
    },
    "dDouble",
    "sProcessingTime"};

const Field kProgramRate{
    "Programm bearbeiten",
    [](double amount) { mdlMain::AddEditProgram("Server", amount, false, kProject); },
    openProgramRate,
    [](const QString& column) {
        return storedValue(column, "T_SysPrograms WHERE sProgram = ? AND dProjectKey = ?",
                           {"Server", mdlMain::GetProjectKey(kProject)});
    },
    "dPrice",
    "sProcessingTime"};

// The budget keeps no time of writing, so for it the test can only show that the value is
// unchanged, not that it was written again.
const Field kBudget{"Budget",
                    [](double amount) { CProjects().UpdateBudget(kProject, amount, false); },
                    openBudget,
                    [](const QString& column) {
                        return storedValue(column, "T_SysProjects WHERE sProject = ?", {kProject});
                    },
                    "dBudget",
                    nullptr};

TEST_F(AmountFieldsTest, ShowTheStoredAmountWithPointsAndStoreItUnchangedOnReturn) {
    // The cases refer to the Field objects above and don't copy them. They cover the largest
    // amounts, a negative one, and 1234.5 and 47.5, which need a second decimal added and, for the
    // former, a point between the thousands.
    const struct {
        const Field& field;
        double amount;
        const char* shown;
    } cases[] = {
        {kProjectRate, 999999999.99, "999.999.999,99"},
        {kProjectRate, 1234.5, "1.234,50"},
        {kProgramRate, 999999999.99, "999.999.999,99"},
        {kProgramRate, 47.5, "47,50"},
        {kBudget, 999999999.99, "999.999.999,99"},
        {kBudget, -999999999.99, "-999.999.999,99"},
        {kBudget, 1234.5, "1.234,50"},
    };
    for (const auto& region : {RegionScope::german(), RegionScope::american()}) {
        RegionScope desktop(region);
        fw::Clock::setSource([this] { return now; }); // the region put its own clock
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << c.field.name << " " << c.shown << " with decimal "
                                            << region.decimalPoint.toLatin1());
            c.field.store(c.amount);
            // Read back from the database and not taken from the case, so the comparison is with
            // what storing really produced.
            const std::string before = c.field.stored(c.field.amountColumn);
            QLineEdit* field = c.field.open();
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(field->text().toStdString(), c.shown);
            EXPECT_EQ(fieldTextCut(*field).toStdString(), "");
            EXPECT_EQ(clippedCaptions(*field->window()).join('\n').toStdString(), "");
            // The longest text is "-999.999.999,99": fourteen characters and the minus sign make
            // 15.
            EXPECT_GE(field->maxLength(), 15) << "holds the longest amount, negative";
            now = now.addSecs(60); // a write is seen by its time
            // The click gives the field the focus without changing its text, so Return takes the
            // amount just as it was shown.
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClick(field, Qt::Key_Return);
            EXPECT_TRUE(answers->shown().isEmpty()) << answers->allText().toStdString();
            // The field may be deleted with its window, so it is read here, before the deferred
            // deletions run below.
            EXPECT_FALSE(field->isVisible()) << "Return takes the amount and closes";
            EXPECT_EQ(c.field.stored(c.field.amountColumn), before);
            if (c.field.writtenColumn) {
                // The clock was moved on by a minute after storing, so this time can only come
                // from the write that Return caused. Without this check, a window that closed
                // without saving would pass too.
                EXPECT_EQ(c.field.stored(c.field.writtenColumn),
                          "text:" + now.toString("HH:mm:ss").toStdString() + " Uhr")
                    << "the amount was written again";
            }
            // The project settings stay open behind the window for a program's rate. They are
            // closed so that the next case opens them anew and reads the amount it has just
            // stored.
            if (frmProgs::exists())
                frmProgs::instance().close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // The last region has ended by now, so the test's own clock is put back for whatever still
    // runs.
    fw::Clock::setSource([this] { return now; });
}

// Every amount field shows the largest amount it takes whole, typed as a user types it, and the
// wider field covers none of its neighbours.
TEST_F(AmountFieldsTest, EveryFieldShowsTheLargestAmountWholeAsTyped) {
    const QString largest = QStringLiteral("999.999.999,99");
    // Amounts that may be negative are tried with the minus sign, which makes the longest text
    // such a field has to show.
    const QString revenue = QLatin1Char('-') + largest;
    const struct {
        const char* name;
        std::function<QLineEdit*()> open;
        QString typed;
    } cases[] = {
        {"Buchung hinzufügen",
         [] {
             pressOnMainWindow(Qt::Key_E);
             // The cast gives both returns of the lambda the same type; a bare nullptr would make
             // its return type ambiguous.
             if (!frmEditData::exists())
                 return static_cast<QLineEdit*>(nullptr);
             QTest::mouseClick(frmEditData::instance().cmdExchange, Qt::LeftButton);
             return frmEditData::instance().txtAmount;
         },
         revenue},
        {"Kosten bzw. Ertrag buchen",
         [] {
             pressOnMainWindow(Qt::Key_U);
             return frmAddCost::exists() ? frmAddCost::instance().txtAmount : nullptr;
         },
         revenue},
        {"Tätigkeiten beeinflussen",
         [] {
             pressOnMainWindow(Qt::Key_K);
             return frmCalculateActions::exists() ? frmCalculateActions::instance().txtPrice
                                                  : nullptr;
         },
         largest},
        {"Buchungen pro Tag",
         [] {
             App::instance().chooseMenuItem(QStringLiteral("mnuAddEntrys"));
             if (!frmAddEntrys::exists())
                 return static_cast<QLineEdit*>(nullptr);
             // The type is chosen before the field is handed out, as the test goes on to require
             // an enabled field.
             QTest::mouseClick(frmAddEntrys::instance().optType(1), Qt::LeftButton);
             return frmAddEntrys::instance().txtAmount;
         },
         revenue},
    };
    for (const auto& region : {RegionScope::german(), RegionScope::american()}) {
        RegionScope desktop(region);
        fw::Clock::setSource([this] { return now; });
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << c.name << " with decimal " << region.decimalPoint.toLatin1());
            QLineEdit* field = c.open();
            ASSERT_NE(field, nullptr);
            // A disabled field would take no keys, and the comparison of the text would then hide
            // the real cause.
            ASSERT_TRUE(field->isEnabled());
            QTest::mouseClick(field, Qt::LeftButton);
            // Selects what the field already holds, so the typed amount replaces it and isn't
            // added to it.
            QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(field, c.typed);
            // The field must accept every key: a length limit or an input check that dropped one
            // would show here. The decimal comma is typed under the American region too.
            EXPECT_EQ(field->text(), c.typed);
            EXPECT_EQ(fieldTextCut(*field).toStdString(), "");
            EXPECT_EQ(clippedCaptions(*field->window()).join('\n').toStdString(), "");
            // The window is closed without Return, so no amount is taken over. Running the
            // deletions next makes the following case start with a new window.
            field->window()->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    fw::Clock::setSource([this] { return now; });
}

} // namespace
