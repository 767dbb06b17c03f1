#pragma once

#include <QString>

// Scrambles texts by shifting their character codes; restoring shifts back. Line ends and
// control characters stay as they are.
class CCryptData {
public:
    // Rewrites a file in place, with the text shift; false when it is missing or a step failed.
    static bool CryptData(bool scramble, const QString& filePath);
    // "#", the length in at least five digits, the text, "#", framed by random filler.
    static QString WriteConsistens(const QString& text);
    // The text variant, used for the downloaded version file.
    static QString CryptDataInMemory(bool scramble, const QString& text);
    // The database variant, used for the stored password.
    static QString CryptDataInMemoryDB(bool scramble, const QString& text);

protected:
    static QString WriteRandomBytes(const QString& text);
};
