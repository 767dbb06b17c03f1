#pragma once

#include "support/EmptyDatabase.h"
#include "support/RegionScope.h"

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// An empty database with one active project "Kunde", German regional settings, a fixed clock,
// the main list's view globals cleared, and helpers that write bookings, options and prices
// straight into the database.
class CalcFixture : public EmptyDatabase {
protected:
    void SetUp() override;
    void TearDown() override;

    double addProject(const QString& name);
    qint64 program(const QString& date, const QString& start, const QString& end,
                   const QString& time, double amount = 0, double project = 0);
    qint64 activity(const QString& date, const QString& start, const QString& end,
                    const QString& text = QStringLiteral("Planung"), double project = 0,
                    const QString& time = QStringLiteral("00:00:00"));
    qint64 money(const QString& date, double amount);
    // An activity without times ("-" as its end).
    qint64 untimedActivity(const QString& date, const QString& text = QStringLiteral("Planung"));
    void setOption(const QString& name, double value, double project = 0);
    void setFlag(const QString& name, bool on, double project = 0);
    void addPrice(const QString& program, double price, bool ignore = false);

    // "start-end time amount" of the booking, e.g. "09:00:00-11:00:00 01:30:00 15.01".
    QString values(qint64 key);
    // The processing time of the booking: the clock's time once it was rewritten.
    QString processed(qint64 key);

    double project = 0;
    RegionScope region{RegionScope::german(), QDateTime(QDate(2025, 6, 2), QTime(8, 0, 0))};
};
