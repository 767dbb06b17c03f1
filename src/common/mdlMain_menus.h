#pragma once

#include <QString>

namespace mdlMain {

// Sets or clears the check mark of the Fenster item that stands for the named window
// ("frmMainMenu", "frmProjectSwitcher", "frmAddCosts", "frmBudget", "frmPrograms", "frmArchive",
// "frmControlWindow", "frmInfo"); any other name changes nothing.
void SetMenuCheck(const QString& window, bool on);

} // namespace mdlMain
