#pragma once

#include "view/mdlMain_view.h"

#include <QString>

namespace mdlMain {

// Makes the default project the active one; false when no database connection is held.
bool StartRecording();

// Sets up the control window's button by the recording options, places the window (reset: at the
// lower right corner) and shows or hides it.
void ShowControlWindow(bool reset);

// The control window's button pauses automatic recording.
bool PauseMode();
// A pause holds until "Start" is pressed, whichever program is in front: nothing is recorded
// meanwhile.
bool RecordingPaused();
// The pause button's caption: "Start" while a pause holds, else "Pause".
QString PauseCaption();

// What is in front: "process - window", the process alone when its window has no name, "Hortal"
// for this program itself, or the empty text when nothing can be named.
QString GetActualFrontProcessName();

// One tick of automatic recording: shows the front and, when it changed (or force), closes the
// running booking (at endTime when given) and opens one for the new front where the active
// project records it.
void RecordCurrentProcess(bool force, const QString& endTime);

// One tick of the manual watch: shows the time since its start unless it is stopped.
void RecordTime(bool stopped);

// The idle test: when no input came within the idle limit, the running booking ends at the last
// input and the program comes to the front.
void StopAfterXMinutes();

} // namespace mdlMain
