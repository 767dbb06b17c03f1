#pragma once

#include <QString>

namespace mdlKernelExtensionsDesktop {

// Creates the project with the price master's settings, places and refills the navigator and
// makes the project the active one. A name that a project bears, or the set members'
// placeholder, is refused with a message.
void AddNewProject(const QString& project);
// Creates an empty project set; a name that a set bears is refused with a message. The active
// target stays.
void AddNewProjectSet(const QString& projectSet);
// Adds the project to the set shown in the set members window, unless the navigator's selected
// row is a set or the window already lists the project (then with a message). True when added.
bool AddNewProjectInSet(const QString& project, const QString& projectSet);

} // namespace mdlKernelExtensionsDesktop
