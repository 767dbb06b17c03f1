#pragma once

#include <QString>

// The archive operations that the navigator, the yes/no window and the archive window start.
// Each refuses with its own message what would give two entries of one kind and name, and a
// move that the database refuses midway leaves both sides as they were and says so.
namespace mdlKernelExtensionsDesktop {

// Moves the navigator's entry of that name (its kind from the navigator's selected row) into the
// archive and commits; the main list then shows no project. True when it was moved.
bool AddNewObjectInArchive(const QString& name);
// Restores the archived entry of that name (its kind from the archive window's selected row) into
// the live tables and commits. True when it was restored.
bool AddNewObjectInProjectSwitcher(const QString& name);
// Deletes the archived project (a non-empty project name), or else the archived set, for good;
// the deletion waits for the program's next commit.
void DeleteFromArchive(const QString& project, const QString& projectSet);

} // namespace mdlKernelExtensionsDesktop
