/*
 * Stores the functions that the application shell registers and passes calls on to them, so that
 * the confirmed operations need not include the shell.
 */
#include "confirm/ConfirmHooks.h"

#include "confirm/Log.h"

namespace ConfirmHooks {
namespace {

std::function<void()>& afterConnectHook() {
    // Built on first use and empty until registered.
    static std::function<void()> hook;
    return hook;
}

std::function<void()>& quitHook() {
    static std::function<void()> hook;
    return hook;
}

} // namespace

void setAfterConnect(std::function<void()> afterConnect) {
    afterConnectHook() = std::move(afterConnect);
}

void AfterConnect() {
    // Calling an empty std::function would throw; a missing registration is logged instead and the
    // caller goes on.
    if (!afterConnectHook()) {
        qCWarning(lcConfirm) << "No start of work on a new database is registered";
        return;
    }
    afterConnectHook()();
}

void setQuit(std::function<void()> quit) {
    quitHook() = std::move(quit);
}

void Quit() {
    if (!quitHook()) {
        qCWarning(lcConfirm) << "No quit is registered; the program goes on";
        return;
    }
    quitHook()();
}

Hooks& hooks() {
    static Hooks registered;
    return registered;
}

} // namespace ConfirmHooks
