/*
 * Reads a list box's cells and tags into one reused row, so each call of row overwrites what the
 * last one returned.
 */
#include "log/ListedRows.h"

#include "fw/ListBox.h"

#include <algorithm>

int ListedRows::count(int atMost) {
    return std::min(m_list.ListCount(), atMost);
}

const LogRow& ListedRows::row(int index) {
    for (int column = 0; column < int(m_row.cells.size()); ++column)
        m_row.cells[column] = m_list.Cell(index, column);
    m_row.tag = m_list.RowTag(index).toString();
    const QVariantList counted = m_list.CellTag(index, 4).toList();
    // Cleared first, or a row without a two-value tag would show the previous row's counts.
    m_row.counted.reset();
    if (counted.size() == 2)
        m_row.counted = LogRow::Counted{counted[0].toLongLong(), counted[1].toDouble()};
    return m_row;
}

std::optional<LogQuery> ListedRows::bookings() {
    if (!m_selection)
        return std::nullopt;
    return m_selection();
}
