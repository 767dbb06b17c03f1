#pragma once

#include "fw/ListBox.h"

class QMimeData;

// The main window's list of bookings. Rows dragged out of it carry the data that the window puts
// in (signal DragRow); a drag only ever copies, so the list keeps its rows whatever the target
// does with them.
class BookingList : public fw::ListBox {
    Q_OBJECT
public:
    explicit BookingList(QWidget* parent = nullptr);

signals:
    // A drag begins on the row; the receiver fills the drag data.
    void DragRow(int row, QMimeData& data);

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    Qt::DropActions supportedDropActions() const override;
};
