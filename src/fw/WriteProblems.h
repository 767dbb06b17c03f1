#pragma once

#include <QString>
#include <functional>

namespace fw {

// Tells the user once when the database files stop taking writes (a full disk, a file or folder
// without write access, another program's lock held too long), from whichever thread notices it. A
// write that succeeds again ends the trouble, so that a later failure is told anew. The application
// registers how it tells; the telling runs on the main thread, after the call that noticed the
// failure has returned.
class WriteProblems {
public:
    // Why a write could not be made.
    enum class Cause {
        NoWriteAccess, // the file or its folder takes no writes
        DiskFull,      // no room left
        Locked,        // another program held the database locked longer than a connection waits
    };
    // file: the file that could not be written.
    using Listener = std::function<void(const QString& file, Cause cause)>;
    static void setListener(Listener listener);

    // True for SQLite's result codes of a file that cannot be written.
    static bool isWriteFailure(int code);
    // True for SQLite's result code of a lock that another connection held past the wait.
    static bool isLockedOut(int code);
    // True where a write failed for either: the changes wait until it can be made.
    static bool isRefusedWrite(int code) { return isWriteFailure(code) || isLockedOut(code); }
    // True for SQLite's result code of a disk without room.
    static bool isDiskFull(int code);
    // The cause of a refused write with SQLite's result code.
    static Cause causeOf(int code);
    // Reports a refused write with SQLite's result code; other codes are ignored.
    static void report(const QString& file, int code);
    static void resolved();
};

} // namespace fw
