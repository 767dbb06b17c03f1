#pragma once

// The archive window's share of the program's module: filling and showing it.
namespace mdlMain {

// Lists the archived projects (clock picture) and then the archived sets in the archive window,
// which is made when it is not open.
void FillArchive();
// Places the archive window beside the navigator when the navigator is shown, keeps it on the
// screen, shows and fills it.
void ShowArchive();
// The confirmed deletion of the archive window's selected entry; the window is refilled.
void DeleteSelectedArchiveEntry();

} // namespace mdlMain
