/*
 * Takes a booking's key from cell 6 of its finished row, as a default.
 */
#include "log/ViewRows.h"

#include "log/mdlMain_fills.h"

qint64 ViewRows::bookingKey(int index) {
    if (index < 0 || index >= count(index + 1))
        return 0;
    const LogRow& found = row(index);
    return found.tag == mdlMain::kAggregateRow ? 0 : found.cells[6].toLongLong();
}
