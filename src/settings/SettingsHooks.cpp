/*
 * Holds the one shared set of settings hooks, created at the first call.
 */
#include "settings/SettingsHooks.h"

namespace SettingsHooks {

Hooks& hooks() {
    static Hooks registered;
    return registered;
}

} // namespace SettingsHooks
