#pragma once

#include <QString>
#include <optional>

namespace mdlMain {

// The fields a new booking starts with in the booking editor; a field not given keeps the new
// editor's empty text.
struct NewBookingFields {
    std::optional<QString> program;
    QString startDate;
    QString startTime;
    QString endTime;
    std::optional<QString> time;
};

// Closes the booking editor so that its next use makes a new one. Unsaved changes are first
// offered for saving ("Speichern", "Nicht speichern", "Abbrechen"). False when the user cancelled
// or the save was refused: the editor then stays open with the input.
bool CloseEditDataAsking();

// Opens a new booking editor in the mode "Add" with the fields, as an ordinary window; an open
// editor is closed without a question (ask first with CloseEditDataAsking).
void ShowNewBooking(const NewBookingFields& fields);

} // namespace mdlMain
