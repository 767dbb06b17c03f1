#pragma once

// The archive answers what the navigator, the main window and the yes/no window ask of it:
// taking a project or set out of the navigator into the archive and back, deleting an archived
// entry, and its window.
namespace ArchiveAnswers {

void install();

} // namespace ArchiveAnswers
