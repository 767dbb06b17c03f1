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
#include "support/PaintedTexts.h"
#include "support/RegionScope.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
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

// Each amount the list does not paint whole: the row's text and what the list paints of it in
// its amount column ("€113,…"), or that it reaches beyond the visible width, under the scroll
// bar. The list is scrolled page by page, so that every row is painted once.
QStringList cutAmounts(fw::ListBox& list) {
    constexpr int kAmount = 5;
    const QRect visible = list.viewport()->rect();
    const int top = list.ScrollPosition();
    QStringList cut;
    for (int first = 0; first < list.ListCount();) {
        list.setScrollPosition(first);
        const int left = list.columnViewportPosition(kAmount);
        const QList<PaintedText> painted = paintedTexts(*list.viewport());
        int row = first;
        for (; row < list.ListCount(); ++row) {
            const QRect cell = list.visualItemRect(list.topLevelItem(row));
            if (!visible.contains(cell) && row > first)
                break;
            QStringList texts;
            bool beyond = false;
            for (const PaintedText& text : painted) {
                if (cell.contains(text.baseline.toPoint()) && text.baseline.x() >= left) {
                    texts << text.text;
                    beyond = beyond || text.extent.right() > visible.right() + 1;
                }
            }
            const QString amount = list.Cell(row, kAmount);
            if (texts != QStringList{amount} || beyond)
                cut << QStringLiteral("row %1 \"%2\" painted \"%3\"%4")
                           .arg(row)
                           .arg(amount, texts.join("\", \""),
                                beyond ? QStringLiteral(" beyond %1 px").arg(visible.width())
                                       : QString());
        }
        first = row;
    }
    list.setScrollPosition(top);
    return cut;
}

// Each total the window does not paint whole inside its field, or whose field the window cuts.
QStringList cutTotals(const frmMainMenu& window) {
    QStringList cut;
    for (QLabel* total : {window.lblCompleteTime, window.lblCosts, window.lblTaxes,
                          window.lblProfit, window.lblPercent}) {
        const QList<PaintedText> painted = paintedTexts(*total);
        const QRectF field(total->contentsRect());
        const bool whole = painted.size() == 1 && painted.first().text == total->text() &&
                           field.left() <= painted.first().extent.left() &&
                           painted.first().extent.right() <= field.right();
        const bool inside = total->parentWidget()->rect().contains(total->geometry());
        if (!whole || !inside)
            cut << QStringLiteral("\"%1\" painted %2 of %3")
                       .arg(total->text())
                       .arg(painted.isEmpty() ? QStringLiteral("nothing")
                                              : QStringLiteral("\"%1\" at %2..%3")
                                                    .arg(painted.first().text)
                                                    .arg(painted.first().extent.left())
                                                    .arg(painted.first().extent.right()))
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

// Recorded programs have no picture in their rows: every amount the list paints for them, one
// by one and cumulated by day, and every total, is whole at every width from the smallest the
// window allows to the first start's.
TEST_F(WholeAmounts, TheListPaintsTheAmountsOfRecordedProgramsWholeWhenTheWindowIsNarrow) {
    RegionScope german(RegionScope::german());
    const QString project = QStringLiteral("Programme");
    ASSERT_TRUE(CProjects().AddNewProject(project));
    for (const char* date : {"09.03.2026", "10.03.2026"}) {
        for (const auto& [start, end] : {std::pair{"08:00:00 Uhr", "10:15:00 Uhr"},
                                         std::pair{"13:00:00 Uhr", "15:15:00 Uhr"}}) {
            CProjects writer;
            ASSERT_TRUE(
                writer.AddInProgramLog(project, 0, "Mail", date, start, "", "", 0, false, false));
            ASSERT_TRUE(
                writer.AddInProgramLog(project, 0, "Mail", "", "", end, "", 113.21, false, true));
        }
    }
    mdlMain::SetActiveProject(project, "");
    mdlMain::ShowMainWindow(false);
    frmMainMenu& window = frmMainMenu::instance();
    for (const bool byDay : {false, true}) {
        if (byDay) {
            window.cmbAggregate->setCurrentIndex(2); // "Tag"
            if (!window.chkAggregate->isChecked())
                QTest::mouseClick(window.chkAggregate, Qt::LeftButton, {},
                                  QPoint(6, window.chkAggregate->height() / 2));
        }
        const QString amount = byDay ? QStringLiteral("€226,42") : QStringLiteral("€113,21");
        ASSERT_EQ(window.lstPrograms->ListCount(), byDay ? 2 : 4);
        for (int row = 0; row < window.lstPrograms->ListCount(); ++row) {
            ASSERT_EQ(window.lstPrograms->RowPicture(row), nullptr);
            ASSERT_EQ(window.lstPrograms->Cell(row, 5), amount);
        }
        for (int width = 875; width <= 1021; ++width) {
            SCOPED_TRACE(QStringLiteral("%1%2 px wide")
                             .arg(byDay ? "by day, " : "")
                             .arg(width)
                             .toStdString());
            shown(QSize(width, 481));
            ASSERT_EQ(window.width(), width);
            const QStringList cut = cutAmounts(*window.lstPrograms) + cutTotals(window);
            EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
        }
    }
}

} // namespace

namespace {

// The top row of dark ink in the area: the first that a letter reaches.
int inkTop(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return y;
    return -1;
}

// How far above the top of the first text the second one's ink reaches, painted whole in the
// font.
int reachAbove(const QFont& font, const QString& first, const QString& second) {
    QImage page(400, 200, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(10, 100), first);
    painter.drawText(QPoint(200, 100), second);
    painter.end();
    return inkTop(page, QRect(0, 0, 200, 200)) - inkTop(page, QRect(200, 0, 200, 200));
}

} // namespace

// Recorded programs have no picture in their rows, so their rows are as low as the text lets
// them be: at every text size of the list, the marks over capitals are painted whole, as high
// above the letters as the font sets them.
TEST_F(WholeAmounts, TheListPaintsTheMarksOverCapitalsOfRecordedProgramsWhole) {
    const QString project = QStringLiteral("Programme");
    ASSERT_TRUE(CProjects().AddNewProject(project));
    const QStringList programs = {"Ubersicht", "Übersicht", "Lang AOUß", "Lang ÄÖÜß"};
    for (int i = 0; i < programs.size(); ++i) {
        const QString start = QStringLiteral("%1:00:00 Uhr").arg(8 + i, 2, 10, QChar('0'));
        const QString end = QStringLiteral("%1:30:00 Uhr").arg(8 + i, 2, 10, QChar('0'));
        CProjects writer;
        ASSERT_TRUE(writer.AddInProgramLog(project, 0, programs[i], "09.03.2026", start, "", "", 0,
                                           false, false));
        ASSERT_TRUE(
            writer.AddInProgramLog(project, 0, programs[i], "", "", end, "", 0, false, true));
    }
    mdlMain::SetActiveProject(project, "");
    mdlMain::ShowMainWindow(false);
    frmMainMenu& window = frmMainMenu::instance();
    fw::ListBox& list = *window.lstPrograms;
    for (const int size : {10, 12, 14, 20}) {
        SCOPED_TRACE(QStringLiteral("text size %1").arg(size).toStdString());
        mdlMain::SaveOption(0, "TextSizeActionLog", "Null", QString::number(size), "Null");
        window.Event_Activate();
        shown(QSize(1021, 481));
        ASSERT_EQ(list.ListCount(), programs.size());
        QStringList plain;
        for (int row = 0; row < list.ListCount(); ++row) {
            ASSERT_EQ(list.RowPicture(row), nullptr);
            plain << list.Cell(row, 0);
        }
        for (const QString& program : programs)
            ASSERT_TRUE(plain.contains(program)) << plain.join('|').toStdString();
        list.setListIndex(-1);
        const QImage painted = list.viewport()->grab().toImage();
        // Where a row's text begins, in the row's own coordinates.
        const auto top = [&](const QString& text) {
            const QRect row = list.visualItemRect(list.topLevelItem(int(plain.indexOf(text))));
            const QRect cell(row.left(), row.top(), list.columnWidth(0), row.height());
            return inkTop(painted, cell) - row.top();
        };
        for (const auto& [without, with] :
             {std::pair{"Ubersicht", "Übersicht"}, std::pair{"Lang AOUß", "Lang ÄÖÜß"}}) {
            SCOPED_TRACE(with);
            EXPECT_EQ(top(without) - top(with), reachAbove(list.font(), without, with));
        }
    }
}
