#pragma once

#include <QString>

class QLineEdit;

// Display and input of times of day and durations.
namespace mdlMain {

// A time of day (duration false) or a duration in the form mdlMain::sgTimeFormat names.
QString FormatTime(const QString& time, bool duration);
// The same in the given form ("hh:mm:ss", "hh:mm", "mm:ss", "Industriestunden").
QString FormatTime(const QString& time, bool duration, const QString& timeFormat);
// What the user typed into a start or end time field, as "hh:mm:ss"; "00:00:00" when unusable.
QString TimeInput(const QString& typed);
// Tidies a duration field; false when its text was unusable and became "00:00:00".
bool FormatTimeField(QLineEdit& field);
bool CheckForACorrectTime(const QString& time, bool timeOfDay, bool dashOnly);

} // namespace mdlMain
