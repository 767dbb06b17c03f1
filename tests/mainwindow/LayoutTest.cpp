/*
 * Checks the main window in two steps: the texts, pictures and states of a new window, then the
 * places of its controls as it changes size. For the places, kLayout pairs a control's name with
 * its design rectangle and anchor bits, control() finds the widget, and fw::Anchors::placed()
 * works out the expected rectangle. Because that function supplies expected values, the last test
 * checks it against plain numbers.
 */
#include "common/Pictures.h"
#include "fw/Anchors.h"
#include "fw/Canvas.h"
#include "fw/ListBox.h"
#include "mainwindow/frmMainMenu.h"
#include "support/FreshDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

class MainWindowLayout : public FreshDatabase {
protected:
    // The window is deleted before the base class tears down, and a test that never asked for it
    // does not create one here.
    void TearDown() override {
        if (frmMainMenu::exists())
            delete &frmMainMenu::instance();
        FreshDatabase::TearDown();
    }
    frmMainMenu& window() { return frmMainMenu::instance(); }
};

// One row of kLayout: where a control stands in the 875 x 481 design, and the edges it keeps its
// distance to.
struct Placed {
    const char* name;
    QRect design;
    int anchors;
};

// Short names for the anchor bits, which are joined with | in the table and in the last test.
constexpr int L = fw::AnchorLeft, T = fw::AnchorTop, R = fw::AnchorRight, B = fw::AnchorBottom;

// A sample of the layout: the list, each block below it and the toolbar.
const Placed kLayout[] = {
    {"lstPrograms", {-1, 80, 877, 295}, L | T | R | B},
    {"lblCosts", {763, 385, 100, 20}, R | B},
    {"cmdAddCosts", {454, 385, 112, 18}, R | B},
    {"recProgress", {762, 449, 100, 12}, R | B},
    {"canWuschel", {373, 392, 55, 74}, R | B},
    {"chkAggregate", {18, 385, 175, 20}, L | B},
    {"cmbAggregate", {194, 385, 151, 23}, L | B},
    {"lblOr1", {127, 435, 52, 20}, L | B},
    {"canHelp", {823, 17, 40, 40}, T},
    {"StaticText4", {500, 56, 108, 20}, T},
};

QWidget* control(frmMainMenu& w, const char* name) {
    const QMap<QString, QWidget*> controls{
        {"lstPrograms", w.lstPrograms},   {"lblCosts", w.lblCosts},
        {"cmdAddCosts", w.cmdAddCosts},   {"recProgress", w.recProgress},
        {"canWuschel", w.canWuschel},     {"chkAggregate", w.chkAggregate},
        {"cmbAggregate", w.cmbAggregate}, {"lblOr1", w.lblOr1},
        {"canHelp", w.canHelp},           {"StaticText4", w.StaticText4}};
    // A name missing from the map gives null, and the callers use the result at once, so a new row
    // in kLayout needs an entry here too.
    return controls.value(QLatin1String(name));
}

} // namespace

TEST_F(MainWindowLayout, ANewWindowOnTheSampleShowsTheDesignState) {
    frmMainMenu& w = window();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "KV-Horatally");
    EXPECT_EQ(w.lstPrograms->ListCount(), 0);
    EXPECT_EQ(w.lstPrograms->columnCount(), 8);
    EXPECT_EQ(w.lstPrograms->visibleColumns(), 6);
    const QStringList headings{"Datum", "Start", "Ende", "Zeit", "Betrag"};
    // Column 0 is left out, so column c is compared with headings[c - 1]: column 1 with "Datum",
    // column 5 with "Betrag".
    for (int c = 1; c < 6; ++c)
        EXPECT_EQ(w.lstPrograms->Heading(c), headings[c - 1]);
    for (QCheckBox* box : {w.chkAggregate, w.chkViewCosts, w.chkViewExchanges, w.chkActionsOnly,
                           w.chkProgramsOnly, w.chkCalcActionsOnly, w.chkActionsWithoutCalcActions})
        EXPECT_FALSE(box->isChecked()) << box->text().toStdString();
    // The window is not shown yet, so isVisible() would be false for any control; isVisibleTo()
    // tells whether this one would appear with the window.
    EXPECT_FALSE(w.chkCalcActionsOnly->isVisibleTo(&w));
    EXPECT_FALSE(w.chkActionsWithoutCalcActions->isVisibleTo(&w));
    // The sample's stored grouping is "Tag".
    EXPECT_EQ(w.cmbAggregate->currentText(), "Tag");
    EXPECT_EQ(w.cmbAggregate->count(), 6);
    EXPECT_FALSE(w.canBackward->isEnabled());
    EXPECT_FALSE(w.canForward->isEnabled());
    EXPECT_EQ(w.canBackward->Backdrop(), Pictures::LeftArrowLocked());
    EXPECT_EQ(w.canForward->Backdrop(), Pictures::RightArrowLocked());
    EXPECT_EQ(w.canFilter->Backdrop(), Pictures::FilterAus());
    EXPECT_FALSE(w.cmdUpdate->isVisibleTo(&w));
    EXPECT_FALSE(w.canSum->isVisibleTo(&w));
    EXPECT_FALSE(w.canWuschel->isEnabled());
    const QStringList labels{w.lblSum->text(),    w.lblCompleteTime->text(), w.lblCosts->text(),
                             w.lblTax->text(),    w.lblTaxes->text(),        w.lblExchange->text(),
                             w.lblProfit->text(), w.lblPercent->text()};
    // Amounts read as a fill writes them, the currency sign first.
    EXPECT_EQ(labels, QStringList({"Summe:", "00:00:00 Std", "€0,00", "MwSt:", "€0,00",
                                   "Umsatz:", "€0,00", "0% vom Budget"}));
    EXPECT_EQ(w.recProgressActual->width(), 0);
    EXPECT_EQ(w.lstPrograms->toolTip(), frmMainMenu::kListHelpTag);
}

TEST_F(MainWindowLayout, ControlsKeepTheirDistanceToTheirAnchoredEdges) {
    frmMainMenu& w = window();
    w.show();
    QWidget* content = w.centralWidget();
    // The literal positions further down are worked out from this size, so a different start ends
    // the test here.
    ASSERT_EQ(w.size(), QSize(875, 481));
    // The content area may be lower than the window, so expected places are computed from its own
    // size and not from the design's.
    const QSize start = content->size();
    const QSize design(875, 481);
    for (const Placed& p : kLayout)
        EXPECT_EQ(control(w, p.name)->geometry(),
                  fw::Anchors::placed(p.design, p.anchors, design, start))
            << p.name;

    w.resize(975, 581);
    ASSERT_EQ(content->size(), start + QSize(100, 100));
    for (const Placed& p : kLayout) {
        const QRect expected = fw::Anchors::placed(p.design, p.anchors, design, content->size());
        EXPECT_EQ(control(w, p.name)->geometry(), expected) << p.name;
    }
    // The list grows with the window; what stands right of or below it moves by as much.
    EXPECT_EQ(w.lstPrograms->width(), 977);
    // The list grows by the 100 added, less whatever height the content area lacked against the
    // design's 481 at the start.
    EXPECT_EQ(w.lstPrograms->height() - 100, 295 - (481 - start.height()));
    EXPECT_EQ(w.lblCosts->x(), 863);
    EXPECT_EQ(w.cmdAddCosts->x(), 554);
    EXPECT_EQ(w.chkAggregate->x(), 18);
    // QRect::bottom() is top + height - 1, so the list's design bottom is 80 + 295 - 1 = 374 and
    // the box stands 11 below it at any window height.
    EXPECT_EQ(w.chkAggregate->y() - w.lstPrograms->geometry().bottom(), 385 - 374);
    // Anchored to the top alone, this picture keeps its design place although the window is 100
    // wider.
    EXPECT_EQ(w.canHelp->geometry().topLeft(), QPoint(823, 17));

    // Sizes beyond the limits are clamped: the design size is the minimum and 10000 x 2000 the
    // maximum.
    w.resize(100, 100);
    EXPECT_EQ(w.size(), QSize(875, 481));
    w.resize(20000, 5000);
    EXPECT_EQ(w.size(), QSize(10000, 2000));
}

TEST(Anchors, ControlsFollowTheEdgesTheyAreAnchoredTo) {
    using fw::Anchors;
    const QSize design(875, 481), grown(975, 581);
    const QRect r(10, 20, 30, 40);
    // Opposite edges together stretch the control by the growth of 100: 30 becomes 130 and 40
    // becomes 140.
    EXPECT_EQ(Anchors::placed(r, L | T | R | B, design, grown), QRect(10, 20, 130, 140));
    // With the far edges alone the size stays and the corner moves: 10 + 100 = 110 and 20 + 100 =
    // 120.
    EXPECT_EQ(Anchors::placed(r, R | B, design, grown), QRect(110, 120, 30, 40));
    EXPECT_EQ(Anchors::placed(r, L | B, design, grown), QRect(10, 120, 30, 40));
    EXPECT_EQ(Anchors::placed(r, T, design, grown), r);
}
