#pragma once

#include <QString>

// Arithmetic on time-of-day texts ("08:30:00 Uhr") and duration texts ("100:00:00").
class CTime {
public:
    static int GetSecondsFromFormatedTime(const QString& time);
    // Seconds of the second text minus those of the first.
    static int CalculateDifferenceFromTimesInSeconds(const QString& first, const QString& second);
    // "hh:mm:ss" with as many hour digits as needed, or "mm:ss" when minutesOnly.
    static QString GetFormatedTimeFromSeconds(int seconds, bool minutesOnly);
    // The duration from start to end.
    static QString GetDifferencesFromTimes(const QString& start, const QString& end);
    static QString AddTimeOnOtherTime(const QString& first, const QString& second);
    // timeOfDay demands a stored time of day; dashOnly asks only whether the text is "-".
    static bool CheckTime(const QString& time, bool timeOfDay, bool dashOnly);
    static QString GetOldLongTimeFormat(const QString& time);
};
