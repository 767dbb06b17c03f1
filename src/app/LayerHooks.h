#pragma once

// Registers with the layers below what only the application shell has: the fatal error window and
// the menu bar. Called once at start, before the first event.
void InstallLayerHooks();
