#pragma once

#include "db/BookingRules.h"
#include "db/ProcessingStamp.h"

#include <QHash>
#include <QStringList>

// Files many new bookings into one project's log as the booking writer files each of them,
// opened and then closed with its time and amount, one after another: keys in their order, the
// start date read and stored as dd.mm.yyyy ("-" for today), hours of two digits, a missing time
// worked out from start and end, the project's prices, the words of the texts counted into the
// dictionary, the noted watch times that its activities come to taken by them. Each booking is one
// INSERT of its finished row; the noted times follow all of them at the end, in one pass.
class BookingBatch {
public:
    // count: the number of bookings the batch will file; the rollback copies that hold their
    // keys move out of the way first. Until finish(), a new activity takes no noted times: a
    // batch given up is undone with the change around it.
    BookingBatch(const QString& project, int count);

    // Raises fw::DatabaseError when the date names no day or the database refuses the row.
    // Returns whether the priced amount went beyond the largest amount and was held at it.
    bool add(const QString& text, const QString& startDate, const QString& startTime,
             const QString& endTime, QString time, double amount, bool isAction);
    // Lets the activities filed so far take the noted times they came to, and counts the words of
    // the texts into the dictionary.
    void finish();

private:
    struct StartDate {
        QString shortDate; // dd.mm.yyyy
        QString systemDate;
    };
    const StartDate& startDateOf(const QString& text);

    double m_project;
    BookingRules::Prices m_prices;
    ProcessingStamp m_stamp;
    qint64 m_firstKey;
    qint64 m_nextKey;
    QHash<QString, StartDate> m_dates;
    QStringList m_texts;
};
