#pragma once

namespace mdlMain {

// Undoes the recorded step; a second call redoes it. The active project's activities are
// recalculated afterwards.
void Rollback();

} // namespace mdlMain
