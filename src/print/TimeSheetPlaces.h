#pragma once

#include <QString>

// Where the time sheet puts its columns, in points of the sheet at its full size (it is drawn
// smaller on a narrower page). Dates and times begin at the left edges of their columns; amounts
// and rates end at the right edges of theirs, so that their digits stand under each other.
namespace TimeSheetPlaces {

// The sheet's left edge, where the row's text begins.
inline constexpr int kLeft = 30;

// The widest text of each column that grows with its figures.
struct Widths {
    double duration = 0;
    double amount = 0;
    double rate = 0;
};

struct Columns {
    // Left edges.
    int date = 0;
    int start = 0;
    int end = 0;
    int duration = 0;
    // Right edges; the rate's only where rates are printed.
    int amount = 0;
    int rate = 0;
    // Where the rules end: the sheet's width.
    int ruleEnd = 0;

    // The room of the row's text before the date.
    int textRoom() const;
};

// The usual columns of the layout with or without rates. Where an amount, a rate or a time is
// wider than the room its column leaves, the columns left of it move left into the room of the
// row's text; where the text would keep less than its least room, the sheet grows wider instead.
Columns columns(bool withRate, const Widths& widest);

// The heading of the list's text column as the sheet heads it: a long heading of activities
// or programs abbreviated.
QString title(const QString& heading);

} // namespace TimeSheetPlaces
