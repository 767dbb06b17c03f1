/*
 * Carries a program name through the rate window into a project's price list. SetEditProg or
 * EditNewProgram puts the name and the project into the window, EndOfEditProcess reads the typed
 * rate back, and AddEditProgram stores it. Until storing succeeds the windows stay open, so the
 * input is not lost.
 */
#include "prices/mdlMain_editprog.h"

#include "db/AccessState.h"
#include "db/CPrefs.h"
#include "prices/Log.h"
#include "prices/PriceText.h"
#include "prices/PricesHooks.h"
#include "prices/frmAddProg.h"
#include "prices/frmEditProg.h"
#include "prices/frmProgs.h"
#include "prices/mdlMain_priceswindows.h"
#include "projects/mdlMain_projects.h"
#include "recording/mdlMain_recordingstate.h"

#include <QLabel>
#include <QLineEdit>

namespace mdlMain {

namespace {

// Each window is asked for with exists() first, so that closing the flow does not call instance()
// for one that is not there.
void closeFlowWindows() {
    PricesHooks::hooks().CloseYesNo();
    if (frmEditProg::exists())
        frmEditProg::instance().close();
    if (frmAddProg::exists())
        frmAddProg::instance().close();
}

} // namespace

bool AddEditProgram(const QString& program, double rate, bool ignore, const QString& project) {
    const double key = GetProjectKey(project);
    // The lookup answers with text, not a bool. The result tells AddProgram whether to change the
    // listed entry or insert a new one.
    const bool listed = CPrefs().IsProgramAvailable(program, key) == QLatin1String("True");
    return CPrefs().AddProgram(program, rate, ignore, key, listed);
}

void EndOfEditProcess(const QString& project) {
    if (project.isEmpty() || !frmEditProg::exists()) {
        qCWarning(lcPrices) << "no rate stored: no project or no rate window";
        return;
    }
    const frmEditProg& window = frmEditProg::instance();
    const QString text = window.txtEditPrice->text();
    // An empty field counts as a rate of 0, whereas text that cannot be read gives no rate and
    // ends the call with nothing stored.
    const std::optional<double> rate = text.isEmpty() ? 0.0 : PriceText::read(text);
    if (!rate || !AddEditProgram(window.lblName->text(), *rate, false, project))
        return;
    closeFlowWindows();
    if (frmProgs::exists())
        frmProgs::instance().FillProgramList();
    else
        ShowProgs();
}

void SetEditProg(const QString& program) {
    // Existence alone is not enough: the add dialog may still exist while hidden, and then the
    // active project applies.
    const bool adding = frmAddProg::exists() && frmAddProg::instance().isVisible();
    SetEditProg(program, adding ? ProjectOfProgramsWindow() : sgActiveProject);
}

// Every equal entry is looked at; the last one's rate stands.
void SetEditProg(const QString& program, const QString& project) {
    frmEditProg& window = frmEditProg::instance();
    window.sProject = project;
    window.lblName->setText(program);
    // Name and project are set before this test, so without a database the window still names its
    // program and only the rate is left out.
    if (!recording::databaseOpen()) {
        qCWarning(lcPrices) << "no database: the rate of" << program << "is not shown";
        return;
    }
    CPrefs prefs;
    prefs.GetAvailiblePrograms(GetProjectKey(project));
    // Entries start at index 1, and names and prices share the index.
    for (int i = 1; i < prefs.sProgramName.size(); ++i) {
        if (prefs.sProgramName[i] != program)
            continue;
        window.txtEditPrice->setText(AccessState::RatesHidden()
                                         ? QStringLiteral("x.xx")
                                         : PriceText::shown(prefs.dPrice[i]));
        window.Event_Activate();
    }
}

void EditNewProgram(const QString& program, const QString& project) {
    frmEditProg& window = frmEditProg::instance();
    window.sProject = project;
    window.lblName->setText(program);
    window.show();
}

void ShowEditProg() {
    frmEditProg::instance().show();
}

QString ProjectOfProgramsWindow() {
    // The exists() test lets callers ask for the project without opening the settings window.
    return frmProgs::exists() ? frmProgs::instance().ShownProject() : QString();
}

QString ProgramOfAddDialog() {
    return frmAddProg::exists() ? frmAddProg::instance().txtAddProg->text() : QString();
}

} // namespace mdlMain
