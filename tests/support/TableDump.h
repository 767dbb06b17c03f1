#pragma once

#include "fw/Database.h"
#include "fw/RecordSet.h"

#include <QSet>
#include <QStringList>

#include <string>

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

// The rows that one dump holds and the other lacks, one a line: "- " before a row only `before`
// holds, "+ " before one only `after` holds. Empty when both hold the same rows.
inline std::string changedRows(const QStringList& before, const QStringList& after) {
    const QSet<QString> old(before.begin(), before.end());
    const QSet<QString> now(after.begin(), after.end());
    QStringList changed;
    for (const QString& row : before)
        if (!now.contains(row))
            changed << QStringLiteral("- ") + row;
    for (const QString& row : after)
        if (!old.contains(row))
            changed << QStringLiteral("+ ") + row;
    return changed.join(QLatin1Char('\n')).toStdString();
}
