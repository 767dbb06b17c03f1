#include "recording/frmControlWindow.h"

#include "common/mdlMain_menus.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace {

QPointer<frmControlWindow>& current() {
    static QPointer<frmControlWindow> window;
    return window;
}

QTimer* timer(QObject* parent, int periodMs) {
    auto* t = new QTimer(parent);
    t->setInterval(periodMs);
    return t;
}

} // namespace

frmControlWindow& frmControlWindow::instance() {
    if (!current())
        current() = new frmControlWindow;
    return *current();
}

bool frmControlWindow::exists() {
    return !current().isNull();
}

frmControlWindow::frmControlWindow()
    : lblProjectName(new QLabel(this)), tiRecordCurrentProcess(timer(this, 1000)),
      tiResetStop(timer(this, 1000)), tiCheckUserActions(timer(this, 0)) {
    setAttribute(Qt::WA_DeleteOnClose);
    // A tool window: clicking into it from another program does not bring the program forward.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Steuerungsfenster"));
    resize(185, 40);
    lblProjectName->setGeometry(8, 8, 169, 24);
}

void frmControlWindow::closeEvent(QCloseEvent* event) {
    tiRecordCurrentProcess->stop();
    mdlMain::SetMenuCheck(QStringLiteral("frmControlWindow"), false);
    const bool connected = mdlMain::gActiveProjectsDB && mdlMain::gActiveProjectsDB->isConnected();
    if (x() > 4 && connected) {
        mdlMain::SaveOption(0, QStringLiteral("frmControlWindowTop"), QStringLiteral("Null"),
                            QStringLiteral("Null"), QString::number(y()));
        mdlMain::SaveOption(0, QStringLiteral("frmControlWindowLeft"), QStringLiteral("Null"),
                            QStringLiteral("Null"), QString::number(x()));
    }
    QWidget::closeEvent(event);
}
