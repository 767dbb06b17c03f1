#pragma once

#include "exchange/ViewFile.h"

#include <QString>
#include <optional>

class CGenerateICS;

namespace mdlMain {

// Exports the main window's current view. kind "Excel" writes CSV (horacounter: the smartphone
// variant, windows: the Windows variant, neither: the Macintosh variant), "ICS" an iCalendar file.
void ExportActualView(const QString& kind, bool horacounter, bool windows);
// Writes the current view as a booking file: into a file the user chooses (askFile) or into
// path without a word when the view is empty. Asked for the file, it tells when texts came out
// changed, as the flavour's encoding lacks characters of theirs. What was written, nothing when
// the view gave no row; none when the file could not be written (an earlier file stays): the
// user has been told, or failure, when given, holds the message for the caller to tell.
std::optional<ViewFile> ExportToExcel(bool askFile, const QString& path, bool horacounter,
                                      bool windows, QString* failure = nullptr);
// Exports every project into a folder the user chooses, in the variant of the two flags.
void ExportAllProjects(bool horacounter, bool windows);
// The activities of the project, or else of the set's members, into a file the user chooses,
// then offers to open it.
void ExportToICS(const QString& project, const QString& projectSet);
// Appends the activities of one project that the main view's filter admits.
void ExportICSAddTo(CGenerateICS& writer, const QString& project);
// A name as one component of a file name in a folder: a path separator becomes "_".
QString FileNameOf(const QString& name);

// The import window frmImport and the converter window frmMainKVHTConvert.
void ShowImport();
void ShowKVHTConvert();

} // namespace mdlMain
