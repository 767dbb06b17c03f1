#pragma once

#include <QString>

// The figures of the statistics window, computed from what the database, the options and the
// main window's current view give. The captions are also read back by the report start, so their
// prefixes and forms must stay as they are.
namespace StatisticsFigures {

struct Inputs {
    bool masked = false;
    bool isSet = false;
    double recordsInDB = 0;
    double recordsInView = 0;
    double recordsInTarget = 0; // bookings of the active project, or of the set's members
    double days = 0;            // D: distinct start dates of the current view
    double projectsInDB = 0;
    double setsInDB = 0;
    double amount = 0;        // A: total amount of the current view
    int seconds = 0;          // T: total duration of the current view
    double budget = 0;        // B
    double taxRate = 0;       // V: VAT rate of the active project in percent
    bool vatIncluded = false; // the active project's amounts and price include their VAT
    double vat = 0;           // W: the view's VAT as the main window shows it
    double vatOnTop = 0;      // the part of W that comes on top of the amounts
    double projectPrice = 0;  // P: the project's general hourly rate
    int usedShare = 0;        // n: whole percent of the budget used
    QString currency;         // C
};

struct Captions {
    QString recordsInDB, recordsInView, recordsInProjects, priceAtHour, priceAtHourUST,
        priceAtHourReal, daysInProject, timePerDay, amountPerDay, restTimeBudget, restBudget,
        budget, projectsInDB, projectSetsInDB;
};

Captions compute(const Inputs& in);

// x with two decimals and German grouping behind the currency symbol; with withSign a negative
// number carries "-" between symbol and digits.
QString money(const QString& currency, double x, bool withSign);

} // namespace StatisticsFigures
