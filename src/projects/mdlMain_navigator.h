#pragma once

namespace mdlMain {

// Places the project navigator (reset: its default size and place) and shows it when the options
// say so.
void ShowProjectSwitcher(bool reset);

// Refills the navigator with the projects and project sets of the database.
void FillProjectSwitcher();

} // namespace mdlMain
