#pragma once

#include <QString>

class QWidget;

namespace mdlMain {

// Sets or clears the check mark of the Fenster item that stands for the named window
// ("frmMainMenu", "frmProjectSwitcher", "frmAddCosts", "frmBudget", "frmPrograms", "frmArchive",
// "frmControlWindow", "frmInfo"); any other name changes nothing.
void SetMenuCheck(const QString& window, bool on);

// Appends to the Fenster menu a checked entry for an open window, captioned with the title and
// named "mnu_" + the title with blanks as "_"; a second call for the same title adds nothing.
// With remove, deletes the entries so captioned (never the first item). When the window is given,
// its entry also goes when the window is destroyed, whatever its title is by then.
void AddWindowInMenu(const QString& title, bool remove, QWidget* window = nullptr);

// True when a visible window bears exactly this title, or a Fenster item exactly this name.
bool IsWindowsOpen(const QString& name);

} // namespace mdlMain
