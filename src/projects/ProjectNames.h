#pragma once

#include <QString>

// The refusals that keep project and set names unique and free of the set members' placeholder.
namespace ProjectNames {

inline const QString kTitle = QStringLiteral("KV-Horatally");

// False, after the message, when the name cannot be a project's: a project bears it already, or
// it is the placeholder of an empty set.
bool acceptProject(const QString& name);
// False, after the message, when a set bears the name already.
bool acceptSet(const QString& name);

} // namespace ProjectNames
