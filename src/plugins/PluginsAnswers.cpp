#include "plugins/PluginsAnswers.h"

#include "plugins/mdlMain_pluginexchange.h"
#include "recording/RecordingHooks.h"

namespace PluginsAnswers {

void install() {
    RecordingHooks::hooks().CheckForPlugInSQL.set(mdlMain::CheckForPlugInSQL);
}

} // namespace PluginsAnswers
