/*
 * Holds the program's one set of hooks, built on the first call.
 */
#include "projects/ProjectsHooks.h"

namespace ProjectsHooks {

Hooks& hooks() {
    static Hooks registered;
    return registered;
}

} // namespace ProjectsHooks
