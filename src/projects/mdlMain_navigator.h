#pragma once

#include <QString>

namespace mdlMain {

// True while the set members window or the archive window is open: the navigator then activates
// nothing.
extern bool bgNoFillLog;
// Set when the navigator window closes, never set back during the run.
extern bool bgWinAppClosed;

// Places the project navigator (reset: its default size and place; otherwise the stored geometry
// when the option "ShowProjectSwitch" is -1) and shows it while its Fenster item is checked.
void ShowProjectSwitcher(bool reset);

// Rebuilds the navigator's rows: the projects outside any set, then one folder row per set.
// Does nothing unless the option "ShowProjectSwitch" is -1 or the navigator is open.
void FillProjectSwitcher();

// Rebuilds the rows as FillProjectSwitcher does; the sets the user had expanded stay expanded.
void RefillProjectSwitcher();

// Moves the text styles of the navigator's project rows: reset makes every row plain, then the
// rows of the project (or, for an empty project, of the set) get the given styles.
void SetTextPropertyInProjectSwitcher(const QString& project, const QString& projectSet, bool reset,
                                      bool bold, bool italic, bool underline);

// The confirmed deletion of the navigator's selected entry: it goes into the archive; then the
// navigator is placed and refilled, the main list emptied, the archive window shown, and an
// archived active target gives way to the default project.
void ArchiveSelectedEntry();

} // namespace mdlMain
