#pragma once

#include <QPointer>

namespace fw {

// The one instance of a window class T: made on first use, gone when the window is deleted (a
// window that deletes itself on close ends its instance by closing).
template <class T> class OneWindow {
public:
    // The instance; make() creates it when there is none.
    template <class Make> static T& get(Make make) {
        if (!slot())
            slot() = make();
        return *slot();
    }
    // As above; init runs on a new instance once it is the instance (it may use it).
    template <class Make, class Init> static T& get(Make make, Init init) {
        if (!slot()) {
            slot() = make();
            init(*slot());
        }
        return *slot();
    }
    static bool exists() { return !slot().isNull(); }
    // From the window's close: the next use makes a new window.
    static void forget(const T* window) {
        if (slot() == window)
            slot() = nullptr;
    }

private:
    static QPointer<T>& slot() {
        static QPointer<T> window;
        return window;
    }
};

} // namespace fw
