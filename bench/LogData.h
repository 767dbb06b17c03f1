#pragma once

#include "db/CProjects.h"
#include "fw/Database.h"
#include "log/ActionLog.h"

#include <QString>
#include <QVariantList>

// Bookings of the project on 01.01.2024, keys 1 to count: every second a cost of 5 without
// times, the others five minutes of program time.
inline void generateCostAndProgramBookings(fw::Database& db, double projectKey, int count) {
    db.execute(QStringLiteral(
                   "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < ?) "
                   "INSERT INTO T_SysActionLog SELECT k, 'Montag, 1. Januar 2024', "
                   "'10:00:00 Uhr', ?, 'Editor ' || (k % 50), '01.01.2024', CASE k % 2 WHEN 0 "
                   "THEN '-' ELSE '10:00:00 Uhr' END, CASE k % 2 WHEN 0 THEN '-' ELSE "
                   "'10:05:00 Uhr' END, '00:05:00', 5, 0, 0, '2024-01-01' FROM n"),
               {count, projectKey});
}

// Bookings of the project on days from 01.01.2015 on, 100 a day every five minutes from 06:00,
// keys 1 to 100 per day: of each ten the first a cost of Porto without times, the last an
// activity, the others five minutes of program time.
inline void generateDaysOfBookings(fw::Database& db, double projectKey, int days) {
    db.execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?), "
            "d(i, day, m) AS (SELECT i, date('2015-01-01', '+' || (i / 100) || ' days'), "
            "360 + (i % 100) * 5 FROM n) "
            "INSERT INTO T_SysActionLog SELECT i + 1, '', '', ?, "
            "CASE i % 10 WHEN 0 THEN 'Porto' WHEN 9 THEN 'Planung' ELSE 'Programm ' || (i % 50) "
            "END, substr(day, 9, 2) || '.' || substr(day, 6, 2) || '.' || substr(day, 1, 4), "
            "CASE i % 10 WHEN 0 THEN '-' ELSE printf('%02d:%02d:00 Uhr', m / 60, m % 60) END, "
            "CASE i % 10 WHEN 0 THEN '-' ELSE printf('%02d:%02d:00 Uhr', (m + 5) / 60, "
            "(m + 5) % 60) END, CASE i % 10 WHEN 0 THEN '00:00:00' ELSE '00:05:00' END, "
            "(i % 7) * 1.25, 0, i % 10 = 9, day FROM d"),
        {days * 100 - 1, projectKey});
}

// Brings the database into the state a started program leaves it in: the main list's indexes, the
// kept sums with their triggers and the start's repair with its index, which every booking
// written or deleted then pays. Commits.
inline void prepareAsStarted(fw::Database& db) {
    ActionLog::PrepareViews(db);
    CProjects().RepairAfterACrash();
    db.commit();
}

// The log of a heavy user in the project, keys from firstKey on: 100 bookings a day from
// 01.01.2015 on, every five minutes from 06:00; every hundredth a cost of Porto without times,
// every tenth an activity, the others five minutes of program time.
inline void generateStandardLog(fw::Database& db, double projectKey, int count,
                                qint64 firstKey = 1) {
    db.execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?), "
            "d(i, day, m) AS (SELECT i, date('2015-01-01', '+' || (i / 100) || ' days'), "
            "360 + (i % 100) * 5 FROM n) "
            "INSERT INTO T_SysActionLog SELECT ? + i, '', '', ?, "
            "CASE WHEN i % 100 = 0 THEN 'Porto' WHEN i % 10 = 5 THEN 'Planung ' || (i % 30) "
            "ELSE 'Editor - Dokument ' || (i % 50) END, "
            "substr(day, 9, 2) || '.' || substr(day, 6, 2) || '.' || substr(day, 1, 4), "
            "CASE WHEN i % 100 = 0 THEN '-' ELSE printf('%02d:%02d:00 Uhr', m / 60, m % 60) END, "
            "CASE WHEN i % 100 = 0 THEN '-' ELSE printf('%02d:%02d:00 Uhr', (m + 5) / 60, "
            "(m + 5) % 60) END, CASE WHEN i % 100 = 0 THEN '00:00:00' ELSE '00:05:00' END, "
            "CASE WHEN i % 100 = 0 THEN 5 ELSE (i % 7) * 1.25 END, 0, i % 10 = 5, day FROM d"),
        {count - 1, firstKey, projectKey});
}

// The default project of a new database with a log of count bookings as generateStandardLog
// makes it, in place of the sample bookings, prepared as a started program leaves it. Gives the
// project's key.
inline qint64 useStandardLog(fw::Database& db, int count) {
    db.execute(QStringLiteral("DELETE FROM T_SysActionLog"));
    db.execute(QStringLiteral("DELETE FROM T_SysRollbackTable"));
    const qint64 key = qint64(CProjects().GetProjectKey(CProjects().GetDefaultProject()));
    generateStandardLog(db, double(key), count);
    prepareAsStarted(db);
    return key;
}
