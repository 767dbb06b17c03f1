/*
 * Holds the one shared set of shell functions, with defaults until replaced.
 */
#include "recording/ShellHooks.h"

namespace recording {

ShellHooks& shellHooks() {
    static ShellHooks hooks;
    return hooks;
}

} // namespace recording
