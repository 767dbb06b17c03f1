/*
 * Registers the archive's functions with the hooks of the navigator, the main window and the
 * yes/no window, so that a call made through one of these hooks ends in the archive code. The
 * navigator and the main window share one ShowArchive.
 */
#include "archive/ArchiveAnswers.h"

#include "archive/mdlKernelExtensionsDesktop_archive.h"
#include "archive/mdlMain_archive.h"
#include "confirm/ConfirmHooks.h"
#include "mainwindow/MainWindowHooks.h"
#include "projects/ProjectsHooks.h"

namespace ArchiveAnswers {

void install() {
    ProjectsHooks::Hooks& projects = ProjectsHooks::hooks();
    projects.AddNewObjectInArchive.set(mdlKernelExtensionsDesktop::AddNewObjectInArchive);
    projects.AddNewObjectInProjectSwitcher.set(
        mdlKernelExtensionsDesktop::AddNewObjectInProjectSwitcher);
    projects.FillArchive.set(mdlMain::FillArchive);
    projects.ShowArchive.set(mdlMain::ShowArchive);
    MainWindowHooks::hooks().ShowArchive.set(mdlMain::ShowArchive);
    ConfirmHooks::hooks().DeleteSelectedArchiveEntry.set(mdlMain::DeleteSelectedArchiveEntry);
}

} // namespace ArchiveAnswers
