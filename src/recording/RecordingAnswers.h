#pragma once

// The recording answers what the projects ask of it: the hand-over of the running booking when
// the active project changes, and the control window's part of a switch.
namespace RecordingAnswers {

void install();

} // namespace RecordingAnswers
