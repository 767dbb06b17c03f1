/*
 * Checks how dates, times and numbers are written and read under a region, and the text and
 * encoding helpers beside them. The regional settings are shared by the whole process: a
 * RegionScope puts a region in force for a block, while reset() takes the settings from Qt's
 * default locale. A test that changes that locale must therefore reset afterwards and put both
 * back at its end.
 */
#include "fw/Regional.h"
#include "fw/Encoding.h"
#include "fw/Text.h"
#include "support/RegionScope.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(Regional, DateTextsAndReaderFollowTheRegion) {
    const QDate date(2007, 12, 4);
    {
        RegionScope german;
        EXPECT_EQ(fw::Regional::shortDate(date), "04.12.2007");
        EXPECT_EQ(fw::Regional::longTime(QTime(18, 5, 53)), "18:05:53");
        QDate read;
        EXPECT_TRUE(fw::Regional::readDate("4.12.2007", read));
        EXPECT_EQ(read, date);
        EXPECT_TRUE(fw::Regional::readDate("04.12.07", read));
        EXPECT_EQ(read, date);
        // A year of two digits gets its century on reading: 07 above became 2007, 75 becomes 1975.
        EXPECT_TRUE(fw::Regional::readDate("01.01.75", read));
        EXPECT_EQ(read.year(), 1975);
        for (const char* bad : {"", "31.02.2007", "12.2007", "1.2.3.4", "heute"})
            EXPECT_FALSE(fw::Regional::readDate(bad, read)) << bad;
    }
    RegionScope american(RegionScope::american());
    EXPECT_EQ(fw::Regional::shortDate(date), "12/4/07");
    EXPECT_EQ(fw::Regional::abbreviatedDate(date), "Dec 4, 2007");
    EXPECT_EQ(fw::Regional::longTime(QTime(18, 5, 53)), "6:05:53 PM");
    QDate read;
    EXPECT_TRUE(fw::Regional::readDate("12/4/07", read));
    EXPECT_EQ(read, date);
    // The month comes first here and 14 is none; the reader must refuse the text rather than swap
    // day and month.
    EXPECT_FALSE(fw::Regional::readDate("14/12/07", read));
    // This reader keeps to day, month, year even while the American region is in force.
    EXPECT_TRUE(fw::Regional::readDayMonthYear("4.12.2007", read));
    EXPECT_EQ(read, date);
}

TEST(Regional, LocaleDefaultReadsBackItsOwnShortDate) {
    fw::Regional::reset();
    const QDate date(2003, 5, 30);
    QDate read;
    ASSERT_TRUE(fw::Regional::readDate(fw::Regional::shortDate(date), read))
        << fw::Regional::shortDate(date).toStdString();
    EXPECT_EQ(read, date);
    // Two colons mean that the seconds are written, whatever the system's locale is.
    EXPECT_EQ(fw::Regional::longTime(QTime(18, 5, 53)).count(':'), 2);
}

TEST(Regional, DefaultsFromGermanAndAmericanLocales) {
    for (const char* name : {"de_DE", "en_US"}) {
        // The default locale has to be set before the reset, which reads it.
        QLocale::setDefault(QLocale(name));
        fw::Regional::reset();
        const auto& s = fw::Regional::settings();
        EXPECT_EQ(s.decimalPoint, QLocale(name).decimalPoint().at(0)) << name;
        QDate read;
        // Should the short form carry only two digits of the year, 30 must still come back as
        // 1930, not 2030.
        ASSERT_TRUE(fw::Regional::readDate(fw::Regional::shortDate(QDate(1930, 1, 2)), read));
        EXPECT_EQ(read, QDate(1930, 1, 2)) << name;
    }
    // The loop ended with en_US, whose settings are still in force.
    EXPECT_EQ(fw::Regional::longTime(QTime(18, 5, 53)), "6:05:53 PM");
    QLocale::setDefault(QLocale("de_DE"));
    fw::Regional::reset();
    EXPECT_EQ(fw::Regional::shortDate(QDate(2007, 12, 4)), "04.12.2007");
    EXPECT_EQ(fw::Regional::longTime(QTime(18, 5, 53)), "18:05:53");
    QLocale::setDefault(QLocale::system());
    fw::Regional::reset();
}

TEST(Regional, Numbers) {
    struct Row {
        double value;
        const char* mask;
        const char* german;
        const char* american;
    };
    // Masks are written with a decimal point and grouping commas in either region; only the result
    // takes the region's signs. One comma in the mask groups the whole number, so -1234567.891
    // gets two separators. 0.005 rounds up to 0.01, and -0.001 rounds to zero and loses its minus
    // sign.
    for (const Row& r : {Row{1234.5, "0.00", "1234,50", "1234.50"},
                         Row{1234.5, "###,##0.00", "1.234,50", "1,234.50"},
                         Row{-1234567.891, "-###,##0.00", "-1.234.567,89", "-1,234,567.89"},
                         Row{0.005, "0.00", "0,01", "0.01"}, Row{-0.001, "-0.00", "0,00", "0.00"},
                         Row{12, "0", "12", "12"}}) {
        {
            RegionScope german;
            EXPECT_EQ(fw::Regional::formatNumber(r.value, r.mask), r.german) << r.mask;
        }
        RegionScope american(RegionScope::american());
        EXPECT_EQ(fw::Regional::formatNumber(r.value, r.mask), r.american) << r.mask;
    }
    RegionScope german;
    EXPECT_EQ(fw::Regional::readNumber("10,10"), 10.1);
    EXPECT_EQ(fw::Regional::readNumber("1,5 Std"), 1.5);
    // The point is no decimal sign in the German region, so the result is 10, neither 10.1 nor
    // 1010.
    EXPECT_EQ(fw::Regional::readNumber("10.10"), 10);
}

TEST(Text, LeadingNumberFieldsAndCase) {
    // The number at the start counts and the rest is ignored: "1.5.2003" ends at its second point
    // and gives 1.5. Without a leading number the value is 0.
    for (const auto& [text, number] : {std::pair{"08", 8.0},
                                       {"5:", 5.0},
                                       {"td", 0.0},
                                       {"", 0.0},
                                       {" -3.25x", -3.25},
                                       {"1.5.2003", 1.5},
                                       {".5", 0.5},
                                       {"12.", 12.0}})
        EXPECT_EQ(fw::Text::val(text), number) << text;
    // Fields count from 1, empty ones included; one past the end is empty too.
    EXPECT_EQ(fw::Text::field("a;b;;d", ";", 2), "b");
    EXPECT_EQ(fw::Text::field("a;b;;d", ";", 3), "");
    EXPECT_EQ(fw::Text::field("a;b", ";", 5), "");
    // The separator matches in either case: X and x both divide, which makes "drei" the third
    // field.
    EXPECT_EQ(fw::Text::field("EinsXzweixdrei", "x", 3), "drei");
    EXPECT_EQ(fw::Text::countFields("a;b;;d", ";"), 4);
    EXPECT_EQ(fw::Text::countFields("", ";"), 0);
    EXPECT_TRUE(fw::Text::contains("ÄRGER", "ä"));
    EXPECT_EQ(fw::Text::replaceAll("Uhr uhr UHR", "uhr", "h"), "h h h");
    EXPECT_EQ(fw::Text::mid("14.12.2007", 4, 2), "12");
    // Fractions are cut towards zero, and a value too large for an int stops at its maximum.
    EXPECT_EQ(fw::Text::toInteger(-2.9), -2);
    EXPECT_EQ(fw::Text::toInteger(1e12), std::numeric_limits<int>::max());
    EXPECT_EQ(fw::Text::zeroPadded(7, 2), "07");
    EXPECT_EQ(fw::Text::zeroPadded(123, 2), "123");
}

TEST(Encoding, LegacyEncodingsRoundTrip) {
    const QString text = QString::fromUtf8("Grüße – „Café“ 5 €");
    // The literals are split because a hex escape takes in every hex digit after it: the "e" would
    // otherwise become part of the byte before it.
    const QByteArray macRoman("Gr\x9f\xa7"
                              "e \xd0 \xe3"
                              "Caf\x8e\xd2 5 \xdb");
    const QByteArray windows("Gr\xfc\xdf"
                             "e \x96 \x84"
                             "Caf\xe9\x93 5 \x80");
    EXPECT_EQ(fw::encode(text, fw::Encoding::MacRoman), macRoman);
    EXPECT_EQ(fw::encode(text, fw::Encoding::WindowsAnsi), windows);
    EXPECT_EQ(fw::decode(macRoman, fw::Encoding::MacRoman), text);
    EXPECT_EQ(fw::decode(windows, fw::Encoding::WindowsAnsi), text);

    // A character the encoding lacks becomes a question mark; the text around it stays.
    EXPECT_EQ(fw::encode(QString::fromUtf8("a中b"), fw::Encoding::WindowsAnsi), "a?b");

    QTemporaryDir dir;
    const QString path = dir.filePath("KVDB.ini");
    ASSERT_TRUE(fw::writeTextFile(path, text, fw::Encoding::MacRoman));
    QString read;
    ASSERT_TRUE(fw::readTextFile(path, fw::Encoding::MacRoman, read));
    EXPECT_EQ(read, text);
    EXPECT_FALSE(fw::readTextFile(dir.filePath("fehlt.ini"), fw::Encoding::Utf8, read));
}

// A large file read piece by piece gives the text the whole file gives: characters of several
// bytes across the pieces' ends, a byte-order mark only at the start, the legacy guess for a file
// that is no UTF-8 (its last character cut in two). Its progress is heard at least every piece,
// and a stop ends the reading with no text.
TEST(Encoding, ALargeFileReadPieceByPieceIsReadWholeAndHeardOnTheWay) {
    QString text;
    // The growing numbers shift the characters of two, three and four bytes against the piece
    // ends.
    for (int i = 0; text.size() < 3 * fw::kProgressPiece; ++i)
        text += QString::number(i) + QString::fromUtf8(i % 3 ? "ä€" : "𝄞\r\n");
    const QByteArray windows = fw::encode(text, fw::Encoding::WindowsAnsi);
    struct Case {
        const char* name;
        QByteArray bytes;
        QString expected;
    };
    const QByteArray utf8 = text.toUtf8();
    // Only the last character is broken, yet the whole text must then come out as Mac Roman, with
    // nothing kept from pieces that read well as UTF-8.
    const QByteArray cut = utf8 + QString::fromUtf8("€").toUtf8().chopped(1);
    // The second piece begins with the mark: it stays a character there.
    const QByteArray markInside =
        "\xEF\xBB\xBF" + QByteArray(fw::kProgressPiece - 3, 'a') + "\xEF\xBB\xBF" + utf8;
    for (const Case& c :
         {Case{"UTF-8", utf8, text},
          Case{"mark at the start and inside", markInside,
               QString(fw::kProgressPiece - 3, 'a') + QChar(0xfeff) + text},
          Case{"Windows-1252", windows, fw::decode(windows, fw::Encoding::WindowsAnsi)},
          Case{"cut UTF-8", cut, fw::decode(cut, fw::Encoding::MacRoman)}}) {
        SCOPED_TRACE(c.name);
        qsizetype last = 0;
        qsizetype largestStep = 0;
        const std::optional<QString> read =
            fw::decodeGuessed(c.bytes, [&](qsizetype done, qsizetype total) {
                // A count that does not grow is taken as a new pass over the bytes: after 100, a
                // 40 is a step of 40, not -60.
                largestStep = std::max(largestStep, done > last ? done - last : done);
                last = done;
                EXPECT_LE(done, total);
                return true;
            });
        ASSERT_TRUE(read.has_value());
        EXPECT_TRUE(*read == c.expected);
        EXPECT_TRUE(fw::decodeGuessed(c.bytes) == c.expected);
        EXPECT_LE(largestStep, fw::kProgressPiece);
        int heard = 0;
        // The listener agrees once and stops at its second call; a third must not come.
        EXPECT_FALSE(fw::decodeGuessed(c.bytes, [&](qsizetype, qsizetype) { return ++heard < 2; }));
        EXPECT_EQ(heard, 2);
    }
}
