#pragma once

// The report windows answer what the folders below them ask: the reports window, the subject of
// a report run, and saving or deleting the report in the editor after a confirmation.
namespace ReportAnswers {

void install();

} // namespace ReportAnswers
