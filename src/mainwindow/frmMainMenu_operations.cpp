#include "booking/mdlMain_newbooking.h"
#include "calc/mdlKernelExtensionsDesktop_calc.h"
#include "calc/mdlMain_activitywindow.h"
#include "calc/mdlMain_undo.h"
#include "common/mdlMain_amounts.h"
#include "common/mdlMain_dates.h"
#include "common/mdlMain_menus.h"
#include "common/mdlMain_messages.h"
#include "db/CPrefs.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "db/mdlMain_rollback.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "fw/Modal.h"
#include "mainwindow/MainWindowHooks.h"
#include "mainwindow/copymove/frmCopyMove.h"
#include "mainwindow/frmMainMenu.h"
#include "prices/mdlMain_editprog.h"
#include "projects/mdlMain_projects.h"
#include "recording/mdlMain_recording.h"
#include "view/mdlMain_view.h"

#include <QCheckBox>
#include <QDateTime>

using namespace mdlMain;

namespace {

const QString kNoBooking =
    QStringLiteral("Sie haben keine Buchung gewählt! Bitte wählen Sie einen Buchung!");
const QString kNotInAggregate =
    QStringLiteral("Sie können keine Buchung in der kumulierten Anzeige ändern!");
const QString kNotInSet = QStringLiteral("In einer Projektgruppe ist dies nicht möglich!");
const QString kNoProject =
    QStringLiteral("Sie haben kein Projekt ausgewählt! Wählen Sie ein Projekt!");

void refuse(const QString& message) {
    MsgBox(true, message, QString(), QStringLiteral("KV-Horatally"));
}

void askToDelete() {
    MainWindowHooks::hooks().DisplayMessageYesNo(
        QStringLiteral("Wollen Sie wirklich diese Buchungen bzw. die Buchungen löschen?"),
        QStringLiteral("Wollen Sie wirklich löschen?"), QStringLiteral("DeleteInProgramLog"),
        QString());
}

// A new booking in the editor with the date and time of now; an editor with unsaved changes is
// closed only when the user lets it go.
void openNewBooking(NewBookingFields fields) {
    if (!CloseEditDataAsking())
        return;
    const QDateTime now = fw::Clock::now();
    fields.startDate = FormatDateToGerman(now.date(), false);
    fields.startTime = fields.endTime = FormatTimeToGerman(now.time());
    ShowNewBooking(fields);
}

// The calculation options of a project back to none: no price, no times, no linking.
void resetCalcOptions(double project) {
    const QString null = QStringLiteral("Null");
    SaveOption(project, QStringLiteral("CalcProjectPrice"), null, null,
               FormatAmountToGerman(QStringLiteral("0.00")));
    for (const char* option : {"CalcWithTimes", "LinkedTimesSimple", "LinkedTimesComplex"})
        SaveOption(project, QLatin1String(option), null, QStringLiteral("0"), null);
}

} // namespace

bool frmMainMenu::refuseInAggregate(const QString& message) {
    if (!chkAggregate->isChecked())
        return false;
    refuse(message);
    return true;
}

bool frmMainMenu::refuseWithoutRow() {
    if (lstPrograms->ListIndex() != -1)
        return false;
    refuse(kNoBooking);
    return true;
}

bool frmMainMenu::refuseInProjectSet() {
    if (sgActiveProjectSet.isEmpty())
        return false;
    refuse(kNotInSet);
    return true;
}

bool frmMainMenu::Event_KeyDown(const QString& key) {
    if (lstPrograms->ListIndex() == -1)
        return false;
    const ushort code = key.isEmpty() ? 0 : key.at(0).unicode();
    if (code == 127 && !bKeyPressed) {
        if (refuseInAggregate(QStringLiteral("Sie können in der kumulierten Anzeige keine "
                                             "Einträge löschen! Bitte stellen Sie die Ansicht "
                                             "um!")))
            return false;
        bKeyPressed = true;
        askToDelete();
    } else if (code == 13 && !bKeyPressed) {
        bKeyPressed = true;
        BrowseInOrShowEditWindow();
    } else {
        bKeyPressed = false;
    }
    return false;
}

void frmMainMenu::DeleteInProgramLog() {
    if (refuseInAggregate(QStringLiteral("Sie können in der kumulierten Anzeige keine Einträge "
                                         "löschen! Bitte stellen Sie die Ansicht um!")) ||
        refuseWithoutRow())
        return;
    askToDelete();
}

void frmMainMenu::SwitchCostToExchange() {
    if (refuseInAggregate(kNotInAggregate) || refuseWithoutRow())
        return;
    MainWindowHooks::hooks().DisplayMessageYesNo(
        QStringLiteral("Wollen Sie wirklich den Buchungstyp verändern? Hinweis: Aus Kosten wird "
                       "Umsatz. Aus Umsatz werden Kosten!"),
        QStringLiteral("Wollen Sie wirklich den Buchungstyp ändern?"),
        QStringLiteral("SwitchCostToExchange"), QString());
}

void frmMainMenu::AddAction() {
    if (bgAutomaticTime) {
        ShowTemplateWindow();
        return;
    }
    openNewBooking({.program = QString()});
}

void frmMainMenu::AddActions() {
    openNewBooking({.time = QStringLiteral("00:00:00")});
}

void frmMainMenu::ReCalcActions() {
    if (refuseInProjectSet())
        return;
    // Without a project the options would land on no project's key.
    if (sgActiveProject.isEmpty()) {
        refuse(kNoProject);
        return;
    }
    const double project = GetProjectKey(sgActiveProject);
    // One step over the project's activities, holding its options for the undo.
    SetRollbackOfCalcReset(project, QStringLiteral("SELECT TKey FROM T_SysActionLog WHERE "
                                                   "dProjectKey = %1 AND bAction <> 0")
                                        .arg(qint64(project)));
    resetCalcOptions(project);
    bgCalculatedValues = false;
    mdlKernelExtensionsDesktop::CalculateActionTimes(false);
    ActiveConnection().commit();
    FillLog(true, sgStartDateView, sgStartTimeView, sgEndTimeView);
}

void frmMainMenu::AddProgramInPrefs() {
    if (refuseInProjectSet() || refuseWithoutRow())
        return;
    if (!MainWindowHooks::hooks().PasswordLetsThrough(QStringLiteral("Programs")))
        return;
    const QString text = lstPrograms->Cell(lstPrograms->ListIndex(), 0);
    const double project = GetProjectKey(sgActiveProject);
    if (CPrefs().IsProgramAvailable(text, project) == QLatin1String("True")) {
        MainWindowHooks::hooks().DisplayMessageYesNo(
            QStringLiteral("Dieses Programm bzw. Dokument ist bereits vorhanden! Wollen Sie das "
                           "vorhandene anpassen?"),
            QStringLiteral("Programm / Dokument bereits vorhanden!"), QStringLiteral("Edit"), text);
        return;
    }
    SetEditProg(text);
}

void frmMainMenu::DeleteAllProgramsInActionLog() {
    if (refuseInProjectSet())
        return;
    MainWindowHooks::hooks().DisplayMessageYesNo(
        QStringLiteral("Wollen Sie wirklich alle Programme/Dokumente aus diesem Projekt löschen? "
                       "Dies kann nicht rückgängig gemacht werden! Je nach Datenvolumen kann "
                       "dieser Vorgang länger dauern!"),
        QStringLiteral("Alle Programme/Dokumente löschen"), QStringLiteral("DeleteAllPrograms"),
        QString());
}

void frmMainMenu::Rollback() {
    mdlMain::Rollback();
    ActiveConnection().commit();
    FillLog(true, sgStartDateView, sgStartTimeView, sgEndTimeView);
}

void frmMainMenu::ReCalcMWSt(bool remove) {
    if (refuseInAggregate(kNotInAggregate) || refuseWithoutRow())
        return;
    if (remove)
        MainWindowHooks::hooks().DisplayMessageYesNo(
            QStringLiteral("Wollen Sie die Mehrwertsteuer ausbuchen? Bei allen Buchungen wird die "
                           "Mehrwertsteuer herausgerechnet!"),
            QStringLiteral("Mehrwertsteuer ausbuchen?"), QStringLiteral("RemoveMWSt"), QString());
    else
        MainWindowHooks::hooks().DisplayMessageYesNo(
            QStringLiteral("Wollen Sie die Mehrwertsteuer einbuchen? Bei allen Buchungen wird die "
                           "Mehrwertsteuer hineingerechnet!"),
            QStringLiteral("Mehrwertsteuer einbuchen?"), QStringLiteral("AddMWSt"), QString());
}

void frmMainMenu::CopyMove() {
    if (IsWindowsOpen(QStringLiteral("Bewegen/kopieren"))) {
        frmCopyMove::instance().Close();
        return;
    }
    if (lstPrograms->SelCount() < 1) {
        refuse(kNoBooking);
        return;
    }
    if (chkAggregate->isChecked()) {
        refuse(QStringLiteral("In der kumulierten Anzeige können Sie keine Daten bewegen oder "
                              "kopieren!"));
        return;
    }
    if (IsWindowsOpen(QStringLiteral("Buchung ändern"))) {
        refuse(QStringLiteral("Das Fenster Bearbeiten ist offen. Bitte schließen Sie dieses, "
                              "bevor Sie Buchungen kopieren oder verschieben!"));
        return;
    }
    fw::Modal::exec(frmCopyMove::instance());
}
