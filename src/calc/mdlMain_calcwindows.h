#pragma once

#include <QString>

namespace mdlMain {

// The window that influences the activities, frmCalculateActions.
void ShowCalculateActions();
void CloseCalculateActions();
// The budget window frmBud of the active project.
void ShowBud();
void CloseBud();
// The window that books a cost or a revenue, frmAddCost, shown in the mode ("Add").
void ShowAddCost(const QString& mode);

} // namespace mdlMain
