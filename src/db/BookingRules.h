#pragma once

#include <QList>
#include <QString>

class QDate;

// The rules by which the booking writer files a booking, shared by the writer of one booking
// and the writers of many.
namespace BookingRules {

// Times whose hour has one digit ("9:05:00 Uhr") are stored with two.
QString withTwoDigitHour(const QString& time);

// The date of a start date text; raises fw::DatabaseError when the text names no date.
QDate readStartDate(const QString& startDate);

struct Price {
    double amount;
    bool ignore;
    // Whether the priced amount went beyond the largest amount and is held at it.
    bool held = false;
};

// The prices of one project, read once: a listed, not ignored program prices a closed booking;
// otherwise the caller's amount stays, and an amount of 0 is priced at the project's hourly
// price. A cost or revenue (a booking without an end, "-") keeps its amount, whatever its text.
// A priced amount never goes beyond the largest amount a booking takes.
class Prices {
public:
    explicit Prices(double projectKey);
    Price of(const QString& text, const QString& endTime, int seconds, double amount) const;

private:
    Price priced(const QString& text, const QString& endTime, int seconds, double amount) const;
    static Price heldWithinLimit(Price price, const QString& text);

    struct Program {
        QString name;
        double price;
        bool ignore;
    };
    QList<Program> m_programs;
    double m_projectPrice = 0;
};

} // namespace BookingRules
