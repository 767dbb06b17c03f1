#pragma once

#include <QString>

namespace fw {

// The program's log: every message of every logging category goes to stderr and is appended to
// "kvht.log" in the Preferences folder, one line each with time, level and category. What else
// reaches stderr is appended too, each line with its time.
class LogFile {
public:
    // Installs the message handler and the log's stderr; the log file is opened once, here.
    static void install();
    // The log file's path.
    static QString path();
};

} // namespace fw
