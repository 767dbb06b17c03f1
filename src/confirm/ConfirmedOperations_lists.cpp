#include "confirm/ConfirmedOperations.h"

#include "common/mdlMain_messages.h"
#include "common/mdlMain_readamount.h"
#include "common/mdlMain_start.h"
#include "confirm/ConfirmHooks.h"
#include "confirm/SelectedBookings.h"
#include "confirm/frmYesNo.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_rollback.h"
#include "fw/Cursor.h"
#include "fw/ListBox.h"
#include "mainwindow/frmMainMenu.h"
#include "projects/mdlMain_navigator.h"
#include "recording/mdlMain_recording.h"
#include "view/mdlMain_view.h"

namespace ConfirmedOperations {
namespace {

// The main list in the current view window, with its totals and budget bar.
void refillMainList() {
    frmMainMenu::instance().FillLog(true, mdlMain::sgStartDateView, mdlMain::sgStartTimeView,
                                    mdlMain::sgEndTimeView);
}

// The budget alerts may show again at the refill.
void clearBudgetAlerts() {
    mdlMain::bgAlertOnBudget = false;
    mdlMain::bgAlertBeforeBudgetEnds = false;
}

// Said where the VAT change left selected activities as they are.
void tellActivitiesKept(SelectedBookings::AmountChange change) {
    const QString booked = change == SelectedBookings::AmountChange::AddTax
                               ? QStringLiteral("eingebucht")
                               : QStringLiteral("ausgebucht");
    mdlMain::MsgBox(true,
                    QStringLiteral("Bei Tätigkeiten wurde die Mehrwertsteuer nicht %1: Ihr Betrag "
                                   "wird aus den hinterlegten Programmen bzw. Dokumenten "
                                   "berechnet und bei jeder Neuberechnung neu ermittelt.")
                        .arg(booked),
                    QString(), QStringLiteral("KV-Horatally"));
}

// Said where the VAT change would take a booking beyond the largest amount and changed nothing.
void tellBeyondLimit(SelectedBookings::AmountChange change, const QString& booking) {
    const bool added = change == SelectedBookings::AmountChange::AddTax;
    mdlMain::MsgBox(
        true,
        QStringLiteral("Die Mehrwertsteuer konnte nicht %1 werden. ")
                .arg(added ? QStringLiteral("eingebucht") : QStringLiteral("ausgebucht")) +
            mdlMain::BookingBeyondLargestAmountMessage(
                booking, added ? QStringLiteral("mit der Mehrwertsteuer")
                               : QStringLiteral("ohne die Mehrwertsteuer")) +
            QStringLiteral(" Es wurde keine Buchung verändert."),
        QString(), QStringLiteral("KV-Horatally"));
}

void changeAmounts(frmYesNo& window, SelectedBookings::AmountChange change) {
    fw::Cursor::setWatch();
    const SelectedBookings::ChangedAmounts changed =
        SelectedBookings::ChangeAmounts(*frmMainMenu::instance().lstPrograms, change);
    clearBudgetAlerts();
    refillMainList();
    fw::Cursor::setArrow();
    window.Close();
    if (!changed.beyondLimit.isEmpty())
        tellBeyondLimit(change, changed.beyondLimit);
    else if (changed.keptActivities > 0)
        tellActivitiesKept(change);
}

} // namespace

void DeleteInProgramLog(frmYesNo& window) {
    fw::Cursor::setWatch();
    SelectedBookings::Delete(*frmMainMenu::instance().lstPrograms);
    clearBudgetAlerts();
    refillMainList();
    fw::Cursor::setArrow();
    window.Close();
}

void SwitchCostToExchange(frmYesNo& window) {
    changeAmounts(window, SelectedBookings::AmountChange::SwitchCostAndRevenue);
}

void RemoveMWSt(frmYesNo& window) {
    changeAmounts(window, SelectedBookings::AmountChange::RemoveTax);
}

void AddMWSt(frmYesNo& window) {
    changeAmounts(window, SelectedBookings::AmountChange::AddTax);
}

// The navigator's selected entry goes into the archive.
void DeleteProject(frmYesNo& window) {
    window.Close();
    mdlMain::ArchiveSelectedEntry();
}

// The archive window's selected entry is deleted for good; the window is refilled.
void DeleteFromArchive(frmYesNo& window) {
    fw::Cursor::setWatch();
    ConfirmHooks::hooks().DeleteSelectedArchiveEntry();
    fw::Cursor::setArrow();
    window.Close();
}

// No rollback step: the deletion cannot be undone, and it ends the undo chain, so that no earlier
// step brings back a booking it deleted.
void DeleteAllPrograms(frmYesNo& window) {
    fw::Cursor::setWatch();
    mdlMain::SetRollback(0, QStringLiteral("cle"));
    CProjects().DeleteAllPrograms(mdlMain::sgActiveProject, mdlMain::sgDatabasePath);
    refillMainList();
    fw::Cursor::setArrow();
    window.Close();
}

} // namespace ConfirmedOperations
