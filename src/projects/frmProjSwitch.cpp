#include "projects/frmProjSwitch.h"

#include <QPointer>

namespace {
QPointer<frmProjSwitch>& current() {
    static QPointer<frmProjSwitch> window;
    return window;
}
} // namespace

frmProjSwitch& frmProjSwitch::instance() {
    if (!current())
        current() = new frmProjSwitch;
    return *current();
}

bool frmProjSwitch::exists() {
    return !current().isNull();
}

frmProjSwitch::frmProjSwitch() {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Projektnavigator"));
    resize(185, 300);
}
