#pragma once

#include <QtGlobal>

// Whether the process in front may send plug-in requests: it runs as this user, and its
// program is the file of a registered plug-in (both paths taken with every link resolved).
namespace PlugInSender {

bool isRegisteredPlugIn(qint64 pid);

} // namespace PlugInSender
