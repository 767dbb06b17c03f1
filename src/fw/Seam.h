#pragma once

#include <QString>

namespace fw {

// A call into a part of the program that is not built yet. It does nothing but log the operation
// (category "kvht.seam"), so the call shows in the log and a test sees where it arrived.
void seamReached(const QString& operation);

} // namespace fw
