#include "common/mdlMain_menus.h"

#include "common/MenuItems.h"

#include <QAction>
#include <QMenu>

namespace mdlMain {
namespace {

QAction* windowItem(const QString& window) {
    if (window == QLatin1String("frmMainMenu"))
        return mnuMainWindow();
    if (window == QLatin1String("frmProjectSwitcher"))
        return mnuProjectSwitcher();
    if (window == QLatin1String("frmAddCosts"))
        return mnuAddCosts();
    if (window == QLatin1String("frmBudget"))
        return mnuBudget();
    if (window == QLatin1String("frmPrograms"))
        return mnuProgs();
    if (window == QLatin1String("frmArchive"))
        return mnuArchive();
    if (window == QLatin1String("frmControlWindow"))
        return mnuControlWindow();
    if (window == QLatin1String("frmInfo")) {
        QMenu* windows = mnuWindows();
        return windows ? windows->findChild<QAction*>(QStringLiteral("mnuInfo")) : nullptr;
    }
    return nullptr;
}

} // namespace

void SetMenuCheck(const QString& window, bool on) {
    if (QAction* item = windowItem(window))
        item->setChecked(on);
}

} // namespace mdlMain
