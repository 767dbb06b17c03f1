/*
 * Keeps a table of words with a counter each and reads completion proposals from it. Single texts
 * go through ParseAndAddWords, which handles a text word by word, collects counter changes in
 * UpdateCacheWords and writes them together at the end. The versions for many texts work out the
 * final change of each word in memory and hand words with equal changes to ChangeCounters. Words
 * are compared and written in their stored form, so they are cast before duplicates are removed.
 * Lookups append to the two public lists, which stay parallel.
 */
#include "db/CDictionary.h"

#include "db/KeyRule.h"
#include "db/Log.h"
#include "db/PrefixMatch.h"
#include "db/ProcessingStamp.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "fw/Savepoint.h"

#include <QHash>
#include <QMap>

namespace {

// A word's first character with the ASCII letters in lower case, as LIKE compares them.
const QString kInitial = QStringLiteral("lower(substr(sWord, 1, 1))");

// SQLite of this version takes at most 999 parameters per statement.
constexpr int kWordsPerStatement = 500;

// Three words give "?, ?, ?", one mark for each value bound to the IN list.
QString placeholders(int count) {
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

} // namespace

// New words are inserted at once with counter 1, known ones are only queued and raised together
// afterwards. For "a a b" with an empty dictionary, the first "a" is inserted with 1, the second
// finds it and is queued, and the final update leaves "a" at 2 and "b" at 1. Consecutive blanks
// yield empty words, which are passed on like the others.
QString CDictionary::ParseAndAddWords(const QString& text, bool remove) {
    for (const QString& word : text.split(u' ')) {
        if (remove)
            DeleteWord(word);
        else
            AddWord(word);
    }
    ExecuteUpdatesFromCache(remove);
    return text;
}

// The index by initial and the one on TKey are not listed here: PrepareLookup and GetNewTKey
// create them when they are first needed.
QString CDictionary::GetStructureString(int type) {
    switch (type) {
    case 1:
        return QStringLiteral("CREATE TABLE T_SysDictionary (TKey Integer, ") +
               QStringLiteral("sProcessingDate VarChar, sProcessingTime VarChar, sWord VarChar, ") +
               QStringLiteral("iCounter Integer)");
    case 2:
        return QStringLiteral("CREATE INDEX idx_sWord ON T_SysDictionary (sWord)");
    case 3:
        // Holds word and counter, so that a completion lookup reads the index alone.
        return QStringLiteral(
            "CREATE INDEX idx_sWordCounter ON T_SysDictionary (sWord, iCounter DESC)");
    default:
        return {};
    }
}

void CDictionary::GetWords(const QString& prefix) {
    // Without a prefix the whole dictionary is read: kMaxProposals does not apply, and words of
    // equal count come in no set order.
    if (prefix.isEmpty()) {
        AppendRows(QStringLiteral("SELECT sWord, iCounter FROM T_SysDictionary "
                                  "ORDER BY iCounter DESC"),
                   {});
        return;
    }
    // The length is tested on the stored form, so a single typed character that the cast lengthens
    // takes the general prefix search below.
    const QString stored = CastToDB(prefix);
    if (stored.size() == 1) {
        // The index by initial holds the words of each letter, either case, most counted first:
        // the proposals are its first entries, read without the table.
        fw::Database& db = mdlMain::ActiveConnection();
        PrepareLookup(db);
        AppendRows(QStringLiteral("SELECT sWord, iCounter FROM T_SysDictionary WHERE %1 = lower(?) "
                                  "ORDER BY iCounter DESC, sWord LIMIT ?")
                       .arg(kInitial),
                   {stored, kMaxProposals});
        return;
    }
    // "+iCounter" keeps the planner on the word index: only the matches are sorted.
    const PrefixMatch match(QStringLiteral("sWord"), stored);
    // Parameters are bound by position: those of the condition come first, the limit last.
    QVariantList params = match.params();
    params << kMaxProposals;
    AppendRows(QStringLiteral("SELECT sWord, iCounter FROM T_SysDictionary WHERE %1 "
                              "ORDER BY +iCounter DESC, sWord LIMIT ?")
                   .arg(match.condition()),
               params);
}

void CDictionary::PrepareLookup(fw::Database& db) {
    try {
        // SQLite uses an index on an expression only when the query has the same expression, which
        // is why the index and the query in GetWords both take it from kInitial.
        db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_sWordInitial ON T_SysDictionary "
                                  "(%1, iCounter DESC, sWord)")
                       .arg(kInitial));
    } catch (const std::exception& error) {
        // The lookup still finds every proposal, by reading every word.
        qCWarning(lcDb) << "The dictionary's index by initial could not be made:" << error.what();
    }
}

// Adds to what the lists already hold, one entry to each per row, so a second lookup on the same
// object continues after the first one's results.
void CDictionary::AppendRows(const QString& sql, const QVariantList& params) {
    fw::RecordSet rs = mdlMain::ActiveConnection().select(sql, params);
    for (; !rs.eof(); rs.moveNext()) {
        sWords << CastFromDB(rs.text(QStringLiteral("sWord")));
        iCounters << int(rs.integer(QStringLiteral("iCounter")));
    }
}

// The NULL filter in the subquery is essential: with a single NULL in the list, NOT IN is true for
// no word and nothing would be deleted. The remaining words are then appended to the lists,
// without a limit.
void CDictionary::DeleteAllProgramsProcess() {
    mdlMain::ActiveConnection().execute(
        QStringLiteral("DELETE FROM T_SysDictionary WHERE sWord NOT IN "
                       "(SELECT sProgram FROM T_SysActionLog WHERE sProgram IS NOT NULL)"));
    GetWords(QString());
}

// AddWord and DeleteWord read a result of 0 as a word that is not counted.
int CDictionary::Counter(const QString& word) {
    return mdlMain::ActiveConnection()
        .scalar(QStringLiteral("SELECT iCounter FROM T_SysDictionary WHERE sWord = ?"),
                {CastToDB(word)})
        .toInt();
}

// A known word is only queued here; its counter changes when ExecuteUpdatesFromCache runs, so that
// call has to follow.
void CDictionary::AddWord(const QString& word) {
    if (Counter(word) != 0) {
        UpdateCacheWords << word;
        return;
    }
    const ProcessingStamp stamp = ProcessingStamp::now();
    mdlMain::ActiveConnection().execute(
        QStringLiteral("INSERT INTO T_SysDictionary (TKey, sProcessingDate, sProcessingTime, "
                       "sWord, iCounter) VALUES (?, ?, ?, ?, 1)"),
        {qint64(GetNewTKey(QStringLiteral("T_SysDictionary"))), stamp.date, stamp.time,
         CastToDB(word)});
}

// The word is queued whether or not it is known, since the later update changes nothing for a word
// without a row. A row already at 0 is removed here, before the update could take it below 0.
void CDictionary::DeleteWord(const QString& word) {
    UpdateCacheWords << word;
    if (Counter(word) == 0) {
        mdlMain::ActiveConnection().execute(
            QStringLiteral("DELETE FROM T_SysDictionary WHERE sWord = ?"), {CastToDB(word)});
    }
}

void CDictionary::ExecuteUpdatesFromCache(bool remove) {
    if (UpdateCacheWords.isEmpty())
        return;
    // A word changes by one however often the text holds it.
    QStringList stored;
    for (const QString& word : UpdateCacheWords)
        stored << CastToDB(word);
    // Duplicates are removed after the cast, so different spellings that share one stored form
    // also count once.
    stored.removeDuplicates();
    // The queue is emptied before the statements run, so a refused statement does not carry these
    // words into the next call.
    UpdateCacheWords.clear();

    const ProcessingStamp stamp = ProcessingStamp::now();
    const QString step = remove ? QStringLiteral("iCounter - 1") : QStringLiteral("iCounter + 1");
    fw::Database& db = mdlMain::ActiveConnection();
    fw::Savepoint all(db);
    // 1200 words run as chunks of 500, 500 and 200. The update binds two stamp values besides the
    // words, 502 at most, which stays below the limit of 999.
    for (int first = 0; first < stored.size(); first += kWordsPerStatement) {
        const QStringList chunk = stored.mid(first, kWordsPerStatement);
        QVariantList words;
        for (const QString& w : chunk)
            words << w;
        const QString list = placeholders(int(chunk.size()));
        db.execute(QStringLiteral("UPDATE T_SysDictionary SET sProcessingDate = ?, "
                                  "sProcessingTime = ?, iCounter = %1 WHERE sWord IN (%2)")
                       .arg(step, list),
                   QVariantList{stamp.date, stamp.time} + words);
        // Has to follow the update of the same chunk, which is what brings a counter down to 0.
        db.execute(
            QStringLiteral("DELETE FROM T_SysDictionary WHERE iCounter = 0 AND sWord IN (%1)")
                .arg(list),
            words);
    }
    all.release();
}

// For the texts "a a b" and "a", "a" is held by two texts and "b" by one, so the changes are -2
// for "a" and -1 for "b".
void CDictionary::RemoveWordsOfTexts(const QStringList& texts) {
    // A word goes down by the number of texts that hold it, however often each holds it.
    QHash<QString, int> textsHolding;
    for (const QString& text : texts) {
        QStringList words;
        for (const QString& word : text.split(u' '))
            words << CastToDB(word);
        words.removeDuplicates();
        for (const QString& word : words)
            ++textsHolding[word];
    }
    // Words with the same change share a group and so the same statements; the number of groups
    // depends on the distinct changes, not on the number of words.
    QMap<qint64, QStringList> byChange;
    for (auto it = textsHolding.cbegin(); it != textsHolding.cend(); ++it)
        byChange[-it.value()] << it.key();
    ChangeCounters(byChange, ProcessingStamp::now());
}

// The callers put a word into one group only, so the order of the groups does not affect the
// result. A word listed in two groups would be changed twice.
void CDictionary::ChangeCounters(const QMap<qint64, QStringList>& wordsByChange,
                                 const ProcessingStamp& stamp) {
    fw::Database& db = mdlMain::ActiveConnection();
    fw::Savepoint all(db);
    for (auto it = wordsByChange.cbegin(); it != wordsByChange.cend(); ++it) {
        for (int first = 0; first < it.value().size(); first += kWordsPerStatement) {
            const QStringList chunk = it.value().mid(first, kWordsPerStatement);
            QVariantList words;
            for (const QString& w : chunk)
                words << w;
            const QString list = placeholders(int(chunk.size()));
            db.execute(QStringLiteral("UPDATE T_SysDictionary SET sProcessingDate = ?, "
                                      "sProcessingTime = ?, iCounter = iCounter + ? WHERE sWord "
                                      "IN (%1)")
                           .arg(list),
                       QVariantList{stamp.date, stamp.time, it.key()} + words);
            // Tests for 0 or less, because a change of several steps can pass 0: a counter of 2
            // lowered by 3 ends at -1 and its row must still go.
            db.execute(
                QStringLiteral("DELETE FROM T_SysDictionary WHERE iCounter <= 0 AND sWord IN (%1)")
                    .arg(list),
                words);
        }
    }
    all.release();
}

QHash<QString, qint64> CDictionary::Counters(const QStringList& storedWords) {
    QHash<QString, qint64> counters;
    fw::Database& db = mdlMain::ActiveConnection();
    for (int first = 0; first < storedWords.size(); first += kWordsPerStatement) {
        const QStringList chunk = storedWords.mid(first, kWordsPerStatement);
        QVariantList words;
        for (const QString& w : chunk)
            words << w;
        fw::RecordSet rs = db.select(
            QStringLiteral("SELECT sWord, iCounter FROM T_SysDictionary WHERE sWord IN (%1)")
                .arg(placeholders(int(chunk.size()))),
            words);
        // Of two rows of one word the first counts, as a lookup of that word reads it.
        for (; !rs.eof(); rs.moveNext())
            counters.insert(rs.text(QStringLiteral("sWord")),
                            rs.integer(QStringLiteral("iCounter")));
    }
    return counters;
}

// Works in three steps: read the present counters, replay the texts in memory, write only the
// results. With "a" at 3 and the texts "a b b" and "b a", the first text takes "a" to 4 and brings
// "b" in at 1, then to 2; the second takes "a" to 5 and "b" to 3. Written are a raise of 2 for "a"
// and one new row for "b" with 3.
void CDictionary::AddWordsOfTexts(const QStringList& texts) {
    QStringList stored;
    for (const QString& text : texts)
        for (const QString& word : text.split(u' '))
            stored << CastToDB(word);
    stored.removeDuplicates();
    const QHash<QString, qint64> before = Counters(stored);

    // Each counter as the calls one text after another leave it: a word the dictionary lacks
    // comes in with 1 at its first occurrence, and from then on a text that holds a word raises
    // it by one, however often the text holds it.
    QHash<QString, qint64> counters = before;
    QStringList newWords;
    for (const QString& text : texts) {
        QStringList raised;
        for (const QString& word : text.split(u' ')) {
            const QString w = CastToDB(word);
            // A counter of 0 counts as lacking, the same test AddWord makes. After the insert
            // below, a repeat within the same text already lands in the raised words.
            if (counters.value(w) != 0) {
                raised << w;
                continue;
            }
            counters.insert(w, 1);
            newWords << w;
        }
        // The raise waits until the text is finished, so that repeats can be dropped first.
        raised.removeDuplicates();
        for (const QString& w : raised)
            ++counters[w];
    }

    // Holds just the words that had a counter before; new words are left out because their rows
    // are inserted with the final counter.
    QMap<qint64, QStringList> byRaise;
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        if (it.value() != 0 && counters.value(it.key()) != it.value())
            byRaise[counters.value(it.key()) - it.value()] << it.key();

    const ProcessingStamp stamp = ProcessingStamp::now();
    fw::Database& db = mdlMain::ActiveConnection();
    fw::Savepoint all(db);
    ChangeCounters(byRaise, stamp);
    // The next key is read once and then counted up locally, which spares a lookup per word. That
    // holds only as long as nothing else inserts into the table inside this loop.
    qint64 key = qint64(GetNewTKey(QStringLiteral("T_SysDictionary")));
    for (const QString& w : newWords) {
        db.execute(QStringLiteral("INSERT INTO T_SysDictionary (TKey, sProcessingDate, "
                                  "sProcessingTime, sWord, iCounter) VALUES (?, ?, ?, ?, ?)"),
                   {key++, stamp.date, stamp.time, w, counters.value(w)});
    }
    all.release();
}

// The key travels as a double, which is exact for whole numbers up to 2^53; callers convert it to
// qint64 before binding it.
double CDictionary::GetNewTKey(const QString& table) {
    fw::Database& db = mdlMain::ActiveConnection();
    // The dictionary's key is no primary key: without an index of its own every new word would
    // read all words to find the highest key.
    if (table == u"T_SysDictionary")
        db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS idx_DictionaryKey ON "
                                  "T_SysDictionary (TKey)"));
    return KeyRule::nextKey(db, table);
}
