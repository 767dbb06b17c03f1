#include "plugins/mdlMain_plugins.h"

#include "common/MenuBar.h"
#include "common/MenuItems.h"
#include "db/CPrefs.h"
#include "db/mdlMain_database.h"
#include "fw/Seam.h"
#include "recording/frmControlWindow.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTimer>

namespace mdlMain {

void DeleteErveryPLFile() {
    if (sgDatabasePath.isEmpty())
        return;
    const QString folder = sgDatabasePath + QStringLiteral("PlugIns/");
    QFile::remove(folder + QStringLiteral("PLS.dat"));
    QFile::remove(folder + QStringLiteral("PLR.dat"));
}

void ViewPlugIns() {
    MenuBar* bar = MenuBar::current();
    if (!bar)
        return;
    CPrefs prefs;
    prefs.GetAvailablePlugIns();
    if (prefs.iPlugInCounter == 0) {
        mnuPlugIns()->menuAction()->setVisible(false);
        return;
    }
    mnuPlugIns()->setTitle(QStringLiteral("PlugIns"));
    for (int i = 1; i <= prefs.iPlugInCounter; ++i) {
        QAction* item = i == 1 ? mnuPlugIn(1) : bar->newPlugInItem();
        item->setText(prefs.sPlugIn.value(i));
        item->setVisible(true);
    }
    mnuPlugIns()->menuAction()->setVisible(true);
    frmControlWindow::instance().tiCheckPlugInSQL->start();
}

// Starting plug-ins comes with the plug-ins' own work.
void LaunchPlugIn(int index) {
    fw::seamReached(QStringLiteral("LaunchPlugIn(%1)").arg(index));
}

} // namespace mdlMain
