#include "app/mdlMain_toolwindows.h"

#include "calc/mdlMain_calcwindows.h"
#include "common/MenuItems.h"

#include <QAction>

namespace mdlMain {

// Neither the active project nor a project set is tested: the main window's button refuses
// those cases before it calls.
void ShowAddCosts() {
    mnuAddCosts()->setChecked(true);
    ShowAddCost(QStringLiteral("Add"));
}

} // namespace mdlMain
