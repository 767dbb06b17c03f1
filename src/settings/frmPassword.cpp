#include "settings/frmPassword.h"

#include "common/mdlMain_messages.h"
#include "db/AccessPassword.h"
#include "fw/Anchors.h"
#include "fw/OneWindow.h"
#include "prices/Controls.h"
#include "settings/SettingsHooks.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using prices::place;

namespace {

using Window = fw::OneWindow<frmPassword>;

} // namespace

frmPassword& frmPassword::instance() {
    return Window::get([] { return new frmPassword(); });
}

bool frmPassword::exists() {
    return Window::exists();
}

void frmPassword::Open(const QString& mode) {
    frmPassword& prompt = instance();
    prompt.sMode = mode;
    prompt.show();
    prompt.raise();
    prompt.activateWindow();
}

frmPassword::frmPassword() {
    Layout();
    _CreateControls0();
}

void frmPassword::Layout() {
    setAttribute(Qt::WA_DeleteOnClose);
    // The prompt at the start stands alone for a moment: its closing must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(QStringLiteral("Bitte geben Sie Ihr Passwort ein"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    setWindowModality(Qt::ApplicationModal);
    resize(296, 100);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
}

void frmPassword::_CreateControls0() {
    auto* anchors = new fw::Anchors(*this, QSize(296, 100));
    txtPassword = place(new QLineEdit(this), {136, 14, 145, 22},
                        "Erfassen Sie hier Ihr hinterlegtes Passwort");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMaxLength(15);
    lblPassword = place(new QLabel(QStringLiteral("Passwort:"), this), {12, 15, 112, 21});
    cmdOk = place(new QPushButton(QStringLiteral("OK"), this), {200, 59, 80, 20}, "Bestätigen Sie");
    cmdOk->setDefault(true);
    cmdBreak = place(new QPushButton(QStringLiteral("Abbrechen"), this), {12, 59, 80, 20},
                     "Hier können Sie den Vorgang abbrechen");
    cmdBreak->setAutoDefault(false);
    anchors->place(cmdBreak, cmdBreak->geometry(),
                   fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight | fw::AnchorBottom);
    setTabOrder(txtPassword, cmdOk);
    setTabOrder(cmdOk, cmdBreak);
    connect(cmdOk, &QPushButton::clicked, this, &frmPassword::cmdOk_Action);
    connect(cmdBreak, &QPushButton::clicked, this, &frmPassword::cmdBreak_Action);
}

void frmPassword::cmdOk_Action() {
    // A mode the prompt does not know leaves it open, the password unchecked.
    if (!KnowsMode(sMode))
        return;
    if (!AccessPassword::Matches(txtPassword->text())) {
        mdlMain::MsgBox(
            true,
            QStringLiteral("Dieses Passwort ist leider nicht zulässig. Versuchen Sie es erneut!"),
            QString(), QStringLiteral("KV-Horatally"));
        txtPassword->setFocus();
        return;
    }
    bLetThrough = true;
    FollowUp();
}

// At the start "Abbrechen" ends the program before anything of it ran (see closeEvent);
// elsewhere it only closes the prompt.
void frmPassword::cmdBreak_Action() {
    close();
}

void frmPassword::Event_Activate() {
    txtPassword->setFocus();
}

// Escape presses neither button: the prompt is left only by its buttons.
void frmPassword::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmPassword::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

// At the start every way out but the right password (its button, the window manager's close)
// ends the program: nothing else would be left on the screen to quit it.
void frmPassword::closeEvent(QCloseEvent* event) {
    QDialog::closeEvent(event);
    // A closed prompt is gone for its openers even before it is deleted.
    Window::forget(this);
    if (sMode.isEmpty() && !bLetThrough)
        SettingsHooks::hooks().Quit();
}
