#include "confirm/ConfirmedOperations.h"

#include "confirm/ConfirmHooks.h"
#include "confirm/Log.h"
#include "confirm/frmYesNo.h"
#include "fw/Desktop.h"
#include "prices/mdlMain_editprog.h"

#include <QUrl>

namespace ConfirmedOperations {

// The storing closes the question, and only when the program was stored.
void OkNoPrice(frmYesNo& window) {
    const QString project =
        window.sParameter.isEmpty() ? mdlMain::ProjectOfProgramsWindow() : window.sParameter;
    mdlMain::EndOfEditProcess(project);
}

// The question is gone before the editing window shows; its parameter stays readable.
void Edit(frmYesNo& window) {
    window.Close();
    const QString program =
        window.sParameter.isEmpty() ? mdlMain::ProgramOfAddDialog() : window.sParameter;
    mdlMain::SetEditProg(program);
    mdlMain::ShowEditProg();
}

void SaveReport(frmYesNo& window) {
    ConfirmHooks::hooks().SaveReportInEditor();
    window.Close();
}

void DeleteReport(frmYesNo& window) {
    ConfirmHooks::hooks().DeleteReportInEditor(window.sParameter);
    window.Close();
}

void DeleteAddress(frmYesNo& window) {
    ConfirmHooks::hooks().DeleteSelectedAddress();
    window.Close();
}

// The file is handed to the desktop by its path; no shell sees it.
void StartICal(frmYesNo& window) {
    if (!fw::Desktop::openUrl(QUrl::fromLocalFile(window.sParameter)))
        qCWarning(lcConfirm) << "The desktop did not open the calendar file" << window.sParameter;
    window.Close();
}

} // namespace ConfirmedOperations
