#pragma once

#include <QString>

// The archive of projects and project sets. Moving entries in and out is the archive's own work;
// until it is built nothing is moved and both moves report False.
namespace mdlKernelExtensionsDesktop {

// Moves the navigator's entry of that name into the archive; True when it was moved.
bool AddNewObjectInArchive(const QString& name);
// Restores the archived entry of that name into the navigator; True when it was restored.
bool AddNewObjectInProjectSwitcher(const QString& name);

} // namespace mdlKernelExtensionsDesktop

namespace mdlMain {

void FillArchive();
void ShowArchive();

} // namespace mdlMain
