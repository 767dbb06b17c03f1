#include "common/frmMessagebox.h"

#include "common/mdlMain_display.h"
#include "fw/Cursor.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {
QPointer<frmMessagebox>& current() {
    static QPointer<frmMessagebox> window;
    return window;
}
} // namespace

frmMessagebox& frmMessagebox::instance() {
    if (!current())
        current() = new frmMessagebox;
    return *current();
}

bool frmMessagebox::exists() {
    return !current().isNull();
}

frmMessagebox::frmMessagebox()
    : lblMessage(new QLabel(this)), cmdOk(new QPushButton(QStringLiteral("OK"), this)) {
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(390, 170);
    lblMessage->setGeometry(79, 8, 291, 116);
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMessage->setTextFormat(Qt::PlainText);
    cmdOk->setGeometry(292, 130, 78, 20);
    cmdOk->setDefault(true);
    cmdOk->setToolTip(QStringLiteral("Bestätigen Sie"));
    connect(cmdOk, &QPushButton::clicked, this, &frmMessagebox::cmdOk_Action);
}

void frmMessagebox::cmdOk_Action() {
    if (sMode == QLatin1String("TimeOut")) {
        mdlMain::bgTimeOutStop = true;
        fw::Cursor::setArrow();
    }
    accept();
}

void frmMessagebox::done(int result) {
    QDialog::done(result);
    // Each message gets a fresh window.
    if (current() == this)
        current() = nullptr;
    deleteLater();
}
