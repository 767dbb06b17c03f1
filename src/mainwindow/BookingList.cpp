#include "mainwindow/BookingList.h"

#include "projects/DragTypes.h"

#include <QMimeData>

BookingList::BookingList(QWidget* parent) : fw::ListBox(parent) {
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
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
