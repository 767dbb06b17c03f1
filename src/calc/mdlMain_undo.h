#pragma once

namespace mdlMain {

// The calculation options of the active project, saved between an undo and its redo.
extern double dgCalcProjectPrice;
extern bool bgCalcWithTimes;
extern bool bgLinkedTimesSimple;
extern bool bgLinkedTimesComplex;

// Undoes the recorded step; a second call redoes it. The active project's activities are
// recalculated afterwards.
void Rollback();

} // namespace mdlMain
