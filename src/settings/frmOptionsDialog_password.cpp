#include "settings/frmOptionsDialog.h"

#include "db/AccessPassword.h"
#include "fw/Modal.h"
#include "settings/frmPassword.h"
#include "settings/mdlMain_settings.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>

// The access password on its tab, and the fields and boxes that ask for it before they change.

namespace {

// What the password fields show while a password is set: never the password, which is not kept.
const QString kPlaceholder = QStringLiteral("********");

// A focus that comes back with the window or after a menu is no new focus.
bool restoredFocus(Qt::FocusReason reason) {
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}

} // namespace

// "Abbrechen" is the default: the password stays unless the user says so.
bool frmOptionsDialog::passwordRemovalConfirmed() {
    QMessageBox box(this);
    box.setIcon(QMessageBox::Question);
    box.setWindowTitle(QStringLiteral("Passwort entfernen?"));
    box.setText(QStringLiteral("Die Passwortfelder sind leer. Wollen Sie das Passwort wirklich "
                               "entfernen? KV-Horatally startet dann ohne Passwortabfrage."));
    QPushButton* remove =
        box.addButton(QStringLiteral("Passwort entfernen"), QMessageBox::DestructiveRole);
    box.setDefaultButton(box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole));
    fw::Modal::exec(box);
    return box.clickedButton() == remove;
}

void frmOptionsDialog::setPasswordFields() {
    m_passwordEdited = false;
    const QString shown = AccessPassword::IsSet() ? kPlaceholder : QString();
    txtPassword->setText(shown);
    txtConfirmPassword->setText(shown);
}

bool frmOptionsDialog::chkSilentMode_MouseDown() {
    return !mdlMain::PasswordLetsThrough(QStringLiteral("SilentMode"));
}

bool frmOptionsDialog::GuardedField_MouseDown(QLineEdit* field) {
    if (!AccessPassword::IsSet())
        return true;
    if (mdlMain::bgCorrectPassword) {
        mdlMain::bgCorrectPassword = false;
        // Emptied for the new password; only typing changes the stored one.
        if (field == txtPassword && !m_passwordEdited) {
            txtPassword->clear();
            txtConfirmPassword->clear();
        }
        return true;
    }
    focusAwayFrom(field);
    mdlMain::PasswordLetsThrough(QStringLiteral("NewPassword"));
    if (frmPassword::exists())
        frmPassword::instance().askingField = field;
    return false;
}

bool frmOptionsDialog::GuardedField_GotFocus(QLineEdit* field, Qt::FocusReason reason) {
    if (restoredFocus(reason)) {
        // The prompt's own hand-over arrives when this window is active again.
        if (mdlMain::bgCorrectPassword)
            return GuardedField_MouseDown(field);
        return true;
    }
    return GuardedField_MouseDown(field);
}

void frmOptionsDialog::focusAwayFrom(QLineEdit* field) {
    if (field != txtConfirmPassword && txtConfirmPassword->isVisible())
        txtConfirmPassword->setFocus(Qt::OtherFocusReason);
    else
        tabOptionsDialog->setFocus(Qt::OtherFocusReason);
}

bool frmOptionsDialog::guardedField(QObject* watched) const {
    return watched == txtPassword || watched == txtInvoiceNumber || watched == txtOfferNumber;
}

// True: the event is refused.
bool frmOptionsDialog::filterGuardedField(QLineEdit* field, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return !GuardedField_MouseDown(field);
    case QEvent::FocusIn:
        return !GuardedField_GotFocus(field, static_cast<QFocusEvent*>(event)->reason());
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        // A field that has not taken the focus behind the password takes no paste and no drop.
        if (focusWidget() == field || !AccessPassword::IsSet())
            return false;
        event->ignore();
        return true;
    default:
        return false;
    }
}
