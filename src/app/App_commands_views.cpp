#include "app/App.h"

#include "addresses/mdlMain_addresswindows.h"
#include "common/mdlMain_menus.h"
#include "common/mdlMain_messages.h"
#include "db/mdlMain_options.h"
#include "fw/ListBox.h"
#include "mainwindow/filter/frmFilter.h"
#include "mainwindow/frmMainMenu.h"
#include "prices/mdlMain_priceswindows.h"
#include "report/authoring/mdlMain_reporteditor.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "settings/mdlMain_settings.h"
#include "view/mdlMain_view.h"

#include <QCheckBox>
#include <QComboBox>

// Commands that open the settings, the prices, the address book and the report editor, and the
// commands on the main window's view.

bool App::reportEditorOpen() {
    return mdlMain::IsWindowsOpen(QStringLiteral("mnu_Bericht_bearbeiten"));
}

// The settings hold the password itself: they open behind it.
bool App::_mnuOptions_Action() {
    if (mdlMain::IsWindowsOpen(QStringLiteral("Einstellungen")))
        mdlMain::CloseOptionsDialog();
    else if (mdlMain::PasswordLetsThrough(QStringLiteral("Options")))
        mdlMain::ShowOptionsDialog();
    return false;
}

bool App::_mnuAddress_Action() {
    if (mdlMain::IsWindowsOpen(QStringLiteral("Adressen pflegen")))
        mdlMain::CloseAddress();
    else
        mdlMain::OpenAddressBook();
    return false;
}

bool App::_mnuEditReport_Action() {
    if (reportEditorOpen())
        mdlMain::CloseReportEditor();
    else
        mdlMain::ShowReportEditor();
    return false;
}

// While the report editor is open the item saves its report; otherwise the prices open behind
// the access password.
bool App::_mnuPrograms_Action() {
    if (reportEditorOpen()) {
        mdlMain::SaveReportInEditor();
        return false;
    }
    mdlMain::ShowProgs();
    return false;
}

namespace {

void saveSwitch(const char* option, bool on) {
    mdlMain::SaveOption(0, QString::fromLatin1(option), QStringLiteral("Null"),
                        on ? QStringLiteral("-1") : QStringLiteral("0"), QStringLiteral("Null"));
}

void refill(bool paged) {
    frmMainMenu::instance().FillLog(paged, mdlMain::sgStartDateView, mdlMain::sgStartTimeView,
                                    mdlMain::sgEndTimeView);
}

// Switches between the two boxes of a pair: never both, never neither.
void switchPair(QCheckBox* first, QCheckBox* second, const char* firstOption,
                const char* secondOption) {
    const bool firstOn = !first->isChecked();
    first->setChecked(firstOn);
    second->setChecked(!firstOn);
    saveSwitch(firstOption, firstOn);
    saveSwitch(secondOption, !firstOn);
    refill(true);
}

// A cumulated view shown (in any grouping) is switched off; otherwise it is shown grouped by the
// popup's entry.
void aggregateTo(int entry) {
    frmMainMenu& window = frmMainMenu::instance();
    if (window.chkAggregate->isChecked()) {
        window.chkAggregate->setChecked(false);
        window.AggregateMouseDown(true);
        return;
    }
    // The popup's change handling stores the grouping and fills the list; choosing the entry
    // it already shows changes nothing, so the handling is asked for directly then.
    if (window.cmbAggregate->currentIndex() == entry)
        window.cmbAggregate_Change();
    else
        window.cmbAggregate->setCurrentIndex(entry);
    window.chkAggregate->setChecked(true);
}

} // namespace

bool App::_mnuFilter_Action() {
    if (mdlMain::IsWindowsOpen(QStringLiteral("Filtereinstellungen")))
        frmFilter::instance().close();
    else
        frmFilter::instance().show();
    return false;
}

bool App::_mnuPrint_Action() {
    frmMainMenu& window = frmMainMenu::instance();
    if (!window.chkActionsOnly->isChecked() && !window.chkProgramsOnly->isChecked() &&
        !window.chkViewCosts->isChecked() && !window.chkViewExchanges->isChecked())
        mdlMain::MsgBox(true,
                        QStringLiteral("Hinweis: Beim Drucken sollten Sie entweder nur Tätigkeiten "
                                       "bzw. Programme filtern um eine sinnvolle Datei (bei der "
                                       "Gesamtsumme) zu erhalten. Sie können nun drucken!"),
                        QString(), QStringLiteral("KV-Horatallee"));
    // One page: a report reads the rows of the view apart from the list.
    refill(true);
    mdlMain::ShowReports();
    return false;
}

// The comparison is made once, before the first row changes; an empty list counts as all
// selected.
bool App::_mnuSelectAll_Action() {
    if (reportEditorOpen()) {
        mdlMain::SelectAllInReportEditor();
        return false;
    }
    fw::ListBox& list = *frmMainMenu::instance().lstPrograms;
    const bool select = list.SelCount() != list.ListCount();
    for (int row = 0; row < list.ListCount(); ++row)
        list.setSelected(row, select);
    return false;
}

bool App::_mnuViewsOff_Action() {
    frmMainMenu& window = frmMainMenu::instance();
    for (QCheckBox* box :
         {window.chkAggregate, window.chkViewCosts, window.chkViewExchanges, window.chkActionsOnly,
          window.chkCalcActionsOnly, window.chkActionsWithoutCalcActions, window.chkProgramsOnly})
        box->setChecked(false);
    for (const char* option :
         {"FilterAggregate", "FilterViewCosts", "FilterViewExchanges", "FilterActionsOnly",
          "FilterCalcActionsOnly", "FilterCalcWithoutActionsOnly", "FilterProgramsOnly"})
        saveSwitch(option, false);
    for (QCheckBox* box : {window.chkViewCosts, window.chkViewExchanges, window.chkActionsOnly,
                           window.chkProgramsOnly})
        box->setEnabled(true);
    refill(true);
    return false;
}

bool App::_mnuViewCosts_Action() {
    frmMainMenu& window = frmMainMenu::instance();
    switchPair(window.chkViewCosts, window.chkViewExchanges, "FilterViewCosts",
               "FilterViewExchanges");
    return false;
}

bool App::_mnuViewActions_Action() {
    frmMainMenu& window = frmMainMenu::instance();
    switchPair(window.chkActionsOnly, window.chkProgramsOnly, "FilterActionsOnly",
               "FilterProgramsOnly");
    return false;
}

bool App::_mnuAggregateToPrograms_Action() {
    aggregateTo(0);
    return false;
}

bool App::_mnuAggregateToType_Action() {
    aggregateTo(1);
    return false;
}

bool App::_mnuAggregateToDay_Action() {
    aggregateTo(2);
    return false;
}

bool App::_mnuAggregateToWeek_Action() {
    aggregateTo(3);
    return false;
}

bool App::_mnuAggregateToMonth_Action() {
    aggregateTo(4);
    return false;
}

bool App::_mnuAggregateToYear_Action() {
    aggregateTo(5);
    return false;
}

bool App::_mnuBackward_Action() {
    frmMainMenu::instance().Backward();
    return false;
}

bool App::_mnuForward_Action() {
    frmMainMenu::instance().Forward();
    return false;
}
