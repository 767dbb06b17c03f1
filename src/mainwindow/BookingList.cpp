#include "mainwindow/BookingList.h"

#include "projects/DragTypes.h"

#include <QHeaderView>
#include <QMimeData>
#include <QScopeGuard>
#include <QStyle>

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

// The heading's width, and the widest amount in its cell's font with the margins the style keeps
// on either side of a cell's text.
int BookingList::amountWidth() const {
    const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
    const QFontMetrics listMetrics = fontMetrics();
    int widest = header()->sectionSizeHint(kAmountColumn);
    for (int row = 0; row < ListCount(); ++row) {
        const QTreeWidgetItem* it = topLevelItem(row);
        const QVariant own = it->data(kAmountColumn, Qt::FontRole);
        const QString text = it->text(kAmountColumn);
        const int width =
            own.isValid() ? QFontMetrics(own.value<QFont>().resolve(font())).horizontalAdvance(text)
                          : listMetrics.horizontalAdvance(text);
        widest = std::max(widest, width + margins);
    }
    return widest;
}
