#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>

namespace fw {
class Database;
}

// The bookings of one operation on many rows, held in a temporary table of the connection so
// that one statement reaches them all instead of one statement per booking. Each entry keeps its
// place (iOrder, from 1), a kind and a value for the operation's own use. The table is emptied
// when the object ends; one operation uses it at a time.
class KeySet {
public:
    struct Entry {
        qint64 key = 0;
        int kind = 0;
        double value = 0;
    };

    explicit KeySet(fw::Database& db);
    ~KeySet();
    KeySet(const KeySet&) = delete;
    KeySet& operator=(const KeySet&) = delete;

    // Appends the entries in their order; a key already held is passed over.
    void add(const QList<Entry>& entries);
    void clear();
    qint64 count();

    // The table's name and a SELECT of its keys, for the statements of the operation.
    static QString table();
    static QString keys();

private:
    fw::Database& m_db;
};
