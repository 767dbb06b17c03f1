#include "plugins/frmStartInfo.h"

#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/OneWindow.h"

#include <QCheckBox>

frmStartInfo& frmStartInfo::instance() {
    return fw::OneWindow<frmStartInfo>::get([] { return new frmStartInfo; });
}

bool frmStartInfo::exists() {
    return fw::OneWindow<frmStartInfo>::exists();
}

frmStartInfo::frmStartInfo() : chkViewDialog(new QCheckBox(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("Startinformationen"));
    resize(360, 48);
    chkViewDialog->setGeometry(16, 14, 336, 20);
    chkViewDialog->setText(QStringLiteral("Diesen Dialog beim nächsten Start wieder anzeigen"));
    chkViewDialog->setToolTip(
        QStringLiteral("Soll dieser Dialog bei jeden Start der Anwendung angezeigt werden? "
                       "Ansonsten erscheint dieser sobald es News gibt und diese abgefragt werden "
                       "dürfen"));
    chkViewDialog->setChecked(mdlMain::LoadOptionInteger(0, QStringLiteral("StartInfo")) == -1);
}

void frmStartInfo::closeEvent(QCloseEvent* event) {
    if (mdlMain::gActiveProjectsDB && mdlMain::gActiveProjectsDB->isConnected())
        mdlMain::SaveOption(0, QStringLiteral("StartInfo"), QStringLiteral("Null"),
                            chkViewDialog->isChecked() ? QStringLiteral("-1") : QStringLiteral("1"),
                            QStringLiteral("Null"));
    QWidget::closeEvent(event);
}
