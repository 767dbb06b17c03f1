#pragma once

#include <functional>

// The toolkit ends the program on the spot when its connection to the X11 display breaks (a
// desktop session that ended without quitting the program), and the program then crashes on its
// way out. The toolkit says so in a warning first; on that warning the given end runs instead,
// on the main thread, and must not return. The end runs inside the message handler, so the
// toolkit prints its messages straight to stderr, which the log takes too (fw::LogFile).
class DisplayLoss {
public:
    // Installed after the log's message handler, which still receives every message.
    static void watch(std::function<void()> end);
};
