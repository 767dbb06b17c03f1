#pragma once

#include "fw/ListBox.h"
#include "log/LogTargets.h"
#include "support/EmptyDatabase.h"
#include "support/RegionScope.h"

#include <QLabel>
#include <QPixmap>
#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

// One booking as the tests write it straight into the action log, texts in stored form.
struct Booking {
    double project = 0;
    QString text;
    QString date = QStringLiteral("10.03.2025");
    QString start = QStringLiteral("10:00:00 Uhr");
    QString end = QStringLiteral("10:30:00 Uhr");
    QString time = QStringLiteral("00:30:00");
    double amount = 0;
    int action = 0;
    int ignore = 0;
};

// An empty database with German regional settings, a main list of 8 columns (6 shown), the
// totals labels and the four row pictures, and helpers to write projects, sets, options,
// prices and bookings.
class LogFixture : public EmptyDatabase {
protected:
    void SetUp() override;
    void TearDown() override;

    // Keeps the sample data of a first start instead of emptying the database.
    bool withSampleData = false;

    double addProject(const QString& name);
    void addMember(const QString& set, const QString& project);
    void addPrice(double project, const QString& program, double price);
    qint64 add(const Booking& booking);
    // A cost (amount >= 0) or revenue (amount < 0): its end is "-".
    qint64 addMoney(double project, const QString& text, double amount,
                    const QString& date = QStringLiteral("10.03.2025"));
    // A Double option ("CalcProjectPrice"), an Integer option ("WithMwSt"), a global flag.
    void setOption(double project, const QString& name, double value);
    void setInteger(double project, const QString& name, int value);
    void setFlag(const QString& name, bool on);

    QStringList column(int column) const;

    RegionScope region;
    fw::ListBox list;
    QLabel lblCompleteTime, lblCosts, lblTax, lblTaxes, lblExchange, lblProfit;
    QPixmap text{2, 2}, textCalc{2, 2}, costs{2, 2}, exchange{2, 2};
    LogTargets targets;
};
