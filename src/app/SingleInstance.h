#pragma once

#include <QLocalServer>
#include <QObject>
#include <functional>

// One program per user. The first start locks a file in the user's runtime folder and listens on a
// local socket beside it; a later start finds the file locked, asks the running program through
// the socket to come to the front, and ends. The lock is the kernel's and goes with the process
// that holds it, however it ends: a killed program leaves no lock, and no other process that
// happens to get its number later is taken for it.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(std::function<void()> toFront, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when no other program of this user runs: this one now holds the lock and listens.
    bool claim();
    // Asks the running program to come to the front; false when it could not be reached.
    static bool askRunningToFront();

private:
    std::function<void()> m_toFront;
    int m_lock = -1; // the locked file, held open while the program runs
    QLocalServer m_server;
};
