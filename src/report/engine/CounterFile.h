#pragma once

#include <QString>

// A counter file (".kinp"): a running number (an invoice or offer number) kept as the one line
// of a MacRoman text file ended by LF. The report engine and the settings window read and write
// counters only through here, so both agree on the format.
class CounterFile {
public:
    enum class Read { Done, Missing, Blank, Failed };

    // The longest number a counter holds: as many digits as the settings field takes when the
    // user types one.
    static constexpr int kMaxDigits = 10;

    // A counter the settings window sets, and the number's name in a message.
    struct Numbered {
        QString name;  // "InvoiceNumber"
        QString title; // "Rechnungsnummer"
    };
    // The invoice and the offer number. A new database begins each at 1 with an empty file; once
    // that is made, a missing one was lost and stops a print until the user gives its number in
    // the settings: no number is given twice.
    static const Numbered& invoice();
    static const Numbered& offer();
    // The title of the invoice or offer number of that name, empty for any other counter.
    static QString settingsTitle(const QString& name);

    // The counters shared by all reports: "<report folder>Global Resources/".
    static QString sharedFolder(const QString& reportPath);
    // folder + name + ".kinp"; folder ends with "/".
    static QString path(const QString& folder, const QString& name);
    // A counter's name becomes a file name: one with "/", "\", "..", a leading "." or nothing at
    // all is refused.
    static bool isSafeName(const QString& name);

    // What the file holds into value, read past a byte-order mark and past blank lines (a line
    // ends at CR, LF or CR LF): its one line of content, or its lines of content joined by a
    // blank when it holds more than one, which then are no number. An empty file holds no number
    // yet. Missing: no such file; Blank: a file of blanks and line breaks alone, which holds no
    // number; Failed: it is there but cannot be read, or is too large to be a counter. reason
    // says why in German.
    static Read read(const QString& path, QString& value, QString* reason = nullptr);
    // Replaces the file by the one line value + LF, in MacRoman. The new file is written beside
    // it, flushed to the disk and renamed into place, so a failed write, a full disk or a killed
    // program keeps the old counter whole; reason says why. The database in use then counts its
    // next commit, made at once, as one that changed the user's data.
    static bool write(const QString& path, const QString& value, QString* reason = nullptr);
    // Makes the counter a new database begins with: an empty file, which has given no number yet.
    static bool begin(const QString& path, QString* reason = nullptr);
    // Whether value is a number a counter can go on from: digits alone, at most kMaxDigits of
    // them, or nothing (a counter that has given no number yet).
    static bool holdsNumber(const QString& value);
    // The number after one that holdsNumber: one more, counted on the digits so that leading
    // zeros are used up and the width stays ("0099" → "0100", "9" → "10", "" → "1"). Empty after
    // the highest number of kMaxDigits digits: none is given twice.
    static QString advance(const QString& value);
};
