#pragma once

#include <QString>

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

// Undoes the recorded step, a second call redoes it, with the calculation options of the step's
// project: an undone calculation sets them aside and zeroes them, a redo writes them back. Saved
// options only ever return to the step and the project they were saved for.
void RollbackStep();

} // namespace mdlMain
