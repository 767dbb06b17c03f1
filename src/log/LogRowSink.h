#pragma once

struct LogRow;

// Where a fill that no list shows puts its rows (the rows of a file), one by one in the list's
// order, as the fill makes them.
class LogRowSink {
public:
    virtual ~LogRowSink() = default;

    // What it throws ends the fill and goes on to the fill's caller.
    virtual void add(LogRow&& row) = 0;
    // The fill could not finish: the rows it gave are void, as an emptied list would be.
    virtual void clear() = 0;
};
