/*
 * Holds the one shared set of hooks, built on the first call.
 */
#include "report/authoring/ReportChooserHooks.h"

namespace ReportChooserHooks {

Hooks& hooks() {
    static Hooks registered;
    return registered;
}

} // namespace ReportChooserHooks
