#pragma once

namespace mdlMain {

// The start of work on an open database: repair, main window, recording, navigator.
void AfterConnect();

} // namespace mdlMain
