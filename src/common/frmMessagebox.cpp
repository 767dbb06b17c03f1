/*
 * Shows one message in a fixed-size dialog that the user closes with OK. The constructor leaves
 * the text and sMode empty, so callers fill both, and OK then acts on sMode. Closing runs through
 * done(), which takes the window out of fw::OneWindow, so neither text nor mode carries over to
 * the next message.
 */
#include "common/frmMessagebox.h"

#include "common/Log.h"
#include "common/Pictures.h"
#include "common/mdlMain_display.h"
#include "fw/Cursor.h"
#include "fw/OneWindow.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

QFont geneva(int pixels) {
    QFont font(QStringLiteral("Geneva"));
    font.setPixelSize(pixels);
    return font;
}

std::function<void()>& restoreAction() {
    // Built on first use, so an action can be registered early in the start without depending on
    // the order of static initialisation.
    static std::function<void()> action;
    return action;
}

} // namespace

frmMessagebox& frmMessagebox::instance() {
    return fw::OneWindow<frmMessagebox>::get([] { return new frmMessagebox; });
}

bool frmMessagebox::exists() {
    return fw::OneWindow<frmMessagebox>::exists();
}

void frmMessagebox::setRestoreProjectsDB(std::function<void()> restore) {
    restoreAction() = std::move(restore);
}

frmMessagebox::frmMessagebox()
    : lblMessage(new QLabel(this)), cmdOk(new QPushButton(QStringLiteral("OK"), this)),
      canLogo(new QLabel(this)) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // A message may be the only window (over the password prompt at the start): confirming it
    // must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(390, 170);
    lblMessage->setGeometry(79, 8, 291, 116);
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text shows a "<" in a message as it stands instead of reading it as markup.
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setFont(geneva(12));
    cmdOk->setGeometry(292, 130, 78, 20);
    cmdOk->setDefault(true);
    cmdOk->setToolTip(QStringLiteral("Bestätigen Sie"));
    cmdOk->setFont(geneva(11));
    canLogo->setGeometry(22, 29, 52, 50);
    canLogo->setFocusPolicy(Qt::NoFocus);
    canLogo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (const QPixmap* logo = Pictures::KUhrIcon())
        canLogo->setPixmap(*logo);
    connect(cmdOk, &QPushButton::clicked, this, &frmMessagebox::cmdOk_Action);
}

void frmMessagebox::cmdOk_Action() {
    if (sMode == QLatin1String("RestoreProjectsDB")) {
        // Calling an empty std::function throws, hence the test. The action runs before accept(),
        // while this dialog is still open.
        if (restoreAction())
            restoreAction()();
        else
            qCWarning(lcCommon) << "No restore of the database is registered";
    } else if (sMode == QLatin1String("TimeOut")) {
        mdlMain::bgTimeOutStop = true;
        fw::Cursor::setArrow();
    }
    accept();
}

void frmMessagebox::done(int result) {
    QDialog::done(result);
    // Each message gets a fresh window.
    fw::OneWindow<frmMessagebox>::forget(this);
    // OK's click handler is still running on a child of this window, so deletion has to wait for
    // the event loop.
    deleteLater();
}
