#pragma once

#include <QString>

// Where the time sheet puts its texts. Amounts are right-aligned by a table of left edges by
// the length of the text (8 points a character, 4 for a grouping point); the rate column, when
// printed, narrows the room for them.
namespace TimeSheetPlaces {

// An amount (without its sign) placed: the text as drawn (cut to "###" where it is too long)
// and its left edge.
struct Placed {
    QString text;
    int x = 0;
};
Placed amount(const QString& text, bool withRate);
// The same for a text that may begin with a minus sign: a negative amount is placed by its
// digits and drawn 8 points further left, its sign in front.
Placed signedAmount(const QString& text, bool withRate);
// The left edge of a rate in the rate column.
int rate(const QString& text);

// The heading of the list's text column as the sheet heads it: a long heading of activities
// or programs abbreviated.
QString title(const QString& heading);
// The heading line: the title, its blanks and the headings of the other columns.
QString headingLine(const QString& title, bool withRate);

} // namespace TimeSheetPlaces
