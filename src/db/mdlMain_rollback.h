#pragma once

#include <QString>

namespace mdlMain {

// Set when the recorded step is a calculation of activities; cleared by every new step.
extern bool bgCalculatedValues;

// Records a booking for the step that can be undone: "ins", "upd" or "del" start a new step,
// "insAll", "updAll" and "delAll" add to it, "cle" empties it.
void SetRollback(double key, const QString& action);

} // namespace mdlMain
