#include "app/GuardedApplication.h"

#include "app/App.h"

#include <exception>

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        App::instance().guarded(QStringLiteral("App.Event"),
                                [error] { std::rethrow_exception(error); });
        return true;
    }
}
