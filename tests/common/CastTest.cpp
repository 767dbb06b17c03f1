/*
 * Pins two reversible text conversions: the escaping that turns quotes, backslashes, en dashes,
 * umlauts and ß into plain ASCII sequences for storage, and the scrambling of text in memory and
 * of whole files. The escaping tests run table rows through both directions, then fix the inputs
 * where reading back does not return the original. The scrambling tests pass the same calls a
 * flag, true to scramble and false to restore, and compare the file route with the in-memory one.
 */
#include "common/CCast.h"
#include "common/CCryptData.h"
#include "fw/Encoding.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// One table row, both strings in UTF-8. The stored column is the escaped form in the first two
// tests that use it.
struct Case {
    const char* text;
    const char* stored;
};
} // namespace

TEST(StorageEscaping, EveryRowRoundTrips) {
    for (const Case& c :
         {Case{"'", "@#"}, Case{"\\", "bababa"}, Case{"–", "bcbcbc"}, Case{"ä", "_ae_"},
          Case{"ö", "_oe_"}, Case{"ü", "_ue_"}, Case{"ß", "_ss_"}, Case{"Ä", "#Ae#"},
          Case{"Ö", "#Oe#"}, Case{"Ü", "#Ue#"}}) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(CCast::CastToDB(text), c.stored) << c.text;
        EXPECT_EQ(CCast::CastFromDB(c.stored), text) << c.text;
        // Two occurrences, one inside and one at the very end, show that replacement does not stop
        // at the first match.
        const QString inText = "x" + text + "y" + text;
        EXPECT_EQ(CCast::CastFromDB(CCast::CastToDB(inText)), inText) << c.text;
    }
}

TEST(StorageEscaping, Texts) {
    for (const Case& c :
         {Case{"Tätigkeiten", "T_ae_tigkeiten"}, Case{"Erträge", "Ertr_ae_ge"},
          Case{"Übernachtung", "#Ue#bernachtung"}, Case{"Abschluß", "Abschlu_ss_"},
          Case{"Äpfel und äpfel", "#Ae#pfel und _ae_pfel"}, Case{"Müller's", "M_ue_ller@#s"},
          Case{"Straße\\Weg", "Stra_ss_ebababaWeg"}, Case{"a – b", "a bcbcbc b"},
          Case{"é € - — „x“\n", "é € - — „x“\n"}, Case{"", ""}}) {
        EXPECT_EQ(CCast::CastToDB(QString::fromUtf8(c.text)), c.stored) << c.text;
        EXPECT_EQ(CCast::CastFromDB(c.stored), QString::fromUtf8(c.text)) << c.stored;
    }
}

// The second column is what comes back after storing and reading.
TEST(StorageEscaping, SequencesThatTheReadingDirectionCannotTellApart) {
    // The text's own "ba" runs into the escape "bababa". Reading matches from the left, so the
    // first six characters become the backslash and "ba" is left over behind it: "ba\" returns as
    // "\ba".
    EXPECT_EQ(CCast::CastToDB("ba\\"), "babababa");
    EXPECT_EQ(CCast::CastToDB(QString::fromUtf8("bc–")), "bcbcbcbc");
    // "@" followed by "#Ae#" also contains "@#", the escape for the quote. Reading takes that one,
    // which leaves "'Ae#". The rows below further show that escapes are recognised in either
    // letter case, so a text that merely says "BABABA" comes back as a backslash.
    EXPECT_EQ(CCast::CastToDB(QString::fromUtf8("@Ä")), "@#Ae#");
    for (const Case& c :
         {Case{"a@#b", "a'b"}, Case{"ba\\", "\\ba"}, Case{"bc–", "–bc"}, Case{"@Ä", "'Ae#"},
          Case{"Bababa", "\\"}, Case{"BABABA", "\\"}, Case{"BCBCBC", "–"}, Case{"_AE_", "ä"},
          Case{"x#ae#y", "xÄy"}, Case{"Ä#", "Ä#"}, Case{"_ä", "_ä"}, Case{"#Ä", "#Ä"}})
        EXPECT_EQ(CCast::CastFromDB(CCast::CastToDB(QString::fromUtf8(c.text))),
                  QString::fromUtf8(c.stored))
            << c.text;
}

TEST(StorageEscaping, LegacyFilesAndDecomposedLetters) {
    const QString macRoman = fw::decode(QByteArray("K\x8A"
                                                   "se"),
                                        fw::Encoding::MacRoman);
    EXPECT_EQ(CCast::CastToDB(macRoman), "K_ae_se");
    // An "a" followed by the combining diaeresis U+0308 looks like "ä" but is two characters. No
    // normalisation takes place, so it is stored as it is.
    const QString decomposed = QString::fromUtf8("a\xcc\x88");
    EXPECT_EQ(CCast::CastToDB(decomposed), decomposed);
}

TEST(Scrambler, RestoresWhatItScrambled) {
    const QString text = QString::fromUtf8("Geheim 123!\r\nÄß€ ~\t\x01 Ende");
    for (auto variant : {&CCryptData::CryptDataInMemory, &CCryptData::CryptDataInMemoryDB}) {
        const QString scrambled = variant(true, text);
        EXPECT_NE(scrambled, text);
        EXPECT_EQ(scrambled.size(), text.size());
        EXPECT_EQ(variant(false, scrambled), text);
        // The positions count QString characters, not UTF-8 bytes: 11 and 12 are the \r\n, 18 the
        // tab, 19 the \x01.
        for (int i : {11, 12, 18, 19}) // line end, tab and a control character stay
            EXPECT_EQ(scrambled[i], text[i]) << i;
    }
    // The two variants scramble differently, so text must be restored with the one that scrambled
    // it.
    EXPECT_NE(CCryptData::CryptDataInMemoryDB(false, CCryptData::CryptDataInMemory(true, text)),
              text);
    EXPECT_NE(CCryptData::CryptDataInMemory(false, CCryptData::CryptDataInMemoryDB(true, text)),
              text);
    EXPECT_EQ(CCryptData::CryptDataInMemory(true, ""), "");
}

TEST(Scrambler, EveryPrintableAsciiCharacterRestores) {
    QString all;
    for (char16_t c = 32; c < 127; ++c)
        all += QChar(c);
    for (auto variant : {&CCryptData::CryptDataInMemory, &CCryptData::CryptDataInMemoryDB}) {
        const QString scrambled = variant(true, all);
        // A printable character that turned into a line break would change the line structure of
        // the scrambled text.
        EXPECT_FALSE(scrambled.contains('\r') || scrambled.contains('\n'));
        EXPECT_EQ(variant(false, scrambled), all);
    }
}

TEST(Scrambler, FileInPlaceAndFrame) {
    QTemporaryDir dir;
    const QString path = dir.filePath("KVVersion.dat");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Version=2.2.0\r\nURL=x\r\n");
    // Closing flushes the buffered bytes to disk; CryptData opens the path on its own and rewrites
    // the file in place.
    file.close();
    ASSERT_TRUE(CCryptData::CryptData(true, path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray scrambled = file.readAll();
    file.close();
    EXPECT_EQ(QString::fromLatin1(scrambled),
              CCryptData::CryptDataInMemory(true, "Version=2.2.0\r\nURL=x\r\n"));
    ASSERT_TRUE(CCryptData::CryptData(false, path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "Version=2.2.0\r\nURL=x\r\n");
    EXPECT_FALSE(CCryptData::CryptData(true, ""));
    EXPECT_FALSE(CCryptData::CryptData(true, dir.filePath("fehlt.dat")));
    // A missing file makes the call fail and must not be created as a side effect.
    EXPECT_FALSE(QFile::exists(dir.filePath("fehlt.dat")));

    const QString text(42, 'x');
    // The frame is "#", the length padded to five digits, the text and a closing "#": 42 gives
    // "#00042", while 12345 fills all five places.
    EXPECT_TRUE(CCryptData::WriteConsistens(text).contains("#00042" + text + "#"));
    const QString longText(12345, 'y');
    EXPECT_TRUE(CCryptData::WriteConsistens(longText).contains("#12345" + longText + "#"));
}
