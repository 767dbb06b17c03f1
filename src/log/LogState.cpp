#include "log/LogState.h"

#include "fw/Database.h"

QVariantList LogDataState(fw::Database& db) {
    // A temporary table lives as long as its connection: a new connection has none and gets a
    // number of its own.
    static qint64 connections = 0;
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_temp_master WHERE name = "
                                 "'kvht_LogState'"))
            .toInt() == 0) {
        db.execute(QStringLiteral("CREATE TEMP TABLE kvht_LogState (iConnection INTEGER)"));
        db.execute(QStringLiteral("INSERT INTO temp.kvht_LogState VALUES (?)"), {++connections});
    }
    return {db.scalar(QStringLiteral("SELECT iConnection FROM temp.kvht_LogState")),
            db.scalar(QStringLiteral("SELECT total_changes()")),
            db.scalar(QStringLiteral("PRAGMA data_version"))};
}
