#pragma once

#include "log/LogRow.h"
#include "log/LogTargets.h"

#include <QDate>
#include <QHash>
#include <QString>

class CProjects;

// Writes bookings of an action-log result as rows of the main list. One writer serves one fill:
// the silent mode, the projects' price options and their program prices are read once per
// fill and project, not once per row.
class LogRowWriter {
public:
    explicit LogRowWriter(const LogTargets& targets);

    // "CalcAction", "Action", "Program", "Cost" or "Exchange" for booking i.
    QString kind(const CProjects& result, int i);
    // The same for a booking of these values.
    QString kind(bool isAction, double projectKey, const QString& endTime, double amount);
    // Booking i as a row: cells 0 to 5 shown, 6 the booking key, 7 its hourly rate.
    LogRow row(const CProjects& result, int i);
    // Appends booking i as a row to the fill's targets.
    void write(const CProjects& result, int i);
    // Appends a row to the fill's targets: to its plain rows when it has them, else to its list.
    void add(LogRow row);

    bool silent() const { return m_silent; }
    // The project options "CalcProjectPrice" and "ProjectPrice".
    double calcPrice(double projectKey);
    double projectPrice(double projectKey);
    // The hourly rate of a booking: its program's price in its project, else for an activity
    // the project's calculation price, else the project's price.
    double rate(const QString& text, double projectKey, bool isAction);
    // The row picture of an activity, a cost or a revenue; none for program time.
    const QPixmap* picture(bool isAction, double projectKey, const QString& endTime, double amount);

    // The cells of a date, a time of day or a duration in the forms of the fill's targets.
    QString dateCell(const QString& date) const;
    QString dateCell(const QDate& date) const;
    QString timeCell(const QString& time, bool duration) const;
    // Whether the start and the end cell are written.
    bool startCells() const;
    bool endCells() const;
    // Cell 5: the amount text, masked in silent mode; the amount itself rides along (in the
    // list as the cell's tag), for readers that need the number whatever the list shows.
    void setAmount(LogRow& row, double amount) const;

    // "€1.234,50", "€-12,50": the currency and the amount with two decimals.
    static QString amountText(double amount);

private:
    // Cells 2 to 5 of the row right-aligned.
    static void alignRight(fw::ListBox& list, int row);
    // The form the date cells take.
    const QString& dateForm() const;
    double option(QHash<qint64, double>& cache, double projectKey, const char* name);
    double programPrice(const QString& text, double projectKey);

    LogTargets m_targets;
    bool m_silent;
    QHash<qint64, double> m_calcPrices;
    QHash<qint64, double> m_projectPrices;
    // Per project: stored program text -> price.
    QHash<qint64, QHash<QString, double>> m_programPrices;
    // Stored date -> its cell: a day's bookings share the date, whose reading is costly.
    mutable QHash<QString, QString> m_dateCells;
};
