#pragma once

namespace fw {

// The program is asked from outside to end (SIGTERM at a logout): the signal handler raises the
// request, which is all a handler may do. A long change that runs without the event loop looks
// at it between its rows and ends as its cancel would, so that the quit follows at once and
// finds nothing of the change; no window asks anything any more.
class QuitRequest {
public:
    // Safe in a signal handler.
    static void raise() noexcept;
    static bool raised() noexcept;
    // A program started anew in the same process (tests) begins without the request.
    static void clear() noexcept;
};

} // namespace fw
