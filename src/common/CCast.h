#pragma once

#include <QString>

// The stored form of texts: apostrophe, backslash, en dash and the German umlauts and ß become
// fixed ASCII sequences, so a stored text can always stand between single quotes in SQL.
class CCast {
public:
    static QString CastFromDB(const QString& stored);
    static QString CastToDB(const QString& text);
};
