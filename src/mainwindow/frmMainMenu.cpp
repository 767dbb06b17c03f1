#include "mainwindow/frmMainMenu.h"

#include "common/MenuBar.h"
#include "common/Pictures.h"
#include "common/mdlMain_menus.h"

#include <QEvent>
#include <QPointer>
#include <QPushButton>

namespace {
QPointer<frmMainMenu>& current() {
    static QPointer<frmMainMenu> window;
    return window;
}
} // namespace

frmMainMenu& frmMainMenu::instance() {
    if (!current())
        current() = new frmMainMenu;
    return *current();
}

bool frmMainMenu::exists() {
    return !current().isNull();
}

frmMainMenu::frmMainMenu() : cmdUpdate(new QPushButton(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("KV-Horatally"));
    resize(875, 481);
    auto* backdrop = new QWidget(this);
    if (const QPixmap* dummy = Pictures::Dummy()) {
        QPalette palette = backdrop->palette();
        palette.setBrush(QPalette::Window, *dummy);
        backdrop->setPalette(palette);
        backdrop->setAutoFillBackground(true);
    }
    setCentralWidget(backdrop);
    if (const MenuBar* bar = MenuBar::current())
        bar->installOn(*this);

    cmdUpdate->setParent(backdrop);
    cmdUpdate->setText(QStringLiteral("Update"));
    QFont bold = cmdUpdate->font();
    bold.setBold(true);
    cmdUpdate->setFont(bold);
    cmdUpdate->setGeometry(10, 10, 90, 24);
    cmdUpdate->hide();
}

// The action log list comes with the main window's own work; until then there is nothing to fill.
void frmMainMenu::FillLog(bool, const QString&, const QString&, const QString&) {}

void frmMainMenu::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        mdlMain::SetMenuCheck(QStringLiteral("frmMainMenu"), isActiveWindow());
}
