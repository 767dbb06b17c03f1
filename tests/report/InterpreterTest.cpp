/*
 * Checks how the interpreter reads a template line by line: comments, blocks, which command of a
 * line runs, and how fields are filled. Effects are looked for in three places: the draws that
 * run() returns, the state behind generator->run(), and the run log, from which drawPassResults()
 * takes the entries of the draw pass. A line that is carried out leaves an empty entry there,
 * while free text leaves itself with its fields filled.
 */
#include "report/ReportFixture.h"
#include "support/RegionScope.h"

#include <gtest/gtest.h>

namespace {

using InterpreterTest = ReportFixture;

// The results of the draw pass: the last lines of the run log.
QStringList drawPassResults(const CReportGenerator& generator, int lines) {
    // Each result ends with a line break, so the split leaves one empty entry at the end, removed
    // below. The count pass logs first; counting back by the number of template lines therefore
    // gives the draw pass.
    QStringList all = generator.sScript().split(QStringLiteral("\r\n"));
    all.removeLast();
    return all.mid(all.size() - lines);
}

} // namespace

TEST_F(InterpreterTest, CommentsBlocksAndCommandsByTheirOrder) {
    const QStringList draws = run({
        QStringLiteral("   // nur ein Kommentar"),
        QStringLiteral("KDrawString \"halb // weg\", 10, 20"),
        QStringLiteral("kdrawstring \"klein\", 10, 30"),
        QStringLiteral("KTextItalic = True KDrawString \"nicht kursiv\", 10, 40"),
        QStringLiteral("KPageBreakOff = False"),
        QStringLiteral("BEGINFooter = 700 KDrawLine 1, 2, 3, 4"),
        QStringLiteral("ENDFooter"),
    });
    // "//" cuts a line even inside quotes, so "halb // weg" is not drawn. Of two commands in one
    // line only one runs: KDrawString wins over the KTextItalic before it, and BEGINFooter over
    // the KDrawLine behind it.
    const QStringList texts = drawsWith(draws, "text");
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].endsWith(QLatin1String("\"klein\"")));
    EXPECT_TRUE(texts[1].endsWith(QLatin1String("\"nicht kursiv\"")));
    EXPECT_FALSE(texts[1].contains(QLatin1String("italic")));
    EXPECT_TRUE(drawsWith(draws, "line").isEmpty());
    EXPECT_EQ(generator->run().iKVHTPosBeginFooter, 700);
    EXPECT_EQ(generator->run().iPageBreak, 0); // "KPageBreakOff" is not "KPageBreak"
    EXPECT_EQ(drawPassResults(*generator, 7),
              (QStringList{QString(), QString(), QString(), QString(),
                           QStringLiteral("KPageBreakOff = False"), QString(), QString()}));
}

TEST_F(InterpreterTest, AnOpenHeaderCollectsLinesAsWritten) {
    run({QStringLiteral("BEGINHeader"),
         QStringLiteral("    KDrawString \"Seite <KVHT-Page>\", 10, 20   // Kopf"),
         QStringLiteral("")});
    // The leading blanks and the comment go, the blanks before the comment and the unfilled field
    // stay, and the empty line adds nothing. The text stands here once, although two passes read
    // the template.
    EXPECT_EQ(generator->run().sScriptHeader,
              QStringLiteral("KDrawString \"Seite <KVHT-Page>\", 10, 20   \r"));
    EXPECT_TRUE(generator->run().bHeader);
    EXPECT_TRUE(drawsWith(preview.draws(), "text").isEmpty());
}

TEST_F(InterpreterTest, FreeTextGetsItsFieldsAndLeavesUnknownTagsAsText) {
    generator->setSProjectName(QStringLiteral("Projekt"));
    generator->setSCurrency(QStringLiteral("€"));
    generator->sAddressPlace = QStringLiteral("Bonn");
    run({QStringLiteral("<KVHT-ProjectName> <KVHT-ActionLog.Date> <KVHT-Currency><KVHT-Currency> "
                        "<KVHT-Address.Place> <KVHT-Interpreter.Version> <KVHT-Budget, \".\""),
         QStringLiteral("Error: TimeOut"), QStringLiteral("nach dem Text")});
    // A log field outside a log and a tag without its ">" stay as written, and text that looks
    // like an error message does not stop the lines after it.
    EXPECT_EQ(drawPassResults(*generator, 3),
              (QStringList{QStringLiteral("Projekt <KVHT-ActionLog.Date> €€ Bonn 1.0.2 "
                                          "<KVHT-Budget, \".\""),
                           QStringLiteral("Error: TimeOut"), QStringLiteral("nach dem Text")}));

    // The chooser's thumbnail, for which no address is picked, names the field instead.
    generator->setBThumbnail(true);
    run({QStringLiteral("<KVHT-Address.Place>")});
    EXPECT_EQ(drawPassResults(*generator, 1), QStringList{QStringLiteral("Ort")});
}

TEST_F(InterpreterTest, ValuesArePrintedAndNeverRun) {
    // The value carries "//", quotes, commands and tags, each of which would change the output if
    // a line were read again after its fields are filled.
    generator->setSProjectName(
        QStringLiteral("http://x.de \"KDrawPicture\" KTextBold = True <KVHT-Page> <KVHT-Load "
                       "InvoiceNumber, 1> KDrawLine 1, 2, 3, 4"));
    const QStringList draws = run({QStringLiteral("KDrawString \"<KVHT-ProjectName>\", 10, 20"),
                                   QStringLiteral("<KVHT-ProjectName>"),
                                   QStringLiteral("KDrawString \"danach\", 10, 40")});
    const QStringList texts = drawsWith(draws, "text");
    ASSERT_EQ(texts.size(), 2);
    EXPECT_TRUE(texts[0].endsWith(QStringLiteral("\"%1\"").arg(generator->sProjectName())));
    EXPECT_FALSE(texts[1].contains(QLatin1String("bold")));
    EXPECT_TRUE(drawsWith(draws, "line").isEmpty());
    EXPECT_EQ(drawPassResults(*generator, 3).value(1), generator->sProjectName());
}

TEST_F(InterpreterTest, PageAndDateFields) {
    const RegionScope region(RegionScope::german(), QDateTime(QDate(2003, 3, 5), QTime(9, 0)));
    const QStringList lines = {QStringLiteral("<KVHT-ActualDate>|<KVHT-ActualMonth>|"
                                              "<KVHT-ActualDay>|<KVHT-ActualYear>"),
                               QStringLiteral("KDateFormat = month"),
                               QStringLiteral("<KVHT-ActualDate>|<KVHT-ActualMonth>")};
    run(lines);
    // The draw pass begins with the format that the count pass left.
    EXPECT_EQ(drawPassResults(*generator, 3),
              (QStringList{QStringLiteral("05. März 2003|März|5|2003"), QString(),
                           QStringLiteral("05. März 2003|März")}));
    // The month field follows the date format, "03" here and "März" above, while the day stays 5
    // without a leading zero.
    run({QStringLiteral("KDateFormat = short"), lines[0]});
    EXPECT_EQ(drawPassResults(*generator, 1), QStringList{QStringLiteral("05.03.2003|03|5|2003")});
}
