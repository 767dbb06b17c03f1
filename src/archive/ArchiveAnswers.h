#pragma once

// The archive answers what the navigator and the main window ask of it: taking a project or set
// out of the navigator into the archive, and its window.
namespace ArchiveAnswers {

void install();

} // namespace ArchiveAnswers
