#pragma once

#include <QDateTime>
#include <QString>

namespace mdlMain {

// True while the window that takes the front program into the price list is open.
extern bool bgAddProg;
// True from a press of "Pause" in the control window until the press of "Start".
extern bool bgPaused;

// The front program or document of the previous recording tick, and of the current one.
extern QString sgPreviousProcess;
extern QString sgActualFrontProcessName;
// The process id of the front application that GetActualFrontProcessName named last; 0 when
// its window names none.
extern qint64 igActualFrontProcessId;
// Start time of the running booking or of the manual watch, as FormatTimeToGerman writes it, and
// the moment it names: lengths are counted from the moment, which the wall clock's time of day
// cannot give on the nights the clock changes.
extern QString sgActiveStartTime;
extern QDateTime gActiveStart;
// Date of the last start or stop, end time and duration of the last stop (pause or manual watch).
extern QString sgStartDate;
extern QString sgEndTime;
extern QString sgTime;
// The day of the month of the last recording tick.
extern int igActiveDay;
// The mouse position at the last idle check.
extern double dgLastMouseX;
extern double dgLastMouseY;

// Closes every booking that is still running: now when it started today (after a sleep that
// recording has not yet noticed: at its last look before it), otherwise at "23:59:59 Uhr" of its
// own day, priced with its own project. Nothing is committed.
void CloseRunningBookings();

// Sets the start time and its moment.
void SetActiveStart(const QDateTime& moment);

// Stores where the mouse stands now, for the idle stop.
void StoreMousePosition();

} // namespace mdlMain

namespace recording {

// A project database is open.
bool databaseOpen();

} // namespace recording
