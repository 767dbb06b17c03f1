#include "projects/ProjectList.h"

#include "projects/DragTypes.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMimeData>
#include <QPointer>
#include <QToolTip>
#include <memory>

ProjectList::ProjectList(QWidget* parent) : fw::ListBox(parent) {
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::CopyAction);
    // The name column takes the list's whole width, however wide the user makes the window.
    header()->setSectionResizeMode(0, QHeaderView::Stretch);
}

// Over a row the tip is its whole name, which a narrow window cuts; elsewhere the list's own.
bool ProjectList::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const QTreeWidgetItem* row = itemAt(help->pos())) {
            QToolTip::showText(help->globalPos(), row->text(0), viewport(), visualItemRect(row));
            return true;
        }
    }
    return fw::ListBox::viewportEvent(event);
}

void ProjectList::acceptDragTypes(const QStringList& mimeTypes) {
    m_accepted = mimeTypes;
    setAcceptDrops(!mimeTypes.isEmpty());
    viewport()->setAcceptDrops(!mimeTypes.isEmpty());
}

void ProjectList::setCellUnderline(int row, int column, bool underline) {
    QTreeWidgetItem* it = topLevelItem(row);
    QFont font = it->font(column);
    font.setUnderline(underline);
    it->setFont(column, font);
}

bool ProjectList::CellUnderline(int row, int column) const {
    return topLevelItem(row)->font(column).underline();
}

QStringList ProjectList::mimeTypes() const {
    return {DragTypes::kSwit};
}

QMimeData* ProjectList::mimeData(const QList<QTreeWidgetItem*>& items) const {
    if (items.isEmpty())
        return nullptr;
    auto* data = new QMimeData;
    emit const_cast<ProjectList*>(this)->DragRow(indexOfTopLevelItem(items.first()), *data);
    return data;
}

Qt::DropActions ProjectList::supportedDropActions() const {
    return Qt::CopyAction | Qt::MoveAction;
}

bool ProjectList::accepts(const QMimeData* data) const {
    for (const QString& type : m_accepted) {
        if (data && data->hasFormat(type))
            return true;
    }
    return false;
}

void ProjectList::dragEnterEvent(QDragEnterEvent* event) {
    if (accepts(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ProjectList::dragMoveEvent(QDragMoveEvent* event) {
    if (accepts(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

// The list is never reordered by a drop: the receiver decides what a drop means, once the drag
// has ended. A window it opens then runs in the program's own event loop and not inside the
// drag's, which a quit would leave with the drag's windows gone under it.
void ProjectList::dropEvent(QDropEvent* event) {
    if (!accepts(event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    auto data = std::make_shared<QMimeData>();
    for (const QString& type : event->mimeData()->formats())
        data->setData(type, event->mimeData()->data(type));
    QMetaObject::invokeMethod(
        this,
        [this, data, source = QPointer<QObject>(event->source())] {
            emit DropObject(*data, source.data());
        },
        Qt::QueuedConnection);
}
