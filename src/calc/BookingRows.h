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
    // An activity whose end lies before its start on its day: a night shift, ending on the next
    // day (endDay), as the program stores one.
    bool overnight = false;
    QString endDay; // yyyy-mm-dd

    bool timed() const { return endTime != QLatin1String("-"); }
    bool program() const { return timed() && !action; }
};
// A list of a whole project's bookings grows by moving its rows' memory, not row by row.
Q_DECLARE_TYPEINFO(BookingRow, Q_RELOCATABLE_TYPE);

// The bookings of a selection, in its order, read in one statement.
QList<BookingRow> ReadBookingRows(const LogQuery& query);
// Rows in ascending date, end and activity order put in the order in which they ended: a night
// shift stands on its end's day, behind that day's bookings that end no later.
QList<BookingRow> InOrderOfTheirEnds(QList<BookingRow> rows);
