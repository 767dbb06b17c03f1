/*
 * Wraps Qt's event delivery, counting the nested calls and catching what a handler throws.
 */
#include "app/GuardedApplication.h"

#include "app/App.h"

#include <exception>

namespace {

int depth = 0;

struct Handling {
    Handling() { ++depth; }
    ~Handling() { --depth; }
};

} // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

int GuardedApplication::handlingDepth() {
    return depth;
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    const Handling handling;
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // The exception travels as a function that throws it again, so its type is kept. The depth
        // still counts this event meanwhile.
        App::instance().guarded(QStringLiteral("App.Event"),
                                [error] { std::rethrow_exception(error); });
        return true;
    }
}
