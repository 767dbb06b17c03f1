#pragma once

#include "db/CProjects.h"
#include "fw/Database.h"

#include <QString>
#include <QVariantList>

// Bookings of one new project, 40 a day from 01.01.2015 on: program time, every tenth an
// activity, every hundredth a cost. The sample bookings of a new database make way first.
// Gives the project's key.
inline qint64 generateLogBookings(fw::Database& db, const QString& project, int count) {
    db.execute(QStringLiteral("DELETE FROM T_SysActionLog"));
    CProjects().AddNewProject(project);
    const qint64 key = qint64(CProjects().GetProjectKey(project));
    db.execute(QStringLiteral(
                   "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < "
                   "?), d(i, day) AS (SELECT i, date('2015-01-01', '+' || (i / 40) || "
                   "' days') FROM n) "
                   "INSERT INTO T_SysActionLog SELECT i + 1, '', '', ?, "
                   "CASE WHEN i % 100 = 0 THEN 'Porto' ELSE 'Editor - Dokument ' || (i % 50) END, "
                   "substr(day, 9, 2) || '.' || substr(day, 6, 2) || '.' || substr(day, 1, 4), "
                   "printf('%02d:%02d:00 Uhr', (i % 40) * 10 / 60 + 6, (i % 40) * 10 % 60), "
                   "CASE WHEN i % 100 = 0 THEN '-' ELSE printf('%02d:%02d:00 Uhr', (i % 40) * 10 "
                   "/ 60 + 6, (i % 40) * 10 % 60 + 5) END, "
                   "CASE WHEN i % 100 = 0 THEN '00:00:00' ELSE '00:05:00' END, "
                   "(i % 7) * 1.25, 0, CASE WHEN i % 10 = 5 THEN 1 ELSE 0 END, day FROM d"),
               {count - 1, key});
    return key;
}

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
