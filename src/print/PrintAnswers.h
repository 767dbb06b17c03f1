#pragma once

// The time sheet answers the report chooser below it: its print of a report.
namespace PrintAnswers {

void install();

} // namespace PrintAnswers
