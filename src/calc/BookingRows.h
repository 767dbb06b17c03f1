#pragma once

#include <QList>
#include <QString>

class LogQuery;

// A booking as the recalculation and the linking read it.
struct BookingRow {
    double key = 0;
    double projectKey = 0;
    QString text;      // as the user wrote it; read for activities only
    QString startDate; // as stored; the processing date when none was stored
    QString startTime; // the processing time when none was stored
    QString storedStartTime;
    QString endTime; // "-" for a cost or a revenue
    QString time;
    double amount = 0;
    bool action = false;
    bool watched = false; // an activity over times the manual watch measured
    QString day;          // the stored day, yyyy-mm-dd

    bool timed() const { return endTime != QLatin1String("-"); }
    bool program() const { return timed() && !action; }
};
// A list of a whole project's bookings grows by moving its rows' memory, not row by row.
Q_DECLARE_TYPEINFO(BookingRow, Q_RELOCATABLE_TYPE);

// The bookings of a selection, in its order, read in one statement.
QList<BookingRow> ReadBookingRows(const LogQuery& query);
