#pragma once

#include "fw/Progress.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>

// Reads the events of an iCalendar file (RFC 5545): lines unfolded, parameters and escapes
// understood, times in UTC or in a named zone turned into local time. Each event becomes the span
// of one day that a booking can hold.
class ICalendarReader {
public:
    struct Event {
        QString summary; // unescaped; a line break is a CR, as in booking texts
        QDate date;
        QTime start;
        QTime end;
    };

    // The events that have a summary and a start, in the order of the file. An all-day event is
    // 00:00:00 to 23:59:59 of its first day; one without end ends after its DURATION or at its
    // start; one that ends on a later day ends at 23:59:59 of its first. goOn hears how far the
    // reading has come, at least every fw::kProgressPiece characters of the calendar and at every
    // line; its false ends the reading, with no event.
    static QList<Event> events(const QString& calendar, const fw::Progress& goOn = {});
};
