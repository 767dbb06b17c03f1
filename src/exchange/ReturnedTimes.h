#pragma once

#include <QString>
#include <QTimeZone>

#include <optional>

// A booking's times as the program's own calendar brings it back, written and read on one clock.
// An event named by the booking's clock times comes back at them, as long as that clock ran
// between them: a booking from 09:00 to 12:00 that stores two and a half hours comes back as
// three, one from 01:00 to 04:00 on the night Berlin's clock goes from 02:00 to 03:00 as two. One
// that starts or ends at a time the clock skips as it is set forward comes back at the times the
// clock showed and as long as it was (02:30 to 04:00 for half an hour, on that night, as 03:30 to
// 04:00; the whole of a day whose midnight the clock skips from the time it shows then). One whose
// end lies before its start comes back as one, as long as the clock ran to its end on the next day
// (22:00 to 02:00 stored as three hours, as four).
struct ReturnedTimes {
    QString start;  // "03:30:00 Uhr"
    QString end;    // "04:00:00 Uhr", "-" for money
    QString length; // "00:30:00"

    bool operator==(const ReturnedTimes&) const = default;

    // Those of a booking of the stored date ("28.03.2027"), start, end and length, on the clock of
    // zone, none for the desktop's; its own where it would come back over more than its day, or
    // where it names no span.
    static ReturnedTimes of(const QString& date, const QString& start, const QString& end,
                            const QString& length,
                            const std::optional<QTimeZone>& zone = std::nullopt);
};
