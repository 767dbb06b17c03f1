#pragma once

#include <QString>

namespace mdlMain {

// Prints the named report for the current view of the main window: "Stundenzettel" as the
// built-in time sheet, any other name as the report template of that name, each with its own
// page setup (asked first). With preview the time sheet draws its head, the first two rows and
// the view's totals onto the report chooser's preview page instead. The start and end columns
// are shown for the run and hidden again after it.
void PrintActualView(const QString& reportName, bool preview);

} // namespace mdlMain
