#pragma once

// The report windows answer what the folders below them ask: the reports window, and saving or
// deleting the report in the editor after a confirmation, and the editor's colouring.
namespace ReportAnswers {

void install();

} // namespace ReportAnswers
