#pragma once

// The background copy of the database files.
namespace mdlKernelExtensionsDesktop {

// Starts the copy of the database files on a thread of its own and returns at once.
void BackupDBs(bool withCompact);
// Returns when a running copy has ended; quit calls it before it closes the database.
void WaitForBackupDBs();

} // namespace mdlKernelExtensionsDesktop
