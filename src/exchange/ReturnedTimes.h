#pragma once

#include <QString>

class QDate;

// A booking's times as the program's own calendar brings it back, on the clock it was written
// on. A booking that starts or ends at a time the clock skips as it is set forward comes back at
// the times the clock showed and as long as it was (02:30 to 04:00 for half an hour, on the night
// Berlin's clock goes from 02:00 to 03:00, as 03:30 to 04:00; the whole of a day whose midnight
// the clock skips from the time it shows then); every other booking as it is stored.
struct ReturnedTimes {
    QString start;  // "03:30:00 Uhr"
    QString end;    // "04:00:00 Uhr", "-" for money
    QString length; // "00:30:00"

    bool operator==(const ReturnedTimes&) const = default;

    // Whether a booking of the day may come back at other times: the clock skips ahead on it.
    static bool mayDiffer(const QDate& day);
    // Those of a booking of the stored date ("28.03.2027"), start, end and length; its own where
    // it would come back over more than its day.
    static ReturnedTimes of(const QString& date, const QString& start, const QString& end,
                            const QString& length);
};
