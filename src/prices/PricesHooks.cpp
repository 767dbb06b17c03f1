/*
 * Holds the one table of hooks, built on the first call.
 */
#include "prices/PricesHooks.h"

namespace PricesHooks {

Hooks& hooks() {
    static Hooks registered;
    return registered;
}

} // namespace PricesHooks
