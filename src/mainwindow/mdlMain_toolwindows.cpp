#include "mainwindow/mdlMain_toolwindows.h"

#include "calc/mdlMain_calcwindows.h"
#include "common/MenuItems.h"
#include "common/mdlMain_messages.h"
#include "mainwindow/MainWindowHooks.h"
#include "projects/frmInfo.h"
#include "projects/mdlMain_projects.h"

#include <QAction>

namespace mdlMain {
namespace {

// The refusal ends with the budget window closed; its close clears the check mark.
void refuseBudget(const QString& message) {
    MsgBox(true, message, QString(), QStringLiteral("KV-Horatally"));
    CloseBud();
}

} // namespace

// Neither the active project nor a project set is tested: the main window's button refuses
// those cases before it calls.
void ShowAddCosts() {
    mnuAddCosts()->setChecked(true);
    ShowAddCost(QStringLiteral("Add"));
}

// The figures are those of the active project or set: without one the window does not open.
void ShowInfo() {
    if (sgActiveProject.isEmpty() && !IsSelectedProjectASet()) {
        MsgBox(true, QStringLiteral("Sie haben kein Projekt ausgewählt! Wählen Sie ein Projekt!"),
               QString(), QStringLiteral("KV-Horatally"));
        return;
    }
    mnuInfo()->setChecked(true);
    if (MainWindowHooks::hooks().PasswordLetsThrough(QStringLiteral("Info")))
        ShowInfoWindow();
}

void ShowInfoWindow() {
    frmInfo& window = frmInfo::instance();
    window.show();
    window.raise();
}

void ShowBudget() {
    if (IsSelectedProjectASet()) {
        refuseBudget(QStringLiteral("In einer Projektgruppe kann kein Budget hinterlegt werden!"));
        return;
    }
    if (sgActiveProject.isEmpty()) {
        refuseBudget(
            QStringLiteral("Sie haben kein Projekt ausgewählt! Sie können kein Budget erfassen!"));
        return;
    }
    mnuBudget()->setChecked(true);
    if (MainWindowHooks::hooks().PasswordLetsThrough(QStringLiteral("Budget")))
        ShowBud();
}

} // namespace mdlMain
