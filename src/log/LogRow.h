#pragma once

#include <QString>
#include <QTypeInfo>

#include <array>
#include <optional>

class QPixmap;

// One row of the main list as plain values: what a fill puts into the list, or hands over as it
// is where no list shows the rows (the rows of a file).
struct LogRow {
    // Cells 0 to 5 shown; 6 the booking key (a group's price), 7 the hourly rate.
    std::array<QString, 8> cells;
    // The picture of an activity, a cost or a revenue; none for program time.
    const QPixmap* picture = nullptr;
    // The kind ("CalcAction", "Action", "Program", "Cost", "Exchange"), or mdlMain::kAggregateRow.
    QString tag;
    // The amount of cell 5 as a number, whatever the cell shows (silent mode masks it).
    double amount = 0;
    // A booking whose program time is ignored: its shown cells bold and italic.
    bool ignored = false;
    // Of a group holding bookings the view's totals leave out: the length and the amount of
    // those they count.
    struct Counted {
        qint64 seconds = 0;
        double amount = 0;
    };
    std::optional<Counted> counted;
};

// Moved in memory as a block when a list of rows grows.
Q_DECLARE_TYPEINFO(LogRow, Q_RELOCATABLE_TYPE);
