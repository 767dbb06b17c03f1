#pragma once

// The settings answer what the folders below them ask: the access password before a guarded
// window, and the settings window.
namespace SettingsAnswers {

void install();

} // namespace SettingsAnswers
