#pragma once

#include "fw/Database.h"
#include "fw/RecordSet.h"

#include <QStringList>

// Every row of every table of a database, as text: two files hold the same data when their
// dumps are equal.
inline QStringList tableDump(fw::Database& db) {
    QStringList rows;
    fw::RecordSet tables =
        db.select("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
    for (; !tables.eof(); tables.moveNext()) {
        const QString table = tables.text("name");
        fw::RecordSet rs = db.select(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        for (; !rs.eof(); rs.moveNext()) {
            QStringList values{table};
            for (int i = 1; i <= rs.fieldCount(); ++i)
                values << rs.idxField(i).toString();
            rows << values.join('|');
        }
    }
    return rows;
}

// The same of the database file, read through a connection of its own; {"unlesbar"} when it does
// not open.
inline QStringList tableDumpOf(const QString& file) {
    fw::Database other;
    other.databaseFile = file;
    return other.connect() ? tableDump(other) : QStringList{"unlesbar"};
}
