/*
 * Starts from fixed columns and makes room for wide figures from right to left: the rate pushes
 * the amount, the amount pushes the duration, and the date and times move with it as one block.
 * What they take comes out of the row's text; once that would fall below its least room, all
 * columns shift right and the sheet grows.
 */
#include "print/TimeSheetPlaces.h"

#include "common/mdlMain_text.h"

#include <cmath>

namespace {

using TimeSheetPlaces::Columns;

// Between a column and the next, so that their texts never touch.
constexpr int kGap = 10;
// The least room of the row's text, and the blank before the date.
constexpr int kLeastText = 60;
constexpr int kBeforeDate = 6;

Columns usual(bool withRate) {
    if (withRate)
        return {214, 300, 410, 512, 714, 800, 850};
    return {214, 377, 487, 589, 780, 780, 780};
}

void moveDateAndTimes(Columns& c, int by) {
    c.date += by;
    c.start += by;
    c.end += by;
    c.duration += by;
}

} // namespace

namespace TimeSheetPlaces {

int Columns::textRoom() const {
    return date - kLeft - kBeforeDate;
}

Columns columns(bool withRate, const Widths& widest) {
    Columns c = usual(withRate);
    if (withRate)
        c.amount = qMin(c.amount, int(std::floor(c.rate - widest.rate - kGap)));
    const double durationEnd = c.amount - widest.amount - kGap;
    // With rates, an amount 160 wide and a duration 60 wide give 714 - 160 - 10 - 60 - 512 = -28,
    // so the date moves from 214 to 186. Spare room gives a positive number, which is capped at 0.
    moveDateAndTimes(c, qMin(0, int(std::floor(durationEnd - widest.duration - c.duration))));
    const int over = kLeft + kLeastText + kBeforeDate - c.date;
    if (over <= 0)
        return c;
    moveDateAndTimes(c, over);
    c.amount += over;
    c.rate += over;
    c.ruleEnd += over;
    return c;
}

QString title(const QString& heading) {
    if (heading.size() < 34 || (!heading.contains(QStringLiteral("Tätigkeiten")) &&
                                !heading.contains(QLatin1String("Programme"))))
        return heading;
    QString abbreviated =
        mdlMain::Replace(true, heading, QStringLiteral("Tätigkeiten"), QStringLiteral("Tätigk."));
    return mdlMain::Replace(true, abbreviated, QStringLiteral("Programme"),
                            QStringLiteral("Progr."));
}

} // namespace TimeSheetPlaces
