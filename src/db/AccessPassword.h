#pragma once

#include <QString>

// The access password of the database, kept in the global option "Password" as a salted slow
// hash. "Null" (no option) and the empty text mean that no password is set.
class AccessPassword {
public:
    static bool IsSet();
    // Whether the typed text is the password stored now (read afresh): exact, letter case counts.
    static bool Matches(const QString& typed);
    // Stores the hash of the password; the empty text removes the password. False (the option
    // unchanged) when no hash could be made.
    static bool Store(const QString& password);
    // Databases of earlier versions keep the password scrambled, which anyone can reverse: such a
    // value is replaced by the hash of the password it holds, and committed.
    static void ReplaceOlderForm();
};
