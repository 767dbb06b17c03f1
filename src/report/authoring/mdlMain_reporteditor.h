#pragma once

#include <QString>

namespace mdlMain {

// Deletes the report editor's two snapshot files " Rollback" and " Reload" of the report folder.
void DeleteRollbackFiles();

// The report editor's saving of the template being edited, and its deletion of a template file
// (with its resource folder) by file name.
void SaveReportInEditor();
void DeleteReportInEditor(const QString& fileName);
// The report chooser's loading of a template, by file name, into the editor (opened for it).
void LoadReportInEditor(const QString& fileName);

} // namespace mdlMain
