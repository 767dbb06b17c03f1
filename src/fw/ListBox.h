#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTreeWidget>
#include <QVariant>

class QPixmap;

namespace fw {

// The list control that many windows read and write by row and column: rows of text cells, of
// which the first `visibleColumns` are shown and the rest carry data for the code; a picture, a
// tag and a depth per row; a tag per cell; multiple selection; headings and column widths.
// Rows are counted from 0 in the order they stand. A folder row can be expanded: the list then
// asks its owner (signal ExpandRow) to add the child rows right after it, and removes them again
// when the folder is collapsed.
class ListBox : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

    // All columns, shown and hidden; the cells beyond `visible` are never displayed.
    void setColumns(int all, int visible);
    int visibleColumns() const { return m_visible; }

    int ListCount() const { return topLevelItemCount(); }
    // Appends a row (inside an expanding folder: after the folder's last child) and returns its
    // index; LastIndex gives it too.
    int AddRow(const QStringList& cells);
    int AddFolder(const QStringList& cells);
    int LastIndex() const { return m_lastIndex; }
    void InsertRow(int row, const QStringList& cells);
    void RemoveRow(int row);
    void DeleteAllRows();

    QString Cell(int row, int column) const;
    void setCell(int row, int column, const QString& text);
    QVariant RowTag(int row) const;
    void setRowTag(int row, const QVariant& tag);
    QVariant CellTag(int row, int column) const;
    void setCellTag(int row, int column, const QVariant& tag);
    void setRowPicture(int row, const QPixmap* picture);
    const QPixmap* RowPicture(int row) const;
    void setCellBold(int row, int column, bool bold);
    bool CellBold(int row, int column) const;
    void setCellItalic(int row, int column, bool italic);
    bool CellItalic(int row, int column) const;
    int RowDepth(int row) const;
    bool RowIsFolder(int row) const;
    bool Expanded(int row) const;
    void setExpanded(int row, bool expanded);

    // The first selected row, -1 when none; setting it selects that row alone (-1: none).
    int ListIndex() const;
    void setListIndex(int row);
    int SelCount() const;
    bool Selected(int row) const;
    void setSelected(int row, bool selected);
    QList<int> selectedRows() const;

    // The index of the top visible row.
    int ScrollPosition() const;
    void setScrollPosition(int row);
    // How many rows fit into the visible area (the list's height divided by its row height).
    double visibleRowCapacity() const;

    QString Heading(int column) const;
    void setHeading(int column, const QString& text);
    void setHasHeading(bool on) { setHeaderHidden(!on); }
    bool HasHeading() const { return !isHeaderHidden(); }
    // The widths of the shown columns in pixels, comma-separated ("200,80,60").
    QString ColumnWidths() const;
    void setColumnWidths(const QString& widths);

signals:
    void ExpandRow(int row);
    void CollapseRow(int row);

protected:
    void drawBranches(QPainter* painter, const QRect& rect,
                      const QModelIndex& index) const override;

private:
    QTreeWidgetItem* item(int row) const;
    QTreeWidgetItem* makeItem(const QStringList& cells) const;
    int endOfChildren(int folder) const;

    int m_visible = 1;
    int m_lastIndex = -1;
    int m_expanding = -1; // the folder whose children are being added, -1 outside ExpandRow
};

} // namespace fw
