#pragma once

#include <QString>

namespace mdlMain {

// Opens the set members window for the navigator's selected set row, or closes it when it is
// open for the active set.
void ShowEditProjectSet();
// Lists the set's members in the set members window (the placeholder never).
void FillEditProjectSet(const QString& projectSet);
void RemoveProjectInSet(const QString& projectSet, const QString& project);

} // namespace mdlMain
