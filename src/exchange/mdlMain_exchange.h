#pragma once

#include <QString>

namespace mdlMain {

// Exports the main window's current view. kind "Excel" writes CSV (horacounter: the smartphone
// variant, windows: the Windows variant, neither: the Macintosh variant), "ICS" an iCalendar file.
void ExportActualView(const QString& kind, bool horacounter, bool windows);
// Exports every project into a folder the user chooses, in the variant of the two flags.
void ExportAllProjects(bool horacounter, bool windows);
// The import window frmImport and the converter window frmMainKVHTConvert.
void ShowImport();
void ShowKVHTConvert();

} // namespace mdlMain
