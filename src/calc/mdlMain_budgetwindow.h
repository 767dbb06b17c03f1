#pragma once

#include <optional>

namespace mdlMain {

// Fills the budget window from the active project's row: its budget ("x.xx" in silent mode)
// and its alert switch.
void SetBudgetWindow();
// Stores the budget window's values into the active project's row and clears both budget
// alert flags, so the alerts can show again for the changed budget. The budget text is read
// before; budget is what it reads as, none to keep the stored budget (hidden "x.xx").
void SetBudgetOptions(const std::optional<double>& budget);

} // namespace mdlMain
