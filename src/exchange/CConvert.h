#pragma once

#include <QString>

// Turns files of other applications into booking files that the import reads.
class CConvert {
public:
    // The events of the iCalendar file source as activities of amount zero, written as a booking
    // file (UTF-8, so no character of the calendar is lost) to target. False when the calendar
    // cannot be read or the booking file not written.
    bool ConvertICalToKVHT(const QString& source, const QString& target);
};
