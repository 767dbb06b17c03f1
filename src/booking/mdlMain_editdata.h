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
// Saves the open editor's unsaved changes (a completed word's trailing blanks cut first); a
// refused save has shown its message and shows the editor again, with the input. False then.
bool SaveEditDataChanges();
// Closes the editor and opens a new one on the list's selected booking row. Modal: the main
// window takes no input while it is open. False when the row holds no booking.
bool OpenEditData(const fw::ListBox& list, bool modal);
// The date picker's choice for the booking editor's date field.
void SetEditDataStartDate(const QString& date);

} // namespace mdlMain
