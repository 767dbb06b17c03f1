/*
 * Holds the one shared set of hooks, built on first use.
 */
#include "recording/RecordingHooks.h"

namespace RecordingHooks {

Hooks& hooks() {
    static Hooks registered;
    return registered;
}

} // namespace RecordingHooks
