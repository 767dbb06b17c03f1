#pragma once

// The plug-ins answer the recording (the plug-ins' SQL commands on its timer) and the main
// window (its update button).
namespace PluginsAnswers {

void install();

} // namespace PluginsAnswers
