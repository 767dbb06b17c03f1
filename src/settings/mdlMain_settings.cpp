#include "settings/mdlMain_settings.h"

#include "db/mdlMain_options.h"
#include "fw/Seam.h"
#include "settings/frmOptionsDialog.h"

namespace mdlMain {

void ShowOptionsDialog() {
    frmOptionsDialog::instance();
}

void CloseOptionsDialog() {
    if (frmOptionsDialog::exists())
        frmOptionsDialog::instance().close();
}

void ReopenOptionsDialog() {
    if (frmOptionsDialog::exists())
        frmOptionsDialog::reopen();
}

bool PasswordLetsThrough(const QString& mode) {
    const QString password = LoadOptionString(0, QStringLiteral("Password"));
    const bool silent = LoadOptionInteger(0, QStringLiteral("SilentMode")) == -1;
    if (password == QLatin1String("Null") || password.isEmpty() || !silent)
        return true;
    fw::seamReached(QStringLiteral("frmPassword.Show(%1)").arg(mode));
    return false;
}

} // namespace mdlMain
