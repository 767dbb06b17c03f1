#pragma once

// The plug-in exchange answers the recording: the plug-ins' SQL commands on its timer.
namespace PluginsAnswers {

void install();

} // namespace PluginsAnswers
