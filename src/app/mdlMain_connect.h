#pragma once

namespace mdlMain {

// The start of work on an open database: repair, main window, recording, navigator, and the
// main list of the active project as a click on it fills it.
void AfterConnect();

// Makes the open database ready for work: one row per option, and the main list's views (an older
// file is migrated here, which may take seconds); nothing without an open database.
void PrepareDatabase();

} // namespace mdlMain
