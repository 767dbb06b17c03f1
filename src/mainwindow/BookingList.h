#pragma once

#include "fw/ListBox.h"

class QMimeData;

// The main window's list of bookings. Rows dragged out of it carry the data that the window puts
// in (signal DragRow); a drag only ever copies, so the list keeps its rows whatever the target
// does with them. Its shown columns always fit its visible width beside the scroll bar, and the
// amount column shows every amount whole (FitColumns).
class BookingList : public fw::ListBox {
    Q_OBJECT
public:
    static constexpr int kTextColumn = 0;
    static constexpr int kAmountColumn = 5;

    explicit BookingList(QWidget* parent = nullptr);

    // Fits the shown columns into the visible width: the amount column is at least as wide as
    // its widest text; the room it lacks comes off the text column first, then off the columns
    // nearest the amount; the room left over goes to the amount column. A fill calls it; a
    // resize, the scroll bar coming or going and a column's new width call it themselves.
    void FitColumns();
    // The width the text column takes where there is room: the one last set or dragged.
    int wantedTextWidth() const;

signals:
    // A drag begins on the row; the receiver fills the drag data.
    void DragRow(int row, QMimeData& data);

protected:
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    Qt::DropActions supportedDropActions() const override;
    void updateGeometries() override;

private:
    int amountWidth() const;

    int m_wantedText = -1;
    bool m_fitting = false;
};
