#include "app/App.h"

#include "common/mdlMain_menus.h"
#include "common/mdlMain_messages.h"
#include "confirm/mdlKernelExtensionsDesktop_confirm.h"
#include "projects/NavigatorRows.h"
#include "projects/ProjectList.h"
#include "projects/frmNewProjName.h"
#include "projects/frmProjSwitch.h"
#include "projects/mdlMain_projectsets.h"

// Commands of the menu "Projekt/Projektgruppe".

namespace {

// The navigator's selected row, or -1 after the message.
int navigatorRow() {
    const int row =
        frmProjSwitch::exists() ? frmProjSwitch::instance().lstProjects->ListIndex() : -1;
    if (row < 0)
        mdlMain::MsgBox(true,
                        QStringLiteral("Sie haben keinen Eintrag im Projektnavigator markiert! "
                                       "Bitte wählen Sie einen Eintrag aus!"),
                        QString(), QStringLiteral("KV-Horatally"));
    return row;
}

bool rowIsProject(int row) {
    return frmProjSwitch::instance().lstProjects->Cell(row, 1) == NavigatorRows::kProject;
}

// The name dialog closes when it is open under this title; otherwise it shows in this mode.
void toggleNameDialog(const QString& title, const QString& mode) {
    if (mdlMain::IsWindowsOpen(title)) {
        frmNewProjName::instance().close();
        return;
    }
    frmNewProjName& dialog = frmNewProjName::instance();
    dialog.sMode = mode;
    if (dialog.isVisible())
        dialog.Event_Activate(); // open in another mode: it takes the new one
    else
        dialog.show();
    dialog.raise();
    dialog.activateWindow();
}

} // namespace

bool App::_mnuNewProject_Action() {
    toggleNameDialog(QStringLiteral("Name des Projektes"), QStringLiteral("ProjectName"));
    return false;
}

bool App::_mnuNewProjectSet_Action() {
    toggleNameDialog(QStringLiteral("Name der Projektgruppe"), QStringLiteral("ProjectSet"));
    return false;
}

// Whether the selected entry is a set is not tested here.
bool App::_mnuEditProjectSet_Action() {
    if (navigatorRow() < 0)
        return false;
    mdlMain::ShowEditProjectSet();
    return false;
}

// On OK the question window moves the entry into the archive.
bool App::_mnuDeleteEntryInProjectSwitch_Action() {
    const int row = navigatorRow();
    if (row < 0)
        return false;
    if (rowIsProject(row))
        mdlKernelExtensionsDesktop::DisplayMessageYesNo(
            QStringLiteral("Wollen Sie wirklich dieses Projekt löschen?"),
            QStringLiteral("Projekt löschen?"), QStringLiteral("DeleteProject"), QString());
    else
        mdlKernelExtensionsDesktop::DisplayMessageYesNo(
            QStringLiteral("Wollen Sie wirklich diese Projektgruppe löschen?"),
            QStringLiteral("Projektgruppe löschen?"), QStringLiteral("DeleteProjectSet"),
            QString());
    return false;
}

bool App::_mnuRenameEntryInProjectSwitch_Action() {
    const int row = navigatorRow();
    if (row < 0)
        return false;
    if (rowIsProject(row))
        toggleNameDialog(QStringLiteral("Projekt umbenennen"), QStringLiteral("RenameProject"));
    else
        toggleNameDialog(QStringLiteral("Projektgruppe umbenennen"),
                         QStringLiteral("RenameProjectSet"));
    return false;
}
