#pragma once

#include "fw/ListBox.h"

class QMimeData;

// The lists of project names of the navigator and the set members window: a fw::ListBox whose
// rows can be dragged out as "Swit" data, which takes
// drops of the types it is told to accept, and whose first cell can be underlined.
class ProjectList : public fw::ListBox {
    Q_OBJECT
public:
    explicit ProjectList(QWidget* parent = nullptr);

    void acceptDragTypes(const QStringList& mimeTypes);
    void setCellUnderline(int row, int column, bool underline);
    bool CellUnderline(int row, int column) const;

signals:
    // A drop of accepted data; source is the widget of this program the drag began in, or null.
    void DropObject(const QMimeData& data, QObject* source);
    // A row is dragged out; the receiver fills the drag data.
    void DragRow(int row, QMimeData& data);

protected:
    bool viewportEvent(QEvent* event) override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
    Qt::DropActions supportedDropActions() const override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool accepts(const QMimeData* data) const;

    QStringList m_accepted;
};
