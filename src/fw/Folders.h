#pragma once

#include <QString>

namespace fw {

// The folders the system works with, as absolute paths ending with "/".
class Folders {
public:
    // The folder that holds the program (tests may point it elsewhere).
    static QString application();
    static void setApplication(const QString& path);
    // The program's data folder (pictures, default reports, help documents) beside the program.
    static QString resources();
    // The user's Preferences folder for this program; created when missing.
    static QString preferences();
    static QString documents();
    static QString desktop();
};

} // namespace fw
