#pragma once

#include <QString>

namespace mdlMain {

// Set when the recorded step is a calculation of activities; cleared by every new step.
extern bool bgCalculatedValues;
// The calculation options of the active project, saved between an undo and its redo.
extern double dgCalcProjectPrice;
extern bool bgCalcWithTimes;
extern bool bgLinkedTimesSimple;
extern bool bgLinkedTimesComplex;

// Records a booking for the step that can be undone: "ins", "upd" or "del" start a new step,
// "insAll", "updAll" and "delAll" add to it, "cle" empties it.
void SetRollback(double key, const QString& action);

// Undoes the recorded step; a second call redoes it. The active project's activities are
// recalculated afterwards.
void Rollback();

} // namespace mdlMain
