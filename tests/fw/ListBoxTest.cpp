/*
 * Checks a list box addressed by flat row numbers: its cells, tags, selection, column widths,
 * folders, scrolling and painting. Folder members take row numbers of their own below their
 * folder, so opening or shutting it shifts the rows that follow. Members are supplied by a handler
 * connected to ExpandRow, which must be in place before the folder is opened. The painting tests
 * show the list, grab its viewport and compare pixels.
 */
#include "fw/ListBox.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <gtest/gtest.h>

namespace {

// With 6 as the second argument, columns 0 to 5 stay visible and column 6 is hidden. The hidden
// cell of row i holds 10 + i, so row 1 reads "11".
fw::ListBox& sevenColumns(fw::ListBox& list) {
    list.setColumns(7, 6);
    for (int i = 0; i < 3; ++i)
        list.AddRow({QStringLiteral("Buchung %1").arg(i), "01.02.2007", "", "", "", "",
                     QString::number(10 + i)});
    return list;
}

} // namespace

TEST(ListBox, CellsTagsAndHiddenColumns) {
    fw::ListBox list;
    sevenColumns(list);
    EXPECT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.LastIndex(), 2);
    EXPECT_EQ(list.Cell(1, 0), "Buchung 1");
    EXPECT_EQ(list.Cell(1, 6), "11");
    EXPECT_TRUE(list.isColumnHidden(6));
    EXPECT_FALSE(list.isColumnHidden(5));
    EXPECT_EQ(list.Cell(9, 0), "") << "a row outside the list reads empty";

    QPixmap picture(4, 4);
    list.setRowPicture(0, &picture);
    list.setRowTag(0, "Text");
    list.setCellTag(2, 3, 42);
    list.setCellBold(2, 0, true);
    EXPECT_EQ(list.RowPicture(0), &picture);
    EXPECT_EQ(list.RowPicture(1), nullptr);
    EXPECT_EQ(list.RowTag(0).toString(), "Text");
    EXPECT_EQ(list.CellTag(2, 3).toInt(), 42);
    EXPECT_TRUE(list.CellBold(2, 0));

    // Inserting at 0 pushes the old rows down, and their tags must move with them: "Text", set on
    // row 0, is now found on row 1.
    list.InsertRow(0, {"oben"});
    EXPECT_EQ(list.Cell(0, 0), "oben");
    EXPECT_EQ(list.RowTag(1).toString(), "Text");
    list.RemoveRow(0);
    list.DeleteAllRows();
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(list.LastIndex(), -1);
}

TEST(ListBox, SelectionByRow) {
    fw::ListBox list;
    sevenColumns(list);
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.SelCount(), 0);
    // Row 2 is selected before row 1, so that ListIndex() shows it gives the lowest selected row
    // and not the one selected first.
    list.setSelected(2, true);
    list.setSelected(1, true);
    EXPECT_EQ(list.ListIndex(), 1) << "the first selected row";
    EXPECT_EQ(list.SelCount(), 2);
    EXPECT_EQ(list.selectedRows(), (QList<int>{1, 2}));
    // Setting the index replaces the whole selection, here rows 1 and 2, with one row; -1 clears
    // it.
    list.setListIndex(0);
    EXPECT_EQ(list.selectedRows(), QList<int>{0});
    list.setListIndex(-1);
    EXPECT_EQ(list.SelCount(), 0);
}

TEST(ListBox, HeadingsAndColumnWidthsRoundTrip) {
    fw::ListBox list;
    sevenColumns(list);
    list.setHeading(0, "Programm");
    EXPECT_EQ(list.Heading(0), "Programm");
    list.setColumnWidths("200,80,60,60,70,90");
    EXPECT_EQ(list.ColumnWidths(), "200,80,60,60,70,90");
    // "x" takes the place of column 0 and leaves it at 200. The empty entry takes no place, so 100
    // goes to column 1 instead of 80. Columns after the last entry keep their widths.
    list.setColumnWidths("x,,100");
    EXPECT_EQ(list.ColumnWidths(), "200,100,60,60,70,90") << "unreadable widths stay as they were";
}

TEST(ListBox, FolderAsksForItsChildrenAndDropsThemOnCollapse) {
    fw::ListBox list;
    list.AddRow({"Projekt A"});
    const int folder = list.AddFolder({"Gruppe"});
    list.AddRow({"Projekt B"});
    // Rows added while this handler runs go below the opening folder at depth 1, not to the end of
    // the list: the two members become rows 2 and 3, and "Projekt B" moves from row 2 to row 4.
    QObject::connect(&list, &fw::ListBox::ExpandRow, [&list](int row) {
        EXPECT_EQ(list.Cell(row, 0), "Gruppe");
        list.AddRow({"Mitglied 1"});
        list.AddRow({"Mitglied 2"});
    });
    list.setExpanded(folder, true);
    ASSERT_EQ(list.ListCount(), 5);
    EXPECT_EQ(list.Cell(2, 0), "Mitglied 1");
    EXPECT_EQ(list.Cell(3, 0), "Mitglied 2");
    EXPECT_EQ(list.Cell(4, 0), "Projekt B");
    EXPECT_EQ(list.RowDepth(3), 1);
    EXPECT_TRUE(list.Expanded(folder));
    list.setExpanded(folder, false);
    ASSERT_EQ(list.ListCount(), 3);
    EXPECT_EQ(list.Cell(2, 0), "Projekt B");
    list.setExpanded(0, true);
    EXPECT_EQ(list.ListCount(), 3) << "a plain row does not expand";
}

TEST(ListBox, ScrollPositionCountsRows) {
    fw::ListBox list;
    list.resize(300, 200);
    // 300 rows are far more than fit in 200 pixels, so row 120 can be scrolled to the top without
    // reaching the end of the range.
    for (int i = 0; i < 300; ++i)
        list.AddRow({QString::number(i)});
    list.show();
    list.setScrollPosition(120);
    EXPECT_EQ(list.ScrollPosition(), 120);
    EXPECT_GT(list.visibleRowCapacity(), 1.0);
}

namespace {

// Whether anything but the list's background is drawn in the area left of the row's text.
bool branchShowsArrow(fw::ListBox& list, int row) {
    const QRect area = list.visualItemRect(list.topLevelItem(row));
    const QImage image = list.viewport()->grab().toImage();
    // The background is sampled near the left edge at the row's own mid-height, so the arrow must
    // not reach x = 1.
    const QRgb background = image.pixel(1, area.center().y());
    for (int x = 0; x < list.indentation(); ++x) {
        for (int y = area.top(); y <= area.bottom(); ++y) {
            if (image.pixel(x, y) != background)
                return true;
        }
    }
    return false;
}

void clickBranch(fw::ListBox& list, int row) {
    // Half the indentation lies in the middle of the strip where the arrow is drawn, left of the
    // row's text.
    const QPointF at(list.indentation() / 2,
                     list.visualItemRect(list.topLevelItem(row)).center().y());
    const QPointF global = list.viewport()->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, {});
    // The events go to the viewport, since that is the widget of a scroll area that receives the
    // mouse. The release carries no held buttons, as the left one has just been let go.
    QApplication::sendEvent(list.viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, {}, {});
    QApplication::sendEvent(list.viewport(), &release);
}

} // namespace

// A folder's arrow shows whether it is open or shut, and a click on it opens and shuts it.
TEST(ListBox, AFoldersArrowShowsAndTogglesItsState) {
    fw::ListBox list;
    list.resize(300, 200);
    list.AddRow({"Projekt A"});
    const int folder = list.AddFolder({"Gruppe"});
    QObject::connect(&list, &fw::ListBox::ExpandRow, [&list](int) { list.AddRow({"Mitglied"}); });
    list.show();
    EXPECT_TRUE(branchShowsArrow(list, folder)) << "shut";
    EXPECT_FALSE(branchShowsArrow(list, 0)) << "a plain row has no arrow";
    clickBranch(list, folder);
    ASSERT_TRUE(list.Expanded(folder));
    EXPECT_TRUE(branchShowsArrow(list, folder)) << "open";
    // Shutting drops the member that opening added, so the count returns to the two rows added at
    // the start.
    clickBranch(list, folder);
    EXPECT_FALSE(list.Expanded(folder));
    EXPECT_EQ(list.ListCount(), 2);
}

// A selected member row is marked across its indent as well, and its picture is not paled.
TEST(ListBox, ASelectedMemberRowIsMarkedWholeWithItsPicture) {
    fw::ListBox list;
    list.resize(300, 200);
    const int folder = list.AddFolder({"Gruppe"});
    QPixmap picture(16, 16);
    picture.fill(Qt::darkCyan);
    QObject::connect(&list, &fw::ListBox::ExpandRow, [&](int) {
        list.AddRow({"Mitglied"});
        // LastIndex() is the new member only because the folder is the last row of this list.
        list.setRowPicture(list.LastIndex(), &picture);
    });
    list.show();
    list.setExpanded(folder, true);
    list.setListIndex(folder + 1);
    const QRect row = list.visualItemRect(list.topLevelItem(folder + 1));
    const QImage image = list.viewport()->grab().toImage();
    // The reference colour is taken near the right end of the row, clear of text and picture,
    // where only the selection mark is painted.
    const QRgb marked = image.pixel(row.right() - 2, row.center().y());
    // These 16 pixels follow the strip for the arrow and come before the member's picture, so they
    // must show the mark alone.
    for (int x = list.indentation(); x < list.indentation() + 16; ++x)
        EXPECT_EQ(image.pixel(x, row.center().y()), marked) << "indent at " << x;
    // Qt can tint an icon's pixmap for the selected state, so that mode is requested and its
    // centre pixel compared with the original picture.
    const QImage selected =
        list.topLevelItem(folder + 1)->icon(0).pixmap(16, QIcon::Selected).toImage();
    EXPECT_EQ(selected.pixel(8, 8), picture.toImage().pixel(8, 8));
}
