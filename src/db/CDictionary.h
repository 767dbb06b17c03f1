#pragma once

#include <QString>

// The word dictionary for the completion of booking texts. So far it supplies its table; the
// words of the texts are not counted yet.
class CDictionary {
public:
    // Counts the blank-separated words of the text into the dictionary or out of it; returns
    // the text unchanged.
    QString ParseAndAddWords(const QString& text, bool remove);
    // The schema statements of the dictionary: 1 the table, 2 and 3 its indexes.
    static QString GetStructureString(int type);
};
