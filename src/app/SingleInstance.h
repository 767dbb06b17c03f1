#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <functional>

// One program per user. The first start holds a lock file in the user's runtime folder and listens
// on a local socket beside it; a later start finds the lock taken, asks the running program through
// the socket to come to the front, and ends. A lock left by a program that was killed is stale
// (its process is gone) and is taken over.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(std::function<void()> toFront, QObject* parent = nullptr);

    // True when no other program of this user runs: this one now holds the lock and listens.
    bool claim();
    // Asks the running program to come to the front; false when it could not be reached.
    static bool askRunningToFront();

private:
    std::function<void()> m_toFront;
    QLockFile m_lock;
    QLocalServer m_server;
};
