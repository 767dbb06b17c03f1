#pragma once

#include <QString>

namespace mdlMain {

// True while every project is being exported; budget messages wait meanwhile.
extern bool bgExportComplete;

} // namespace mdlMain

namespace mdlKernelExtensionsDesktop {

// Brings the main window's budget display up to date for the amount of the current view of the
// project set of that name (empty: the active project).
void CalculateBudgetInProjectWindow(const QString& setName, double amount);

} // namespace mdlKernelExtensionsDesktop
