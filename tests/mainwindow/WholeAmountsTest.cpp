#include "projects/ProjectsFixture.h"

#include "calc/frmAddCost.h"
#include "calc/mdlMain_calcwindows.h"
#include "db/CProjects.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/FittingLabel.h"
#include "fw/ListBox.h"
#include "mainwindow/frmMainMenu.h"
#include "mainwindow/mdlMain_windows.h"
#include "projects/mdlMain_projects.h"
#include "support/RegionScope.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <optional>

namespace {

// The sample's projects of costs at 19 % VAT and the set that holds them with the other costs
// and revenues of the account data: many rows, so the list shows its scroll bar.
const QString kProject = QStringLiteral("Kosten zu 19 % MwSt.");
const QString kSet = QStringLiteral("Kontodaten aus einem anderen System wie z. B. Bank X nach "
                                    "Kategorie (Die Eingänge negativ abgebildet. s. "
                                    "Buchungssystem im Handbuch unter Hilfe)");

// The main window of a running program on the sample data, shown at the size the first start
// gives it on a desktop of 1280 x 900.
class WholeAmounts : public ProjectsFixture {
protected:
    void SetUp() override {
        ProjectsFixture::SetUp();
        mdlMain::setScreenSource([](const QWidget&) {
            return mdlMain::ScreenArea{QRect(0, 0, 1280, 900), QRect(0, 0, 1280, 870)};
        });
        mdlMain::GetProgramOptions();
    }
    void TearDown() override {
        mdlMain::setScreenSource({});
        ProjectsFixture::TearDown();
        mdlMain::sgCurrency.clear();
    }

    // A cost booked as "Kosten bzw. Ertrag buchen" books it into the active project.
    static void bookCost(const QString& title, const QString& amount) {
        mdlMain::ShowAddCost(QStringLiteral("Add"));
        frmAddCost& window = frmAddCost::instance();
        window.txtTitle->setText(title);
        window.txtAmount->setText(amount);
        QTest::mouseClick(window.cmdAdd, Qt::LeftButton);
    }
    static frmMainMenu& shown(const QSize& size) {
        frmMainMenu& window = frmMainMenu::instance();
        window.resize(size);
        QApplication::processEvents();
        return window;
    }
};

// The font a label draws its text in.
QFont drawnFont(const QLabel& label) {
    const auto* fitting = qobject_cast<const fw::FittingLabel*>(&label);
    return fitting ? fitting->shownFont() : label.font();
}

// Each amount of the list that the list does not show whole: its text wider than the room the
// style gives a cell's text, or that room reaching past the visible width, under the scroll bar.
QStringList cutAmounts(const fw::ListBox& list) {
    constexpr int kAmount = 5;
    const QRect visible = list.viewport()->rect();
    QStringList cut;
    for (int row = 0; row < list.ListCount(); ++row) {
        const QTreeWidgetItem* item = list.topLevelItem(row);
        QStyleOptionViewItem option;
        option.initFrom(list.viewport());
        option.rect = list.visualItemRect(item);
        option.rect.setLeft(list.columnViewportPosition(kAmount));
        option.rect.setWidth(list.columnWidth(kAmount));
        option.font = item->font(kAmount).resolve(list.font());
        option.text = item->text(kAmount);
        option.features = QStyleOptionViewItem::HasDisplay;
        option.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
        const QRect room =
            list.style()->subElementRect(QStyle::SE_ItemViewItemText, &option, &list);
        const int needed = QFontMetrics(option.font).horizontalAdvance(option.text);
        if (needed > room.width() || room.right() > visible.right())
            cut << QStringLiteral("row %1 \"%2\" needs %3 in %4..%5 of 0..%6")
                       .arg(row)
                       .arg(option.text)
                       .arg(needed)
                       .arg(room.left())
                       .arg(room.right())
                       .arg(visible.right());
    }
    return cut;
}

// Each total the window does not show whole in its field, or whose field the window cuts.
QStringList cutTotals(const frmMainMenu& window) {
    QStringList cut;
    for (const QLabel* total : {window.lblCompleteTime, window.lblCosts, window.lblTaxes,
                                window.lblProfit, window.lblPercent}) {
        const int needed = QFontMetrics(drawnFont(*total)).horizontalAdvance(total->text());
        const QRect field = total->contentsRect();
        const bool inside = total->parentWidget()->rect().contains(total->geometry());
        if (needed > field.width() || !inside)
            cut << QStringLiteral("\"%1\" needs %2 of %3")
                       .arg(total->text())
                       .arg(needed)
                       .arg(field.width());
    }
    return cut;
}

struct Region {
    const char* name;
    std::optional<fw::Regional::Settings> settings;
};

// Every view at the first start's size and at the smallest the window allows, with the sample's
// amounts and the largest cost the cost window accepts, in German forms and in the tests'
// default, with and without Silent Mode: every amount of the list and every total shows whole.
TEST_F(WholeAmounts, EveryAmountAndTotalShowsWholeBesideTheScrollBar) {
    const Region regions[] = {{"German", RegionScope::german()}, {"default", std::nullopt}};
    for (const Region& region : regions) {
        SCOPED_TRACE(region.name);
        std::optional<RegionScope> scope;
        if (region.settings)
            scope.emplace(*region.settings);
        // The first start shows the empty demo project; the list gains its scroll bar later.
        mdlMain::SetActiveProject(QStringLiteral("DemoKV-HT"), "");
        mdlMain::ShowMainWindow(false);
        frmMainMenu& window = frmMainMenu::instance();
        ASSERT_EQ(window.width(), 1021) << "the sample's first start";
        mdlMain::SetActiveProject(kProject, "");
        bookCost(QStringLiteral("Rechenzentrum"), QStringLiteral("999.999.999,99"));
        // A budget so small that the share reaches the largest the window shows.
        CProjects().UpdateBudget(kProject, 1, false);
        for (const bool silent : {false, true}) {
            mdlMain::SaveOption(0, "SilentMode", "Null", silent ? "-1" : "0", "Null");
            for (const QString& target : {kProject, kSet}) {
                const bool isSet = target == kSet;
                mdlMain::SetActiveProject(isSet ? QString() : target, isSet ? target : QString());
                for (const bool cumulated : {false, true}) {
                    if (window.chkAggregate->isChecked() != cumulated)
                        QTest::mouseClick(window.chkAggregate, Qt::LeftButton, {},
                                          QPoint(6, window.chkAggregate->height() / 2));
                    ASSERT_EQ(window.chkAggregate->isChecked(), cumulated);
                    for (const QSize size : {QSize(1021, 481), QSize(875, 481)}) {
                        SCOPED_TRACE(QStringLiteral("%1%2%3 %4 wide")
                                         .arg(silent ? "silent, " : "",
                                              cumulated ? "cumulated, " : "", target)
                                         .arg(size.width())
                                         .toStdString());
                        shown(size);
                        EXPECT_EQ(window.size(), size);
                        if (isSet && !cumulated) {
                            EXPECT_TRUE(window.lstPrograms->verticalScrollBar()->isVisible());
                        }
                        const QStringList cut = cutAmounts(*window.lstPrograms) + cutTotals(window);
                        EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
                        // The gross holds the largest cost with its VAT: "€1.19…,…" and more.
                        if (!silent) {
                            EXPECT_GE(window.lblProfit->text().size(), 17)
                                << window.lblProfit->text().toStdString();
                        }
                    }
                }
            }
        }
        TearDown();
        SetUp();
    }
}

} // namespace
