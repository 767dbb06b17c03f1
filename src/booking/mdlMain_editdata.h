#pragma once

class QString;

namespace mdlMain {

// Opens the booking editor on the booking of the main list's selected row, or, while the editor
// holds unsaved changes, saves them. Does nothing until the booking editor is built.
void EditSelectedBooking();
// The date picker's choice for the booking editor's date field.
void SetEditDataStartDate(const QString& date);

} // namespace mdlMain
