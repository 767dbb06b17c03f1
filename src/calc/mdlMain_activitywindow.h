#pragma once

namespace mdlMain {

// Opens the activity window "Tätigkeit hinterlegen" over the program bookings since the last
// activity, or shows why it cannot.
void ShowTemplateWindow();

} // namespace mdlMain
