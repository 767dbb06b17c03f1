#pragma once

#include <QString>

// A counter file (".kinp"): a running number (an invoice or offer number) kept as the first line
// of a MacRoman text file ended by LF. The report engine and the settings window read and write
// counters only through here, so both agree on the format.
class CounterFile {
public:
    enum class Read { Done, Missing, Failed };

    // The counters shared by all reports: "<report folder>Global Resources/".
    static QString sharedFolder(const QString& reportPath);
    // folder + name + ".kinp"; folder ends with "/".
    static QString path(const QString& folder, const QString& name);
    // A counter's name becomes a file name: one with "/", "\", "..", a leading "." or nothing at
    // all is refused.
    static bool isSafeName(const QString& name);

    // The first line of the file (a line ends at CR, LF or CR LF) into value. Missing: no such
    // file; Failed: it is there but cannot be read, reason says why in German.
    static Read read(const QString& path, QString& value, QString* reason = nullptr);
    // Replaces the file by the one line value + LF, in MacRoman. The new file is written beside
    // it and renamed into place, so a failed write keeps the old counter; reason says why.
    static bool write(const QString& path, const QString& value, QString* reason = nullptr);
    // The next value: the value read as a number, plus one, written over the value's end so that
    // leading zeros are used up and the width stays ("0099" → "0100", "9" → "10", "" → "1"). A
    // value of digits only counts as a digit string of any length.
    static QString advance(const QString& value);
};
