#pragma once

#include <QString>
#include <QTimeZone>

#include <functional>
#include <optional>

class ImportChange;

namespace mdlMain {

// Whether the last import refused its file; nothing of a refused file was kept.
extern bool bgImportError;
// Whether the user cancelled the last import; nothing of its file was kept.
extern bool bgImportCancelled;
// What the last import adds to the message of its success (a calendar's rules without end,
// each with the starts it booked); empty where it adds nothing.
extern QString sgImportNote;

// Reads the booking file, template file or calendar (".ics") at path into the project:
// replacing its bookings (or all templates), or with sync adding only what it lacks. The whole
// file is read and checked first; a refusal shows why and changes nothing. toImportTable stages
// the bookings in the import table instead of booking them. makeProject, when given, creates
// the project once the file was found sound, within the import's change: false from it imports
// nothing, and a cancelled import leaves no project. An import that runs for more than a few
// seconds shows its progress and can be cancelled. Its messages show when it has ended. clock:
// the zone whose clock the times of a booking file's rows are of, none for the desktop's; a
// calendar's are of the clock it is read on.
void Import(const QString& project, const QString& path, bool sync, bool toImportTable,
            const std::function<bool()>& makeProject = {},
            const std::optional<QTimeZone>& clock = std::nullopt);
// The same as one part of a change of several files, which keeps it, gives it up or shows its
// messages as a whole: a cancel or a row the database refuses gives up the whole change, a
// refused file only itself.
void Import(ImportChange& change, const QString& project, const QString& path, bool sync,
            const std::function<bool()>& makeProject = {},
            const std::optional<QTimeZone>& clock = std::nullopt);

} // namespace mdlMain
