#pragma once

class QString;

namespace fw {
class ListBox;
}

namespace mdlMain {

// The main list's double-click and Return on a booking: while the editor holds unsaved changes
// they are saved instead (the editor shows again when the save is refused); otherwise the editor
// opens on the selected booking, modal.
void EditSelectedBooking();
// Closes the editor and opens a new one on the list's selected booking row. Modal: the main
// window takes no input while it is open. False when the row holds no booking.
bool OpenEditData(const fw::ListBox& list, bool modal);
// Closes the editor and opens an empty one for a new booking of the active project, dated now;
// zeroDuration also puts "00:00:00" into the duration.
void OpenEditDataForNewBooking(bool zeroDuration);
// The date picker's choice for the booking editor's date field.
void SetEditDataStartDate(const QString& date);

} // namespace mdlMain
