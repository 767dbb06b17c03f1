#pragma once

#include <QApplication>

// The program's QApplication: an exception that leaves the handling of any event (a click, a
// key, a timer) reaches the application object's handler of unhandled exceptions instead of
// ending the program.
class GuardedApplication : public QApplication {
    Q_OBJECT
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // How many event handlings are under way at once: 1 while the main event loop handles an
    // event, more while a handler waits in an event loop of its own (a modal window, a menu, a
    // drag) or lets events through during a long task.
    static int handlingDepth();
};
