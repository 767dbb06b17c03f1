/*
 * Keeps all rows as top-level items and makes them look like a tree: a row's depth, folder mark,
 * tags and picture pointer lie in item data under private roles. When a folder opens, m_expanding
 * holds its row while ExpandRow is emitted, and AddRow uses it to place new rows behind the
 * folder's children, one level deeper. Closing removes the deeper rows first, then emits
 * CollapseRow. The delegate paints the depth as an indent, and drawBranches adds the arrow of an
 * open folder.
 */
#include "fw/ListBox.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cmath>

namespace fw {

namespace {

// CellTagRole is stored in the cell's own column, the other roles in column 0, as they belong to
// the whole row.
enum Role { CellTagRole = Qt::UserRole, RowTagRole, DepthRole, FolderRole, PictureRole };

constexpr int kIndent = 16;

// The height of a row whose text, centred on it as the style places it, holds every letter
// whole: marks over capitals (Ä, Ü) and tails below the line (g, ß) reach beyond the font's
// ascent and descent at small sizes, and the row would cut them.
int wholeLettersHeight(const QFont& font) {
    const QFontMetricsF metrics(font);
    const QRectF ink = metrics.tightBoundingRect(QStringLiteral("ÂÄÅÉÖÜgjpqyß"));
    // The text is centred, so room missing on one side is added on both. With ascent 10, descent 3
    // and ink from -11.5 to 3.2, beyond is 1.5 and the height is ceil(13 + 3) = 16.
    const double beyond =
        std::max({0.0, -ink.top() - metrics.ascent(), ink.bottom() - metrics.descent()});
    return int(std::ceil(metrics.ascent() + metrics.descent() + 2 * beyond));
}

// Indents the first cell of a child row by its depth; the rows themselves stay flat. The indent
// takes the row's background, so a selected row is marked across its whole width. A row is high
// enough for every letter of its text.
class DepthDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Measured again only when the font changes; the height of -1 forces it on the first call,
        // when the default m_font may equal the option's font.
        if (option.font != m_font || m_height < 0) {
            m_font = option.font;
            m_height = wholeLettersHeight(option.font);
        }
        size.setHeight(std::max(size.height(), m_height));
        return size;
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const int indent = index.column() == 0 ? index.data(DepthRole).toInt() * kIndent : 0;
        if (indent > 0) {
            QStyleOptionViewItem background(option);
            // This fills in the text and icon from the index, so it must run before both are
            // cleared; what stays is the bare background with its selected state.
            initStyleOption(&background, index);
            background.rect.setWidth(indent);
            background.text.clear();
            background.icon = QIcon();
            background.features &= ~QStyleOptionViewItem::HasDisplay;
            background.features &= ~QStyleOptionViewItem::HasDecoration;
            background.state &= ~QStyle::State_HasFocus;
            QStyle* style = option.widget ? option.widget->style() : QApplication::style();
            style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
        }
        QStyleOptionViewItem shifted(option);
        shifted.rect.setLeft(option.rect.left() + indent);
        QStyledItemDelegate::paint(painter, shifted, index);
    }

private:
    // The font last measured and the height it needs.
    mutable QFont m_font;
    mutable int m_height = -1;
};

// A row's picture looks the same on a selected row: the toolkit would pale it.
QIcon rowIcon(const QPixmap& picture) {
    QIcon icon(picture);
    icon.addPixmap(picture, QIcon::Selected);
    return icon;
}

} // namespace

ListBox::ListBox(QWidget* parent) : QTreeWidget(parent) {
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setItemsExpandable(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Scrolling by item makes the scroll bar count rows, which ScrollPosition and
    // setScrollPosition rely on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setAllColumnsShowFocus(true);
    setItemDelegate(new DepthDelegate(this));
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    setColumns(1, 1);
    // The owner has to add the children while ExpandRow is being emitted: once m_expanding is back
    // at -1, AddRow puts rows at the end of the list with depth 0.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* it) {
        const int row = indexOfTopLevelItem(it);
        m_expanding = row;
        emit ExpandRow(row);
        m_expanding = -1;
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* it) {
        const int row = indexOfTopLevelItem(it);
        // Each removal moves the next child up to row + 1, so the same index is removed each time.
        // A folder at row 2 with children at 3 to 5 gives end = 6, 5, 4: three removals. Rows of
        // open folders inside go too, being deeper.
        for (int end = endOfChildren(row); end > row + 1; --end)
            RemoveRow(row + 1);
        emit CollapseRow(row);
    });
}

void ListBox::setColumns(int all, int visible) {
    setColumnCount(all);
    m_visible = visible;
    for (int c = 0; c < all; ++c)
        setColumnHidden(c, c >= visible);
}

// Cells beyond the column count are dropped, missing ones stay empty.
QTreeWidgetItem* ListBox::makeItem(const QStringList& cells) const {
    auto* it = new QTreeWidgetItem;
    for (int c = 0; c < cells.size() && c < columnCount(); ++c)
        it->setText(c, cells[c]);
    it->setData(0, DepthRole, m_expanding >= 0 ? RowDepth(m_expanding) + 1 : 0);
    return it;
}

int ListBox::AddRow(const QStringList& cells) {
    const int row = m_expanding >= 0 ? endOfChildren(m_expanding) : ListCount();
    InsertRow(row, cells);
    return row;
}

int ListBox::AddFolder(const QStringList& cells) {
    const int row = AddRow(cells);
    QTreeWidgetItem* it = item(row);
    it->setData(0, FolderRole, true);
    // The item has no children in the tree, so without this policy the tree would show no arrow to
    // open it by.
    it->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    setRootIsDecorated(true);
    return row;
}

void ListBox::InsertRow(int row, const QStringList& cells) {
    insertTopLevelItem(row, makeItem(cells));
    m_lastIndex = row;
}

void ListBox::RemoveRow(int row) {
    // Taking the item out hands over its ownership, so it is deleted here.
    delete takeTopLevelItem(row);
}

void ListBox::DeleteAllRows() {
    clear();
    m_lastIndex = -1;
}

// The index after the last row below the folder that is deeper than the folder.
int ListBox::endOfChildren(int folder) const {
    // With depths 0, 1, 2, 1, 0, the folder at row 0 ends at 4 and the one at row 1 ends at 3.
    const int depth = RowDepth(folder);
    int end = folder + 1;
    while (end < ListCount() && RowDepth(end) > depth)
        ++end;
    return end;
}

// An open folder's rows are rows of the list, not children in the tree, so the tree leaves out
// the open arrow it draws for a folder with children: the list draws it itself.
void ListBox::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
    QTreeWidget::drawBranches(painter, rect, index);
    const QTreeWidgetItem* it = itemFromIndex(index);
    if (!it || !it->data(0, FolderRole).toBool() || !it->isExpanded())
        return;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // The arrow goes in the last indentation step of the branch area, right beside the cell: with
    // right() 19 and an indentation of 20 it starts at 19 + 1 - 20 = 0.
    option.rect = QRect(rect.right() + 1 - indentation(), rect.top(), indentation(), rect.height());
    option.state |= QStyle::State_Item | QStyle::State_Children | QStyle::State_Open;
    style()->drawPrimitive(QStyle::PE_IndicatorBranch, &option, painter, this);
}

// The row must lie between 0 and ListCount() - 1, for the methods that go through here too; Cell
// and Selected look the row up themselves and give an empty text or false outside that range.
QTreeWidgetItem* ListBox::item(int row) const {
    QTreeWidgetItem* it = topLevelItem(row);
    Q_ASSERT_X(it, "fw::ListBox", "row out of range");
    return it;
}

QString ListBox::Cell(int row, int column) const {
    const QTreeWidgetItem* it = topLevelItem(row);
    return it ? it->text(column) : QString();
}

void ListBox::setCell(int row, int column, const QString& text) {
    item(row)->setText(column, text);
}

QVariant ListBox::RowTag(int row) const {
    return item(row)->data(0, RowTagRole);
}

void ListBox::setRowTag(int row, const QVariant& tag) {
    item(row)->setData(0, RowTagRole, tag);
}

QVariant ListBox::CellTag(int row, int column) const {
    return item(row)->data(column, CellTagRole);
}

void ListBox::setCellTag(int row, int column, const QVariant& tag) {
    item(row)->setData(column, CellTagRole, tag);
}

void ListBox::setRowPicture(int row, const QPixmap* picture) {
    QTreeWidgetItem* it = item(row);
    // Only the address is kept, for RowPicture to hand back, so the caller's pixmap must live as
    // long as that pointer is used; the icon holds its own share of the image.
    it->setData(0, PictureRole, QVariant::fromValue(static_cast<const void*>(picture)));
    it->setIcon(0, picture ? rowIcon(*picture) : QIcon());
}

const QPixmap* ListBox::RowPicture(int row) const {
    return static_cast<const QPixmap*>(item(row)->data(0, PictureRole).value<const void*>());
}

void ListBox::setCellBold(int row, int column, bool bold) {
    QTreeWidgetItem* it = item(row);
    QFont font = it->font(column);
    font.setBold(bold);
    it->setFont(column, font);
}

bool ListBox::CellBold(int row, int column) const {
    return item(row)->font(column).bold();
}

void ListBox::setCellItalic(int row, int column, bool italic) {
    QTreeWidgetItem* it = item(row);
    QFont font = it->font(column);
    font.setItalic(italic);
    it->setFont(column, font);
}

bool ListBox::CellItalic(int row, int column) const {
    return item(row)->font(column).italic();
}

int ListBox::RowDepth(int row) const {
    return item(row)->data(0, DepthRole).toInt();
}

bool ListBox::RowIsFolder(int row) const {
    return item(row)->data(0, FolderRole).toBool();
}

bool ListBox::Expanded(int row) const {
    return item(row)->isExpanded();
}

// Rows that are no folders are left alone. Opening a closed folder raises itemExpanded and with it
// ExpandRow.
void ListBox::setExpanded(int row, bool expanded) {
    if (RowIsFolder(row))
        item(row)->setExpanded(expanded);
}

int ListBox::ListIndex() const {
    for (int row = 0; row < ListCount(); ++row) {
        if (topLevelItem(row)->isSelected())
            return row;
    }
    return -1;
}

void ListBox::setListIndex(int row) {
    // Clearing comes first, so a row out of range, such as -1, leaves nothing selected.
    clearSelection();
    if (row < 0 || row >= ListCount())
        return;
    setCurrentItem(topLevelItem(row));
    topLevelItem(row)->setSelected(true);
}

int ListBox::SelCount() const {
    return int(selectedItems().size());
}

bool ListBox::Selected(int row) const {
    const QTreeWidgetItem* it = topLevelItem(row);
    return it && it->isSelected();
}

void ListBox::setSelected(int row, bool selected) {
    item(row)->setSelected(selected);
}

QList<int> ListBox::selectedRows() const {
    QList<int> rows;
    for (int row = 0; row < ListCount(); ++row) {
        if (topLevelItem(row)->isSelected())
            rows << row;
    }
    return rows;
}

int ListBox::ScrollPosition() const {
    return verticalScrollBar()->value();
}

void ListBox::setScrollPosition(int row) {
    verticalScrollBar()->setValue(row);
}

double ListBox::visibleRowCapacity() const {
    // An empty list has no row to measure, so the font's height stands in, at least 1 to avoid
    // dividing by zero. A height of 205 with rows of 20 gives 10.25, the cut-off row counted in
    // part.
    const int row = ListCount() > 0 ? rowHeight(indexFromItem(topLevelItem(0))) : 0;
    const int height = viewport()->height();
    return double(height) / (row > 0 ? row : qMax(1, fontMetrics().height()));
}

QString ListBox::Heading(int column) const {
    return headerItem()->text(column);
}

void ListBox::setHeading(int column, const QString& text) {
    headerItem()->setText(column, text);
}

QString ListBox::ColumnWidths() const {
    QStringList widths;
    for (int c = 0; c < m_visible; ++c)
        widths << QString::number(columnWidth(c));
    return widths.join(QLatin1Char(','));
}

void ListBox::setColumnWidths(const QString& widths) {
    const QStringList parts = widths.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int c = 0; c < parts.size() && c < m_visible; ++c) {
        bool ok = false;
        const int width = parts[c].trimmed().toInt(&ok);
        // A part that is no number or is negative leaves its column's width alone: "200,x,60" sets
        // columns 0 and 2.
        if (ok && width >= 0)
            setColumnWidth(c, width);
    }
}

} // namespace fw
