/*
 * Shows the window that books a cost or a revenue on the active project. The button and the Return
 * or Enter key both lead to AddCosts, which tests the reason, the amount and the project before it
 * books, refreshes the main view and closes. A refused input leaves the window open. One window
 * exists at a time: instance() creates it when needed, and done() gives it up so that the next
 * call builds a fresh one.
 */
#include "calc/frmAddCost.h"

#include "calc/mdlKernelExtensionsDesktop_costs.h"
#include "common/mdlMain_menus.h"
#include "common/mdlMain_messages.h"
#include "common/mdlMain_readamount.h"
#include "fw/FieldFit.h"
#include "fw/KeyCodes.h"
#include "fw/WindowPlace.h"
#include "projects/mdlMain_projects.h"
#include "recording/mdlMain_recording.h"
#include "view/MainView.h"
#include "view/mdlMain_view.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// A QPointer turns null by itself when the window is destroyed, so exists() and instance() never
// see a dangling pointer.
QPointer<frmAddCost>& current() {
    static QPointer<frmAddCost> window;
    return window;
}

// done() compares sMode with this to decide whether the menu item's check mark has to be removed.
const QString kAdd = QStringLiteral("Add");
const QString kMenuNick = QStringLiteral("frmAddCosts");

void message(const QString& text) {
    mdlMain::MsgBox(true, text, QString(), QStringLiteral("KV-Horatally"));
}

} // namespace

frmAddCost& frmAddCost::instance() {
    if (!current())
        current() = new frmAddCost;
    return *current();
}

bool frmAddCost::exists() {
    return !current().isNull();
}

frmAddCost::frmAddCost()
    : cmdAdd(new QPushButton(QStringLiteral("Hinzufügen"), this)),
      cmdBreak(new QPushButton(QStringLiteral("Abbrechen"), this)),
      lblTitle(new QLabel(QStringLiteral("Buchung:"), this)),
      lblAmount(new QLabel(QStringLiteral("Betrag:"), this)), txtTitle(new QLineEdit(this)),
      txtAmount(new QLineEdit(this)) {
    setWindowTitle(QStringLiteral("Kosten bzw. Ertrag buchen"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setFixedSize(329, 178);
    fw::WindowPlace::centre(*this);
    createControls();
    txtAmount->setText(QStringLiteral("0,00"));
}

void frmAddCost::createControls() {
    cmdAdd->setGeometry(204, 136, 85, 20);
    cmdAdd->setDefault(true);
    cmdAdd->setToolTip(
        QStringLiteral("Hier können Sie die zusätzlichen Kosten auf das aktuelle Projekt buchen"));
    cmdBreak->setGeometry(105, 136, 80, 20);
    cmdBreak->setToolTip(QStringLiteral("Hier können Sie den Vorgang abbrechen"));
    lblTitle->setGeometry(20, 35, 57, 19);
    lblAmount->setGeometry(20, 76, 47, 19);
    txtTitle->setGeometry(89, 34, 200, 20);
    txtTitle->setMaxLength(1969);
    txtTitle->setToolTip(QStringLiteral(
        "Erfassen Sie hier den Namen der zusätzlichen Kosten bzw. den  Ertrag für das Projekt! "
        "Kosten können z. B. Spesen sein. Ertrag kann z. B. der Umsatz von einer "
        "Ausgangsrechnung sein"));
    txtAmount->setGeometry(89, 75, 200, 20);
    txtAmount->setToolTip(QStringLiteral(
        "Hier können Sie den Betrag der zusätzlichen Kosten bzw. des Ertrages für das Projekt "
        "hinterlegen! Kosten sind positive Beträge, da diese noch dem Kunden in Rechnung gestellt "
        "werden. Sobald Sie einen negativen Betrag erfassen wird dieser als Ertrag gebucht (der "
        "Kunde hat z. B. gezahlt)!"));
    // A key event goes to the control that has the focus, so the filter is put on every direct
    // child. Controls created after this loop would get neither the font nor the key handling.
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QFont font = control->font();
        font.setPixelSize(12);
        font.setBold(control == cmdAdd);
        control->setFont(font);
        control->installEventFilter(this);
    }
    // Comes after the loop because the width a text needs depends on the font. The minus sign is
    // included since revenues are typed as negative amounts.
    fw::widenToShow(*txtAmount, QLatin1Char('-') + mdlMain::LargestAmountText(), Qt::RightEdge);
    setTabOrder(cmdAdd, cmdBreak);
    setTabOrder(cmdBreak, txtTitle);
    setTabOrder(txtTitle, txtAmount);
    connect(cmdAdd, &QPushButton::clicked, this, &frmAddCost::cmdAdd_Action);
    connect(cmdBreak, &QPushButton::clicked, this, &frmAddCost::cmdBreak_Action);
}

void frmAddCost::cmdAdd_Action() {
    AddCosts();
}

void frmAddCost::cmdBreak_Action() {
    reject();
}

// Runs on showing and whenever the window becomes active again. The title gets the focus, while
// the amount stays selected.
void frmAddCost::Event_Activate() {
    txtAmount->selectAll();
    txtTitle->setFocus();
}

bool frmAddCost::Event_KeyDown(int code) {
    // After a booking attempt by key, the next key press only clears the flag and starts no
    // booking. If Return was refused, typing a letter clears it, and the following Return tries
    // again.
    if (bClicked1) {
        bClicked1 = false;
        return false;
    }
    if (code != fw::KeyCodes::kReturn && code != fw::KeyCodes::kEnter)
        return false;
    // Set before AddCosts, because that may open a message box and returns only after the user has
    // closed it.
    bClicked1 = true;
    AddCosts();
    return true;
}

// The tests run in the order reason, amount, project, and the first that fails shows its message
// and ends the attempt, so the user sees one message at a time and nothing has been booked.
void frmAddCost::AddCosts() {
    // Blanks alone are no reason: the amount would be booked without one.
    if (txtTitle->text().trimmed().isEmpty()) {
        message(QStringLiteral("Sie haben keinen Grund erfasst! Bitte erfassen Sie einen Grund "
                               "(z. B. Taxiquittung) unter dem der Betrag gebucht wird!"));
        return;
    }
    if (!amountAcceptable() || !projectAcceptable())
        return;
    // The amount is read a second time from the same text. Dereferencing the result relies on
    // amountAcceptable() having just read it successfully; keep that test ahead of this call.
    mdlKernelExtensionsDesktop::AddCosts(txtTitle->text(),
                                         *mdlMain::ReadTypedAmount(txtAmount->text()));
    MainView::Refresh();
    done(Accepted);
}

// Tests for an empty field, an unreadable number and a number out of range, in this order, each
// with its own message. The focus returns to the field, and a wrong entry is selected so that
// typing replaces it.
bool frmAddCost::amountAcceptable() {
    const QString amount = txtAmount->text();
    if (amount.trimmed().isEmpty()) {
        message(QStringLiteral("Sie haben keinen Betrag eingegeben! Bitte geben Sie einen Betrag "
                               "ein!"));
        txtAmount->setFocus();
        return false;
    }
    // Only a whole number is read: "1.2.3" or "--2" are refused as well.
    const std::optional<double> typed = mdlMain::ReadTypedAmount(amount);
    if (!typed) {
        message(QStringLiteral("Sie haben keinen gültigen Betrag angegeben!"));
        txtAmount->setFocus();
        txtAmount->selectAll();
        return false;
    }
    if (!mdlMain::IsWithinLargestAmount(*typed)) {
        message(mdlMain::LargestAmountMessage());
        txtAmount->setFocus();
        txtAmount->selectAll();
        return false;
    }
    return true;
}

// The menu items open the window without a project test, and the active project may change
// while it is open: a set or no project has no action log to book into.
bool frmAddCost::projectAcceptable() {
    // The set is tested first: while one is active its message appears, even if no single project
    // is chosen.
    if (!mdlMain::sgActiveProjectSet.isEmpty()) {
        message(QStringLiteral("In einer Projektgruppe können keine Kosten erfaßt werden!"));
        return false;
    }
    if (mdlMain::sgActiveProject.isEmpty()) {
        message(QStringLiteral("Sie haben kein Projekt ausgewählt! Sie können also keine Kosten "
                               "erfassen!!!"));
        return false;
    }
    return true;
}

void frmAddCost::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Event_Activate();
}

void frmAddCost::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

// Sees the key before the focused control does. Keys other than Return and Enter are passed on
// after Event_KeyDown, so typing in the fields works as usual.
bool frmAddCost::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int code = fw::KeyCodes::code(static_cast<QKeyEvent&>(*event));
        const bool confirm = code == fw::KeyCodes::kReturn || code == fw::KeyCodes::kEnter;
        Event_KeyDown(code);
        // Return and Enter never reach the default button as well: one key, one booking.
        if (confirm)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Booking, the cancel button, Escape and the title bar's close button all end here, since
// QDialog's reject() calls done(). Cleanup therefore belongs here and not in the button handlers.
void frmAddCost::done(int result) {
    if (sMode == kAdd)
        mdlMain::SetMenuCheck(kMenuNick, false);
    QDialog::done(result);
    // Deletion waits for the event loop, because done() can run inside a handler of this window's
    // own button. The pointer is cleared at once, so instance() cannot return the closing window
    // meanwhile.
    if (current() == this)
        current() = nullptr;
    deleteLater();
}
