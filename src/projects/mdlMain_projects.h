#pragma once

#include <QString>

namespace mdlMain {

// The key of the project of that name; 0 for the empty name or a name no project has.
double GetProjectKey(const QString& project);

} // namespace mdlMain
