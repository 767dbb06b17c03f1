#pragma once

// Registers with the layers below what only the application shell has: the fatal error window, the
// menu bar, the start of work on a new database, the quit, and what the message window's OK does
// for an unreadable database. Called once at start, before the first event.
void InstallLayerHooks();
