#include "plugins/mdlMain_plugins.h"

#include "app/MenuItems.h"
#include "db/mdlMain_database.h"

#include <QAction>
#include <QFile>
#include <QMenu>

namespace mdlMain {

void DeleteErveryPLFile() {
    if (sgDatabasePath.isEmpty())
        return;
    const QString folder = sgDatabasePath + QStringLiteral("PlugIns/");
    QFile::remove(folder + QStringLiteral("PLS.dat"));
    QFile::remove(folder + QStringLiteral("PLR.dat"));
}

void ViewPlugIns() {
    // Plug-ins are not started by this program yet: the menu stays hidden.
    mnuPlugIns()->menuAction()->setVisible(false);
}

} // namespace mdlMain
