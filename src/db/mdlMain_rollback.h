#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace mdlMain {

// Set when the recorded step is a calculation of activities; cleared by every new step.
extern bool bgCalculatedValues;
// The calculation options of a project, saved between an undo and its redo (or between a reset
// of calculated activities and its undo).
extern double dgCalcProjectPrice;
extern bool bgCalcWithTimes;
extern bool bgLinkedTimesSimple;
extern bool bgLinkedTimesComplex;

// Records a booking for the step that can be undone: "ins", "upd" or "del" start a new step,
// "insAll", "updAll" and "delAll" add to it, "cle" empties it. Options saved for an earlier step
// are dropped; options saved just before a new step (a reset) belong to that step.
void SetRollback(double key, const QString& action);
// The same for every booking whose key the SELECT gives (a statement of the program's own), in
// one statement.
void SetRollbackFor(const QString& keySelect, const QString& action);
// Starts the step of a reset of the project's calculated activities (the keys the SELECT gives)
// and keeps the project's calculation options with it: undoing the step puts them back into
// that project, redoing it resets them again, also when the project has no activity.
void SetRollbackOfCalcReset(double project, const QString& keySelect);

// Undoes the recorded step, a second call redoes it, with the calculation options of the step's
// project: an undone calculation sets them aside and zeroes them, a redo writes them back. Saved
// options only ever return to the step and the project they were saved for. True when the
// project's calculation options changed with it.
bool RollbackStep();
// The days (yyyy-mm-dd) of the recorded step's timed bookings and activities, as the step holds
// them and as the log holds them now: after an undo, the days whose activities it can change
// (a cost or revenue shapes no activity). None when such a booking has no day.
std::optional<QStringList> StepDays();

} // namespace mdlMain
