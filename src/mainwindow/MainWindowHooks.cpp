/*
 * Holds the one Hooks object, created on the first call.
 */
#include "mainwindow/MainWindowHooks.h"

namespace MainWindowHooks {

Hooks& hooks() {
    static Hooks registered;
    return registered;
}

} // namespace MainWindowHooks
