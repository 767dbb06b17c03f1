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
};
