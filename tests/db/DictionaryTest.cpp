/*
 * Checks the word counters in T_SysDictionary and the proposals drawn from them. ParseAndAddWords
 * splits a text at blanks and counts its words in, or out when the flag is true; GetWords then
 * fills sWords and iCounters with the words that begin with a prefix. Entry 0 of sWords is an
 * empty one, so the tests look at the proposals from index 1 on. Words are stored in the encoded
 * form of CCast and come back decoded. The last test holds the batch calls against one call per
 * text.
 */
#include "db/CDictionary.h"
#include "db/CProjects.h"
#include "db/LogRows.h"
#include "db/PrefixMatch.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"

namespace {

using Dictionary = LogRows;

TEST_F(Dictionary, CountsWordsUpAndDown) {
    CDictionary().ParseAndAddWords("Zeit Zeit Zeit neu", false);
    // Three occurrences count 2, not 3: the first creates the row with 1, and the repeats together
    // add one.
    EXPECT_EQ(wordCount("Zeit"), 2); // new, and seen again in the same text
    EXPECT_EQ(wordCount("neu"), 1);

    db().execute("UPDATE T_SysDictionary SET iCounter = 5 WHERE sWord = 'Zeit'");
    CDictionary().ParseAndAddWords("Zeit Zeit Zeit", false);
    // A word that is already known goes up by one per text, however often the text repeats it: 5
    // becomes 6.
    EXPECT_EQ(wordCount("Zeit"), 6);

    // Counting out lowers Zeit from 6 to 5. A word whose counter would reach 0 loses its row, as
    // neu does, and an unknown word is not created.
    CDictionary().ParseAndAddWords("Zeit neu fehlt", true);
    EXPECT_EQ(wordCount("Zeit"), 5);
    EXPECT_EQ(count("T_SysDictionary", "sWord IN ('neu', 'fehlt')"), 0);
}

TEST_F(Dictionary, EmptyWordsAndStoredFormsCount) {
    CDictionary words;
    EXPECT_EQ(words.ParseAndAddWords("Müller's  Büro", false), "Müller's  Büro");
    // The stored form: the umlaut and the apostrophe are replaced by codes, so a query on the
    // table must use this form and not the text as typed.
    EXPECT_EQ(wordCount("M_ue_ller@#s"), 1);
    EXPECT_EQ(wordCount(""), 1); // the two blanks hold an empty word
    // An empty text still splits into one empty word, which raises the counter to 2.
    CDictionary().ParseAndAddWords("", false);
    EXPECT_EQ(wordCount(""), 2);

    CDictionary found;
    found.GetWords("Müller'");
    // The empty first entry and the one match.
    ASSERT_EQ(found.sWords.size(), 2);
    EXPECT_EQ(found.sWords[1], "Müller's");
}

TEST_F(Dictionary, ProposalsMatchCaseInsensitivelyMostCountedFirst) {
    CDictionary().ParseAndAddWords("kaffee Kunde Kunde Kunde kunde tee", false);
    CDictionary proposals;
    proposals.GetWords("k");
    // The empty entry and three words. Kunde and kunde are separate rows with their own counters,
    // though the prefix finds both; Kunde leads with 2, as a new word repeated in its text.
    ASSERT_EQ(proposals.sWords.size(), 4);
    EXPECT_EQ(proposals.sWords[0], "");
    EXPECT_EQ(proposals.sWords[1], "Kunde");
    EXPECT_EQ(proposals.iCounters[1], 2);
    EXPECT_TRUE(proposals.sWords.contains("kaffee"));
    EXPECT_TRUE(proposals.sWords.contains("kunde"));

    proposals.GetWords("tee");
    // The four entries stay and only tee is added, without a second empty entry. Use a new
    // CDictionary for a fresh list.
    EXPECT_EQ(proposals.sWords.size(), 5); // a second lookup appends
}

TEST_F(Dictionary, PrefixTakesWildcardsAndUmlautCodesLiterally) {
    // Each stray word would match if a prefix were used as a raw LIKE pattern: a_ would find axb,
    // 50% would find 500, and the code of ä, which has underscores around ae, would find xaexpfel.
    // The two spellings of Apfel's plural also show that the umlaut's case counts.
    CDictionary().ParseAndAddWords("a_b axb 50% 500 äpfel Äpfel xaexpfel", false);
    struct Case {
        QString prefix;
        QStringList expected;
    };
    const Case cases[] = {{"a_", {"a_b"}}, {"50%", {"50%"}}, {"ä", {"äpfel"}}, {"Ä", {"Äpfel"}}};
    for (const Case& c : cases) {
        CDictionary proposals;
        proposals.GetWords(c.prefix);
        EXPECT_EQ(proposals.sWords.mid(1), c.expected) << c.prefix.toStdString();
    }
}

TEST_F(Dictionary, ProposalsAreBounded) {
    QStringList words;
    // More words than the limit begin with the prefix, so the list has to be cut.
    for (int i = 0; i < CDictionary::kMaxProposals + 20; ++i)
        words << QStringLiteral("wort%1").arg(i);
    CDictionary().ParseAndAddWords(words.join(' '), false);
    // A second count lifts wort7 above the others, which all stand at 1; it must survive the cut
    // and come first.
    CDictionary().ParseAndAddWords("wort7", false);

    CDictionary proposals;
    proposals.GetWords("wo");
    EXPECT_EQ(proposals.sWords.size(), CDictionary::kMaxProposals + 1);
    EXPECT_EQ(proposals.sWords[1], "wort7");
}

// One letter is looked up by the index of initials, longer prefixes by the word index: both give
// the most counted words that begin with the prefix as LIKE matches it, equal counts by word.
TEST_F(Dictionary, ProposalsOfOneLetterAndOfMoreAreThoseThatBeginWithIt) {
    QStringList words;
    for (int i = 0; i < 150; ++i)
        words << QStringLiteral("%1ort%2").arg(i % 2 ? "w" : "W").arg(i);
    words << "_x"
          << "%y"
          << "5z"
          << "éa"
          << "Éb"
          << "xylo";
    CDictionary().ParseAndAddWords(words.join(' '), false);
    // The counters become 1, 2 or 3 by key, so many words tie and their order depends on the word
    // itself.
    db().execute("UPDATE T_SysDictionary SET iCounter = 1 + TKey % 3");
    for (const QString prefix : {"w", "W", "wo", "_", "%", "5", "é", "x", "q"}) {
        QStringList expected;
        // The reference is the plain query, with the prefix encoded first and its wildcards then
        // escaped. Whatever index GetWords uses, it must return the same words in the same order;
        // for q both are empty.
        fw::RecordSet rs = db().select(
            "SELECT sWord FROM T_SysDictionary WHERE sWord LIKE ? "
            "ESCAPE '\\' ORDER BY iCounter DESC, sWord LIMIT ?",
            {PrefixMatch::likePattern(CCast::CastToDB(prefix)), CDictionary::kMaxProposals});
        for (; !rs.eof(); rs.moveNext())
            expected << CCast::CastFromDB(rs.text("sWord"));
        CDictionary proposals;
        proposals.GetWords(prefix);
        EXPECT_EQ(proposals.sWords.mid(1), expected) << prefix.toStdString();
    }
}

TEST_F(Dictionary, RenameIsOneTransactionWithItsWords) {
    addProject("Altes Projekt");
    // Commits the old name and its words, so the rollback below returns to this state and not to
    // before the project existed.
    db().commit();

    CProjects().UpdateProjectName("Altes Projekt", "Neues Projekt");
    EXPECT_TRUE(CProjects().IsProjectAvailable("Neues Projekt"));
    EXPECT_EQ(wordCount("Altes"), 0);

    // Nothing of the rename was committed on the way: undoing the transaction undoes it all.
    db().rollback();
    EXPECT_TRUE(CProjects().IsProjectAvailable("Altes Projekt"));
    EXPECT_EQ(wordCount("Altes"), 1);
    EXPECT_EQ(wordCount("Neues"), 0);
}

TEST_F(Dictionary, DeleteAllProgramsKeepsWholeBookingTexts) {
    const double project = addProject("Projekt Alpha");
    // Kosten is the whole text of a booking and stays. Finder, the dash and Demo are only parts of
    // one, so they go, as do the words of the project's name.
    addRow({.projectKey = project, .text = "Kosten"});
    addRow({.projectKey = project, .text = "Finder - Demo"});
    CDictionary().ParseAndAddWords("Kosten Finder - Demo", false);

    CDictionary rest;
    rest.DeleteAllProgramsProcess();
    EXPECT_EQ(rest.sWords.mid(1), QStringList{"Kosten"});
    EXPECT_EQ(count("T_SysDictionary"), 1);
}

TEST_F(Dictionary, StructureStatements) {
    EXPECT_EQ(CDictionary::GetStructureString(2),
              "CREATE INDEX idx_sWord ON T_SysDictionary (sWord)");
    EXPECT_TRUE(CDictionary::GetStructureString(3).contains("(sWord, iCounter DESC)"));
    EXPECT_EQ(CDictionary::GetStructureString(4), "");
}

} // namespace

namespace {

// Every word with its counter and key, in word order.
QStringList dictionaryRows(fw::Database& db) {
    QStringList rows;
    // The key is part of each row, so a word that was deleted and created again under another key
    // shows up as a difference.
    fw::RecordSet rs = db.select("SELECT TKey, sWord, iCounter FROM T_SysDictionary "
                                 "ORDER BY sWord, TKey");
    for (; !rs.eof(); rs.moveNext())
        rows << QStringLiteral("%1 %2 %3")
                    .arg(rs.text("TKey"), rs.text("sWord"), rs.text("iCounter"));
    return rows;
}

} // namespace

// Many texts counted in or out at once leave every counter and key as one call per text would,
// repeated words, new words, empty words and stored forms included.
TEST_F(Dictionary, WordsOfManyTextsCountAsOneCallPerText) {
    CDictionary().ParseAndAddWords("Zeit Zeit Bericht Müller's", false);
    db().execute("UPDATE T_SysDictionary SET iCounter = 3 WHERE sWord = 'Bericht'");
    // Bericht starts at 3 and appears in three texts, so it ends at 6 when counted in; neu is new
    // and repeated in the first text, giving 2, and reaches 3 with the third.
    const QStringList texts = {
        "Bericht neu neu",         "Zeit  Bericht", "neu",  "Müller's Büro", "",
        "Bericht Bericht Bericht", "Zeit",          "Zeit", "Zeit"};
    for (const bool remove : {false, true}) {
        // The single calls run first inside a savepoint and are then undone, so the batch starts
        // from the same rows. This works only while ParseAndAddWords does not commit, since a
        // commit would end the savepoint.
        db().execute("SAVEPOINT onePerText");
        for (const QString& text : texts)
            CDictionary().ParseAndAddWords(text, remove);
        const QStringList expected = dictionaryRows(db());
        db().execute("ROLLBACK TO onePerText");
        // ROLLBACK TO undoes the changes but keeps the savepoint open; RELEASE removes it before
        // the second round sets one of the same name.
        db().execute("RELEASE onePerText");

        // The second round counts out from the table as the batch left it after counting in.
        if (remove)
            CDictionary().RemoveWordsOfTexts(texts);
        else
            CDictionary().AddWordsOfTexts(texts);
        EXPECT_EQ(dictionaryRows(db()), expected) << (remove ? "out" : "in");
    }
}
