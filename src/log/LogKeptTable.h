#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct SqlPart;

namespace fw {
class Database;
}

// A value of a class's bookings that a kept table holds besides the sums: the greatest or least
// of an expression over the booking row.
struct KeptExtreme {
    QString column;
    // The expression over the booking row named by row ("NEW.", "OLD.", "b." or empty).
    QString (*of)(const QString& row);
    bool greatest;
    // A booking column the expression reads besides those that name the row, or empty.
    QString alsoReads = {};
};

// One table of sums that the database keeps by triggers on the action log: a row per project,
// grouping column and kind of booking (the stored flag, money or time, the sign of the amount)
// with the number of its bookings, their seconds, their cents and its extremes. An insert
// moves an extreme exactly; a booking that leaves a row while holding one of its extremes marks
// the row stale, and a reader sets its stale rows right from their bookings before it reads.
class LogKeptTable {
public:
    // index: the name and the columns of the table's index, "name (columns)".
    LogKeptTable(const QString& table, const QString& grouping, const QString& index,
                 const QStringList& triggers, const QList<KeptExtreme>& extremes);

    const QString& table() const { return m_table; }
    // Every object of the table: itself, its index, the index of its stale rows and its four
    // triggers (insert, delete, update within a row, update into another row).
    QStringList objects() const;
    // Whether every object is there as this version makes it.
    bool isComplete(fw::Database& db) const;
    void drop(fw::Database& db) const;
    // Drops and makes the table, fills it from the bookings, adds index and triggers. The
    // bookings are summed in runs of at most bookingsPerRun, each run sorted in memory.
    void create(fw::Database& db, int bookingsPerRun = kBookingsPerRun) const;
    // Sets the extremes of the stale rows that where (a condition on the table's columns)
    // selects right from their bookings.
    void refresh(fw::Database& db, const SqlPart& where) const;

    // About 10 MB of sorted bookings.
    static constexpr int kBookingsPerRun = 50000;

private:
    QString indexName() const;
    QString tableStatement(const QString& name) const;
    QString sumRun(const QString& run) const;
    QString addRun(const QString& run) const;
    void fill(fw::Database& db, int bookingsPerRun) const;
    QString classKey(const QString& row) const;
    QString classColumns(const QString& row) const;
    QString addRow(const QString& row) const;
    QString removeRow(const QString& row) const;
    QString changeWithinRow() const;
    QString watchedColumns() const;
    QStringList statements() const;

    QString m_table;
    QString m_grouping;
    QString m_index;
    QStringList m_triggers;
    QList<KeptExtreme> m_extremes;
    QStringList m_statements;
};
