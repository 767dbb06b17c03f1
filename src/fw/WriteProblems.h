#pragma once

#include <QString>
#include <functional>

namespace fw {

// Tells the user once when the database files stop taking writes (a full disk, a file or folder
// without write access), from whichever thread notices it. A write that succeeds again ends the
// trouble, so that a later failure is told anew. The application registers how it tells; the
// telling runs on the main thread, after the call that noticed the failure has returned.
class WriteProblems {
public:
    // file: the file that could not be written; diskFull: no room left, else no write access.
    using Listener = std::function<void(const QString& file, bool diskFull)>;
    static void setListener(Listener listener);

    // True for SQLite's result codes of a file that cannot be written.
    static bool isWriteFailure(int code);
    // True for SQLite's result code of a disk without room.
    static bool isDiskFull(int code);
    // Reports a failure with SQLite's result code; other codes are ignored.
    static void report(const QString& file, int code);
    static void resolved();
};

} // namespace fw
