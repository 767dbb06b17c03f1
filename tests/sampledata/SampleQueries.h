/*
 * Gives the sample-data tests short queries that all run through scalar on the active connection,
 * which must therefore be open.
 */
#pragma once

#include "db/mdlMain_database.h"
#include "fw/Database.h"

#include <QMap>
#include <QStringList>
#include <QVariant>

// Queries on the global connection shared by the sample-data tests.
namespace sampletest {

inline const QStringList kSampleTables = {
    QStringLiteral("T_SysProjects"),      QStringLiteral("T_SysActionLog"),
    QStringLiteral("T_SysProjectGroups"), QStringLiteral("T_SysTemplates"),
    QStringLiteral("T_SysDictionary"),    QStringLiteral("T_SysPrograms"),
    QStringLiteral("T_SysDynOptions")};

inline QVariant scalar(const QString& sql, const QVariantList& params = {}) {
    return mdlMain::ActiveConnection().scalar(sql, params);
}

// The condition is pasted in as SQL, so callers quote text values themselves; the default of 1 is
// true for every row.
inline qint64 count(const QString& table, const QString& where = QStringLiteral("1")) {
    return scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where))
        .toLongLong();
}

// Only row counts are compared, so a changed value in a row does not show here.
inline QMap<QString, qint64> tableSizes() {
    QMap<QString, qint64> sizes;
    for (const QString& table : kSampleTables)
        sizes[table] = count(table);
    return sizes;
}

} // namespace sampletest
