#include "settings/mdlMain_settings.h"

#include "db/mdlMain_options.h"
#include "fw/Seam.h"

namespace mdlMain {

void ShowOptionsDialog() {
    fw::seamReached(QStringLiteral("frmOptionsDialog.Show"));
}

void CloseOptionsDialog() {
    fw::seamReached(QStringLiteral("frmOptionsDialog.Close"));
}

void ReopenOptionsDialog() {}

bool PasswordLetsThrough(const QString& mode) {
    const QString password = LoadOptionString(0, QStringLiteral("Password"));
    const bool silent = LoadOptionInteger(0, QStringLiteral("SilentMode")) == -1;
    if (password == QLatin1String("Null") || password.isEmpty() || !silent)
        return true;
    fw::seamReached(QStringLiteral("frmPassword.Show(%1)").arg(mode));
    return false;
}

} // namespace mdlMain
