/*
 * Shows, fills and closes the window that lists the members of a project set, and adds or removes
 * memberships through CProjectSets. The set's name comes from the navigator's selected row and
 * goes into the window title; that title is later compared to tell whether the window is already
 * open for the active set. New members are checked for duplicates against the rows on display, so
 * the window has to be filled for the same set before AddNewProjectInSet is called.
 */
#include "projects/mdlMain_projectsets.h"

#include "common/MenuItems.h"
#include "common/mdlMain_messages.h"
#include "db/CProjectSets.h"
#include "projects/NavigatorRows.h"
#include "projects/ProjectList.h"
#include "projects/frmEditProjectSet.h"
#include "projects/frmProjSwitch.h"
#include "projects/mdlKernelExtensionsDesktop_projects.h"
#include "projects/mdlMain_projects.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>

namespace mdlMain {
namespace {

// Beside the navigator: below its top edge and 310 to the left of it, as the screen allows.
void placeBesideNavigator(frmEditProjectSet& window) {
    const QRect navigator = frmProjSwitch::instance().geometry();
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // On a screen 1080 high, a navigator at y 200 puts the window at 250; at y 1040 the sum of
    // 1090 no longer fits, so the window goes up to 990.
    const int top = navigator.y() + 50 < screen.height() ? navigator.y() + 50 : navigator.y() - 50;
    const int left =
        navigator.x() - 310 <= screen.width() ? navigator.x() - 310 : navigator.x() + 200;
    window.setGeometry(left, top, window.width(), window.height());
}

} // namespace

void ShowEditProjectSet() {
    const QString activeTitle = frmEditProjectSet::kTitlePrefix + sgActiveProjectSet;
    if (frmEditProjectSet::exists() && frmEditProjectSet::instance().isVisible() &&
        frmEditProjectSet::instance().windowTitle() == activeTitle) {
        frmEditProjectSet::instance().close();
        return;
    }
    const ProjectList& navigator = *frmProjSwitch::instance().lstProjects;
    const QString name = navigator.Cell(navigator.ListIndex(), 0);
    frmEditProjectSet& window = frmEditProjectSet::instance();
    window.setWindowTitle(frmEditProjectSet::kTitlePrefix + name);
    FillEditProjectSet(name);
    if (mnuProjectSwitcher() && mnuProjectSwitcher()->isChecked())
        placeBesideNavigator(window);
    window.show();
    window.raise();
}

void FillEditProjectSet(const QString& projectSet) {
    ProjectList& list = *frmEditProjectSet::instance().lstAddToProjectSet;
    list.DeleteAllRows();
    CProjectSets sets;
    sets.GetAvailableProjectSets(QString());
    // The two lists run in parallel, one index giving a set and one of its members; entry 0 is not
    // read.
    for (int i = 1; i < sets.sProjectSets.size(); ++i) {
        if (sets.sProjectSets[i] == projectSet &&
            sets.sProjectNames[i] != CProjectSets::kEmptyMember)
            list.AddRow({sets.sProjectNames[i]});
    }
}

void RemoveProjectInSet(const QString& projectSet, const QString& project) {
    CProjectSets().DeleteProjectInSet(projectSet, project);
}

} // namespace mdlMain

namespace mdlKernelExtensionsDesktop {

bool AddNewProjectInSet(const QString& project, const QString& projectSet) {
    const ProjectList& navigator = *frmProjSwitch::instance().lstProjects;
    // Column 1 holds the kind of the selected row. A set cannot become a member, and the caller
    // learns this from the false alone, without a message.
    if (navigator.Cell(navigator.ListIndex(), 1) == NavigatorRows::kSet)
        return false;
    const ProjectList& members = *frmEditProjectSet::instance().lstAddToProjectSet;
    for (int row = 0; row < members.ListCount(); ++row) {
        if (members.Cell(row, 0) == project) {
            mdlMain::MsgBox(true,
                            QStringLiteral("Das Projekt ist bereits in dieser Projektgruppe "
                                           "vorhanden! Bitte wählen Sie ein anderes Projekt!"),
                            QString(), QStringLiteral("KV-Horatally"));
            return false;
        }
    }
    CProjectSets().AddNewProjectInSet(project, projectSet);
    return true;
}

} // namespace mdlKernelExtensionsDesktop
