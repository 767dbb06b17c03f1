#pragma once

namespace fw {

// The program's mouse cursor: the arrow, or the watch while work runs.
class Cursor {
public:
    static void setWatch();
    static void setArrow();
};

} // namespace fw
