#include "plugins/mdlMain_pluginexchange.h"

namespace mdlMain {

// The exchange comes with the plug-in interface's own work; until then no request is answered.
void CheckForPlugInSQL() {}

} // namespace mdlMain
