#pragma once

// The calculation answers what the subsystems below it ask of it.
namespace CalcAnswers {

void install();

} // namespace CalcAnswers
