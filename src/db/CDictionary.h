#pragma once

#include "common/CCast.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace fw {
class Database;
}
struct ProcessingStamp;

// The word dictionary: how often each word occurs in the texts the system keeps, offered back
// as completion proposals, the most counted first.
class CDictionary {
public:
    // Proposals of GetWords, from index 1 on; index 0 holds an empty word and 0.
    QStringList sWords{QString()};
    QList<int> iCounters{0};

    // Counts the blank-separated words of the text into the dictionary or out of it. The changes
    // stay in the connection's open transaction: the caller's operation commits them.
    QString ParseAndAddWords(const QString& text, bool remove);
    // Counts the words of many texts out at once, as ParseAndAddWords(text, true) for each text
    // would, in a few statements.
    void RemoveWordsOfTexts(const QStringList& texts);
    // Counts the words of many texts in, in their order, as ParseAndAddWords(text, false) for
    // each text in turn would, in a few statements.
    void AddWordsOfTexts(const QStringList& texts);
    // The schema statements of the dictionary: 1 the table, 2 and 3 its indexes (the second
    // covers the completion lookup).
    static QString GetStructureString(int type);
    // Appends the words that begin with the prefix, the most counted first, words of the same
    // count in the order of their stored text.
    void GetWords(const QString& prefix);
    // Creates the index by which a prefix of one letter finds its proposals, where it is missing;
    // a refusal is logged.
    static void PrepareLookup(fw::Database& db);
    // Keeps only the words that are the whole text of some booking.
    void DeleteAllProgramsProcess();

    // At most this many proposals are read for one prefix.
    static constexpr int kMaxProposals = 100;

private:
    void AddWord(const QString& word);
    void DeleteWord(const QString& word);
    void ExecuteUpdatesFromCache(bool remove);
    void AppendRows(const QString& sql, const QVariantList& params);
    static int Counter(const QString& word);
    // Moves the counters of the stored words, grouped by the change, a few statements a group; a
    // word whose counter reaches 0 leaves the dictionary.
    static void ChangeCounters(const QMap<qint64, QStringList>& wordsByChange,
                               const ProcessingStamp& stamp);
    // The counters of the stored words that the dictionary holds; a word it lacks is left out.
    static QHash<QString, qint64> Counters(const QStringList& storedWords);
    static double GetNewTKey(const QString& table);
    static QString CastToDB(const QString& text) { return CCast::CastToDB(text); }
    static QString CastFromDB(const QString& text) { return CCast::CastFromDB(text); }

    QStringList UpdateCacheWords;
};
