#pragma once

namespace mdlMain {

// The window that books a cost or a revenue, with the check mark of "Kosten bzw. Ertrag buchen".
void ShowAddCosts();

} // namespace mdlMain
