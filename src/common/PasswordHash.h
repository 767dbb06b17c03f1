#pragma once

#include <QString>

// The stored form of the access password: a salted, deliberately slow hash (Argon2id), from which
// the password cannot be read back. The check is exact: letter case counts.
class PasswordHash {
public:
    // The hash of the password; empty when it could not be made (no memory for the work).
    static QString make(const QString& password);
    // Whether the typed text is the password the stored hash was made from.
    static bool matches(const QString& stored, const QString& typed);
    // Whether the stored text is a hash of this kind (and not an older stored form).
    static bool isHash(const QString& stored);
    // The work a new hash costs; tests lower it. Without a call: the interactive limits.
    static void setLimits(unsigned long long operations, size_t memory);
};
