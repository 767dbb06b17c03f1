#pragma once

#include <QString>

namespace mdlMain {

// Whether the last import refused its file; nothing of a refused file was kept.
extern bool bgImportError;
// Whether the user cancelled the last import; nothing of its file was kept.
extern bool bgImportCancelled;

// Reads the booking file, template file or calendar (".ics") at path into the project:
// replacing its bookings (or all templates), or with sync adding only what it lacks. The whole
// file is read and checked first; a refusal shows why and changes nothing. toImportTable stages
// the bookings in the import table instead of booking them. An import that runs for more than a
// few seconds shows its progress and can be cancelled.
void Import(const QString& project, const QString& path, bool sync, bool toImportTable);

} // namespace mdlMain
