#include "mainwindow/BookingList.h"

#include "projects/DragTypes.h"

#include <QHeaderView>
#include <QMimeData>
#include <QScopeGuard>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <numeric>

BookingList::BookingList(QWidget* parent) : fw::ListBox(parent) {
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (m_fitting)
            return;
        if (column == kTextColumn)
            m_wantedText = width;
        FitColumns();
    });
}

QStringList BookingList::mimeTypes() const {
    return {DragTypes::kProL};
}

// The row the drag began on is the current one: the press that starts a drag makes it so.
QMimeData* BookingList::mimeData(const QList<QTreeWidgetItem*>& items) const {
    if (items.isEmpty())
        return nullptr;
    QTreeWidgetItem* pressed = items.contains(currentItem()) ? currentItem() : items.first();
    auto* data = new QMimeData;
    emit const_cast<BookingList*>(this)->DragRow(indexOfTopLevelItem(pressed), *data);
    return data;
}

Qt::DropActions BookingList::supportedDropActions() const {
    return Qt::CopyAction;
}

// The viewport's width changes here: with the list's size and with the vertical scroll bar.
void BookingList::updateGeometries() {
    fw::ListBox::updateGeometries();
    FitColumns();
}

int BookingList::wantedTextWidth() const {
    return m_wantedText >= 0 ? m_wantedText : columnWidth(kTextColumn);
}

// A hidden list has no width of its own yet: it fits its columns when it is shown.
void BookingList::FitColumns() {
    if (m_fitting || !isVisible() || columnCount() <= kAmountColumn)
        return;
    m_fitting = true;
    const auto done = qScopeGuard([this] { m_fitting = false; });
    QList<int> widths;
    for (int column = 0; column < kAmountColumn; ++column)
        widths << columnWidth(column);
    widths[kTextColumn] = wantedTextWidth();
    const int room = viewport()->width();
    const int amount = amountWidth();
    int lacking = std::accumulate(widths.begin(), widths.end(), amount) - room;
    // The text column first, then time, end, start and date.
    for (const int column : {kTextColumn, 4, 3, 2, 1}) {
        const int least = std::min(widths[column], header()->minimumSectionSize());
        const int cut = std::clamp(lacking, 0, widths[column] - least);
        widths[column] -= cut;
        lacking -= cut;
    }
    for (int column = 0; column < kAmountColumn; ++column)
        setColumnWidth(column, widths[column]);
    const int used = std::accumulate(widths.begin(), widths.end(), 0);
    setColumnWidth(kAmountColumn, std::max(amount, room - used));
}

// The heading's width, and the widest amount as the list's delegate measures its cell: the text's
// width as the style lays it out, rounded up, with the margins the style keeps on either side. A
// narrower measure (whole pixels of the font's metrics) leaves the style a fraction too little, and
// it paints the amount cut ("€113,…").
int BookingList::amountWidth() const {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int widest = header()->sectionSizeHint(kAmountColumn);
    for (int row = 0; row < ListCount(); ++row) {
        const QModelIndex cell = indexFromItem(topLevelItem(row), kAmountColumn);
        widest = std::max(widest, itemDelegateForIndex(cell)->sizeHint(option, cell).width());
    }
    return widest;
}
