#pragma once

namespace mdlMain {

// Deletes the report editor's two snapshot files " Rollback" and " Reload" of the report folder.
void DeleteRollbackFiles();

} // namespace mdlMain
