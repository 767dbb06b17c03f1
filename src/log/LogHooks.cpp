/*
 * Gives every caller the same Hooks object, made on first use.
 */
#include "log/LogHooks.h"

namespace LogHooks {

Hooks& hooks() {
    static Hooks registered;
    return registered;
}

} // namespace LogHooks
