/*
 * Keeps one process-wide flag, of the type that a signal handler may write, until cleared.
 */
#include "fw/QuitRequest.h"

#include <csignal>

namespace fw {
namespace {

volatile std::sig_atomic_t requested = 0;

} // namespace

void QuitRequest::raise() noexcept {
    requested = 1;
}

bool QuitRequest::raised() noexcept {
    return requested != 0;
}

void QuitRequest::clear() noexcept {
    requested = 0;
}

} // namespace fw
