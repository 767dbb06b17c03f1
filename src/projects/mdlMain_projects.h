#pragma once

#include "view/mdlMain_view.h"

#include <QString>
#include <functional>

class QComboBox;

namespace mdlMain {

// How a switch opens the statistics window again while it is shown; the shell sets it to its
// ShowInfo, which may ask for the access password first. Unset, the window simply reopens.
extern std::function<void()> gShowInfo;

// Makes the project (set empty) or the set (set not empty) the active target: titles of the main
// window and the control window, default project, navigator emphasis, VAT state, main list and
// statistics window follow. The running booking is the caller's business.
void SetActiveProject(const QString& project, const QString& projectSet);
// Makes the database's default project the active one (none when there is no default project).
void SetDefaultProject();
bool IsSelectedProjectASet();
// The project is a member of any project set.
bool IsProjectInProjectSet(const QString& project);
// The key of the project of that name; 0 for the empty name or a name no project has.
double GetProjectKey(const QString& project);
// The name of the project that owns the booking with that key; empty for key 0 or no booking.
QString GetProjectName(double bookingKey);
// Fills a popup with every project name and preselects the active project or, with
// useLastTarget, the project stored in the option "MoveCopyLastProject".
void FillProjectsCombo(QComboBox& popup, bool useLastTarget);

// Renames a project (and its memberships) or a set; a name that already exists, or the set
// members' placeholder as a project's name, is refused with a message. Then the navigator is
// placed and refilled. True when the name was changed.
bool RenameProject(const QString& oldName, const QString& newName);
bool RenameProjectSet(const QString& oldName, const QString& newName);

} // namespace mdlMain
