/*
 * Keeps the active target and carries a change of it through the program. The target is the pair
 * sgActiveProject and sgActiveProjectSet, of which at most one is filled here. SetActiveProject
 * sets the pair first and then updates taxes, main list and statistics window. Activating a
 * project also stores it as the default, so SetDefaultProject leads back to the project last
 * activated.
 */
#include "projects/mdlMain_projects.h"

#include "common/MenuItems.h"
#include "common/mdlMain_menus.h"
#include "common/mdlMain_start.h"
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "projects/ProjectsHooks.h"
#include "projects/frmInfo.h"
#include "projects/mdlMain_navigator.h"
#include "view/MainView.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>

namespace mdlMain {

// When set, it is called in place of checking the menu item and showing frmInfo.
std::function<void()> gShowInfo;

namespace {

const QString kProgramName = QStringLiteral("KV-Horatally");

void setTitles(const QString& text) {
    MainView::SetTitle(text);
    ProjectsHooks::hooks().SetControlWindowTitle(text);
}

bool infoShown() {
    QMenu* windows = mnuWindows();
    // A missing menu or item counts as not shown.
    const QAction* item =
        windows ? windows->findChild<QAction*>(QStringLiteral("mnuInfo")) : nullptr;
    return item && item->isChecked();
}

// The budget messages of the new target may show again, once each; not at the start, where the
// first fill only shows the share.
void allowBudgetAlerts() {
    // During the start both flags become true, which holds the messages back; later they become
    // false.
    bgAlertOnBudget = bgFirstStart;
    bgAlertBeforeBudgetEnds = bgFirstStart;
}

void activateSet(const QString& projectSet) {
    allowBudgetAlerts();
    sgActiveProjectSet = projectSet;
    sgActiveProject.clear();
    setTitles(projectSet);
}

void activateProject(const QString& project) {
    sgActiveProject = project;
    sgActiveProjectSet.clear();
    allowBudgetAlerts();
    // Without a project the title is the program's name, and neither the default nor a row's style
    // changes.
    if (project.isEmpty()) {
        setTitles(kProgramName);
        return;
    }
    setTitles(project);
    CProjects().SetDefaultProject(project);
    // The item is checked first because styling the row would otherwise make the navigator window.
    if (mnuProjectSwitcher() && mnuProjectSwitcher()->isChecked())
        SetTextPropertyInProjectSwitcher(project, QString(), true, true, true, false);
}

// The statistics window shows the figures of the new target.
void reopenInfo() {
    if (!infoShown())
        return;
    if (frmInfo::exists())
        frmInfo::instance().close();
    if (gShowInfo) {
        gShowInfo();
        return;
    }
    SetMenuCheck(QStringLiteral("frmInfo"), true);
    frmInfo::instance().show();
}

} // namespace

void SetActiveProject(const QString& project, const QString& projectSet) {
    igScrollPage = 1;
    MainView::ScrollListToTop();
    // A set wins if both names are given.
    if (!projectSet.isEmpty())
        activateSet(projectSet);
    else
        activateProject(project);
    ProjectsHooks::hooks().SetTaxes(project, projectSet);
    if (!bgFirstStart)
        MainView::FillLog(true, QString(), QString(), QString());
    reopenInfo();
}

void SetDefaultProject() {
    SetActiveProject(CProjects().GetDefaultProject(), QString());
}

bool IsSelectedProjectASet() {
    return !sgActiveProjectSet.isEmpty();
}

bool IsProjectInProjectSet(const QString& project) {
    return CProjectSets().IsProjectInProjectSet(project);
}

// An empty name gives key 0, and GetProjectName turns 0 back into an empty name; neither asks the
// database.
double GetProjectKey(const QString& project) {
    if (project.isEmpty())
        return 0;
    return CProjects().GetProjectKey(project);
}

QString GetProjectName(double bookingKey) {
    if (bookingKey == 0)
        return QString();
    return CProjects().GetProjectName(bookingKey);
}

void FillProjectsCombo(QComboBox& popup, bool useLastTarget) {
    const QString lastTargetOption = QStringLiteral("MoveCopyLastProject");
    popup.clear();
    const QString lastTarget = LoadOptionString(0, lastTargetOption);
    CProjects projects;
    projects.GetAvailibleProjects();
    // A stored text "Null" means no last target, so the active project is chosen instead.
    const bool byActive = !useLastTarget || lastTarget == QLatin1String("Null");
    int chosen = -1;
    for (int i = 1; i < projects.sProjects.size(); ++i) {
        const QString& name = projects.sProjects[i];
        popup.addItem(name);
        if (name == (byActive ? sgActiveProject : lastTarget))
            chosen = popup.count() - 1;
    }
    // Needed even when nothing matched: QComboBox selects the first item added to an empty box,
    // and -1 clears that, for example while a set is active and sgActiveProject is empty.
    popup.setCurrentIndex(chosen);
}

} // namespace mdlMain
