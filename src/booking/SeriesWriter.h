#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>

// Writes a booking series: one booking on every day of a range whose weekday is ticked, all in
// one project and with the same text and times. A cost or revenue has the same amount each day;
// an activity lasts the time that passed from its start on its day to its end (on the next day
// where the end lies before the start), which the night of a clock change makes longer or
// shorter, and is priced by the hour for it. The series is one undo step.
class SeriesWriter {
public:
    struct Booking {
        QString project;
        QString text;
        QString startTime;
        QString endTime;   // "-" for a cost or revenue
        double amount = 0; // of a cost or revenue
        bool activity = true;
        double hourlyRate = 0; // of an activity, priced by the time that passed on its day
    };
    // Ticked by day-of-week number, 1 Sunday to 7 Saturday; index 0 is unused.
    using Weekdays = std::array<bool, 8>;

    explicit SeriesWriter(Booking booking) : m_booking(std::move(booking)) {}

    // Writes the series from the first to the last day, both included. A booking that the writer
    // refuses ends the series there; the days written before it stay. Returns the number of
    // bookings written.
    int write(const QDate& first, const QDate& last, const Weekdays& ticked);

    // The days from the first to the last, both included, whose weekday is ticked.
    static QList<QDate> days(const QDate& first, const QDate& last, const Weekdays& ticked);

    // The framework's day-of-week number of a date: 1 Sunday to 7 Saturday.
    static int dayOfWeek(const QDate& date);

private:
    // Writes the booking of one day; false when a record of it was refused.
    bool writeDay(const QDate& day);
    // Adds the booking to the undo step; the first of the series starts a new step.
    void mark(double key);

    Booking m_booking;
    int m_written = 0;
};
