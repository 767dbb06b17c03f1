/*
 * Creates and renames projects and project sets. ProjectNames checks a new name first, CProjects
 * or CProjectSets then stores it, and the navigator is placed and refilled afterwards.
 */
#include "projects/mdlKernelExtensionsDesktop_projects.h"

#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "projects/ProjectNames.h"
#include "projects/ProjectsHooks.h"
#include "projects/mdlMain_navigator.h"
#include "projects/mdlMain_projects.h"

namespace mdlKernelExtensionsDesktop {

void AddNewProject(const QString& project) {
    if (!ProjectNames::acceptProject(project))
        return;
    CProjects().AddNewProject(project);
    ProjectsHooks::hooks().CopyPricesFromMaster(project);
    mdlMain::SetDefaultProject();
    mdlMain::ShowProjectSwitcher(false);
    mdlMain::FillProjectSwitcher();
    // Comes after the refill, because activating a project styles its row, which must be in the
    // list by then.
    mdlMain::SetActiveProject(project, QString());
}

void AddNewProjectSet(const QString& projectSet) {
    // A new set is stored with the placeholder as its member, which addSetRows leaves out of the
    // row's member text.
    if (ProjectNames::acceptSet(projectSet))
        CProjectSets().AddNewProjectSet(projectSet, CProjectSets::kEmptyMember);
    mdlMain::ShowProjectSwitcher(false);
    mdlMain::FillProjectSwitcher();
}

} // namespace mdlKernelExtensionsDesktop

namespace mdlMain {

bool RenameProject(const QString& oldName, const QString& newName) {
    const bool renamed = ProjectNames::acceptProject(newName);
    if (renamed) {
        CProjects().UpdateProjectName(oldName, newName);
        // Sets refer to their members by name, so the new name must be carried into them too.
        if (IsProjectInProjectSet(oldName))
            CProjectSets().UpdateProjectNameInSets(oldName, newName);
        // A refused name keeps the active target; after a rename the default project's new
        // name becomes active.
        SetDefaultProject();
    }
    // Runs for a refused name as well; only the return value tells the caller the outcome.
    ShowProjectSwitcher(false);
    FillProjectSwitcher();
    return renamed;
}

bool RenameProjectSet(const QString& oldName, const QString& newName) {
    const bool renamed = ProjectNames::acceptSet(newName);
    if (renamed)
        CProjectSets().UpdateProjectSetName(oldName, newName);
    ShowProjectSwitcher(false);
    FillProjectSwitcher();
    return renamed;
}

} // namespace mdlMain
