#pragma once

#include <QDate>
#include <QList>
#include <QString>

// The lengths an activity series books on its days: on each day the time that passed from the
// start to the end, which lies on the next day where it lies before the start (a night shift), as
// the booking editor reckons a stored booking; the night of a clock change makes it longer or
// shorter than on other days. The series window shows one length per day and names the days that
// differ.
class SeriesLengths {
public:
    struct Day {
        QDate date;
        qint64 seconds;
    };

    // The lengths of the times ("08:00:00 Uhr") on the days, given in date order; without days,
    // those of a day on which the clock keeps its time.
    SeriesLengths(const QList<QDate>& days, const QString& start, const QString& end);

    // No reading of the times lasts on some day, not even to the next day.
    bool refused() const { return m_refused; }
    // The length shown per day: that of the days on which the clock keeps its time, where the
    // series has one; else that of its first day.
    qint64 shown() const { return m_shown; }
    // The days whose length differs from the shown one, in date order.
    const QList<Day>& others() const { return m_others; }
    // The end of a booking that starts at the start and lasts the duration ("01:30:00") on a day
    // on which the clock keeps its time, where the series has one; else on its first day, the
    // start read as its shown length reads it. It may end on the next day before the start's time;
    // later, it ends at "23:59:59 Uhr".
    QString endAfter(const QString& duration) const;

private:
    QString m_start;
    QString m_end;
    QDate m_changeDay; // the first day, where the clock changes on every day of the series
    bool m_refused = false;
    qint64 m_shown = 0;
    QList<Day> m_others;
};
