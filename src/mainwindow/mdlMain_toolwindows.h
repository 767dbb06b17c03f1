#pragma once

namespace mdlMain {

// The window that books a cost or a revenue, with the check mark of "Kosten bzw. Ertrag buchen".
void ShowAddCosts();
// The statistics window, with the check mark of "Informationen"; behind the access password.
void ShowInfo();
// The statistics window itself, shown and raised (after the access password).
void ShowInfoWindow();
// The budget window of the active project, with the check mark of "Budget"; behind the access
// password. Refused, with the window closed, in a project set and without an active project.
void ShowBudget();

} // namespace mdlMain
