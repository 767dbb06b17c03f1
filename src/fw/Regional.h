#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <QTime>

namespace fw {

// The regional settings the system formats and reads dates and numbers with: its short date,
// abbreviated date and long time texts, its date reader and its number format. They come from
// the user's locale; tests set them to reach other regions.
class Regional {
public:
    struct Settings {
        QString shortDate;       // QDate pattern, e.g. "dd.MM.yyyy" or "M/d/yy"
        QString abbreviatedDate; // QDate pattern, e.g. "dd.MM.yyyy" or "MMM d, yyyy"
        QString longTime;        // QTime pattern with seconds, e.g. "HH:mm:ss" or "h:mm:ss AP"
        QChar decimalPoint;
        QChar groupSeparator;
    };

    static const Settings& settings();
    static void set(const Settings& settings);
    // Back to the settings of the locale (the user's, unless the program set one).
    static void reset();
    static Settings fromLocale();

    static QString shortDate(const QDate& date);
    static QString abbreviatedDate(const QDate& date);
    static QString longTime(const QTime& time);
    // The long date of the locale, with its weekday and month names ("Montag, 5. Mai 2003").
    static QString longDate(const QDate& date);

    // Reads a date written in the order of the short date (day, month and year as numbers,
    // any non-digits between them); two-digit years fall into 1950 to 2049. False when the text
    // names no existing date.
    static bool readDate(const QString& text, QDate& date);
    // The same, in the order day, month, year whatever the region.
    static bool readDayMonthYear(const QString& text, QDate& date);

    // The number a text begins with, written with the regional decimal point; 0 for none.
    static double readNumber(const QString& text);
    // Formats with a mask such as "0.00", "-0.00", "###,##0.00": the decimals after the mask's
    // point, thousands grouping when the mask has a comma, regional separators.
    static QString formatNumber(double value, const QString& mask);
    // The same with the given separators in place of the regional ones.
    static QString formatNumber(double value, const QString& mask, QChar decimalPoint,
                                QChar groupSeparator);
};

} // namespace fw
