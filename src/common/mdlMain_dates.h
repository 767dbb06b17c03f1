#pragma once

#include <QString>

class QDate;
class QLineEdit;
class QTime;

// Stored and displayed date texts, and their conversion to the system's date reader and SQL.
namespace mdlMain {

inline constexpr const char* kLanguage = "german";

// dd.mm.yyyy, or the long form "Montag, 5. Mai 2003".
QString FormatDateToGerman(const QDate& date, bool longForm);
// Weekday name by day-of-week number, 1 = Sunday; empty outside 1 to 7.
QString GetDayOfWeek(int dayOfWeek, bool longName);
// mode "Names": the month name read from characters 4 and 5 of a date text; mode "Numbers":
// the two-digit number of a month name; empty when nothing matches.
QString GetMonthInDate(const QString& text, const QString& mode);
// The stored time of day, "18:05:53 Uhr".
QString FormatTimeToGerman(const QTime& time);
QString FormatLongTimeToOldLongTime(const QString& time);
// A German date text in the system's short-date form, for the date reader; empty when no
// reading of it gives the date.
QString FormatDateToSystem(const QString& germanDate);
// A German date text as the SQL date yyyy-mm-dd.
QString FormatDateToSystemDB(const QString& germanDate);
// A date text in any display form, written in the form mdlMain::sgDateFormat names.
QString FormatDate(const QString& dateText);
// The same in the given form ("30.05.2003", "30. Mai 2003", ...).
QString FormatDate(const QString& dateText, const QString& dateFormat);
// A date in the given form, as the text overload writes its German date text; any other form
// gives "30.05.2003".
QString FormatDate(const QDate& date, const QString& dateFormat);
// Normalises what the user typed into a date field (day first, with points) and completes it
// with the current month and year. With wildcards a "*" stays and the text is not completed.
void FormatDateField(QLineEdit& field, bool wildcards);

} // namespace mdlMain
