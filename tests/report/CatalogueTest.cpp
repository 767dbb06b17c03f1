/*
 * Checks the tables of commands, blocks and fields that a newly built CReportGenerator holds for
 * its report language. Each table is a vector whose element 0 is an empty record, so real entries
 * begin at index 1. The tests read the records through their getters and as the fixed-size byte
 * images that StringValue gives, with the length in either byte order. At the end the images of
 * all three tables are compared with one golden text.
 */
#include "report/engine/CReportGenerator.h"
#include "support/Golden.h"

#include <gtest/gtest.h>

namespace {

const QString kBreak = QStringLiteral("\r\n\r\n");

// One line per record: the table's name, the index and the little-endian image in hex. The empty
// record 0 is written too, so an index in the golden text is the index in the vector.
template <typename Record> QString images(const char* name, const std::vector<Record>& records) {
    QString text;
    for (std::size_t i = 0; i < records.size(); ++i)
        text += QStringLiteral("%1 %2 %3\n")
                    .arg(QLatin1String(name))
                    .arg(i)
                    .arg(QString::fromLatin1(records[i].StringValue(true).toHex()));
    return text;
}

// Every keyword's length is that of the keyword as its field holds it, and every description
// ends, after one blank line, in an example that the field holds whole.
template <typename Record> void expectWellFormed(const std::vector<Record>& records) {
    // Element 0 is read without a check, so the caller must have asserted the size first.
    EXPECT_EQ(records[0].keyword(), QString());
    EXPECT_EQ(records[0].iLength, 0);
    for (std::size_t i = 1; i < records.size(); ++i) {
        const QString keyword = records[i].keyword();
        const QString description = records[i].sDescription();
        SCOPED_TRACE(keyword.toStdString());
        EXPECT_EQ(records[i].iLength, keyword.size());
        const qsizetype separator = description.indexOf(kBreak);
        // A failure here returns from this helper alone: the records after it go unchecked, while
        // the calling test goes on with its next table.
        ASSERT_GT(separator, 0);
        EXPECT_LE(description.toUtf8().size(), 500);
        const QString example = description.mid(separator + kBreak.size());
        EXPECT_TRUE(example.startsWith(QLatin1String("Beispiel: ")) ||
                    keyword == QLatin1String("KPenColor") ||
                    keyword == QLatin1String("KInterpreterElements"));
        // KNPos has a second blank line inside its example, before a closing sentence.
        if (keyword != QLatin1String("KNPos")) {
            EXPECT_FALSE(example.contains(kBreak));
        }
    }
}

} // namespace

TEST(Catalogue, HoldsTwentyOneCommandsSixBlocksAndFiftyEightFields) {
    const CReportGenerator generator;
    // The sizes count the empty element 0: 22 is 21 commands and one. They are asserted, not just
    // expected, because the fixed indexes below would read past the end of a shorter vector.
    ASSERT_EQ(generator.oCommandos.size(), 22u);
    ASSERT_EQ(generator.oBlocks.size(), 7u);
    ASSERT_EQ(generator.oFields.size(), 59u);
    EXPECT_EQ(generator.oCommandos[1].sCommando(), QStringLiteral("CASE WHEN"));
    EXPECT_EQ(generator.oCommandos[1].iLength, 9);
    EXPECT_EQ(generator.oCommandos[21].sCommando(), QStringLiteral("KTimeFormat"));
    EXPECT_EQ(generator.oCommandos[9].sCommando(), QStringLiteral("KInterpreterElements"));
    // Twenty letters fill the command's keyword field to its last byte, so nothing is cut and no
    // ending zero fits.
    EXPECT_EQ(generator.oCommandos[9].iLength, 20);
    EXPECT_EQ(generator.oBlocks[1].sBlock(), QStringLiteral("BEGINHeader"));
    EXPECT_EQ(generator.oBlocks[6].sBlock(), QStringLiteral("EndActionLog"));
    EXPECT_EQ(generator.oFields[1].sField(), QStringLiteral("<KVHT-ActionLog.Action>"));
    EXPECT_EQ(generator.oFields[54].sField(), QStringLiteral("<KVHT-PageHeight>"));
    EXPECT_EQ(generator.oFields[58].sField(), QStringLiteral("<KVHT-Subject>"));
    expectWellFormed(generator.oCommandos);
    expectWellFormed(generator.oBlocks);
    expectWellFormed(generator.oFields);
}

TEST(Catalogue, CutsTheLongKeywordAtItsFieldsWidth) {
    const CReportGenerator generator;
    EXPECT_EQ(generator.oFields[19].sField(),
              QStringLiteral("<KVHT-ActionLog.Project.CompleteAmountWi"));
    EXPECT_EQ(generator.oFields[19].iLength, 40);
    // A cut never splits a character: the field reads back as whole characters.
    stFields record;
    // 39 letters and the two UTF-8 bytes of ä make 41, one more than the field's 40. The whole ä
    // goes, and 39 letters stay.
    record.setSField(QString(39, QLatin1Char('a')) + QStringLiteral("ä"));
    EXPECT_EQ(record.sField(), QString(39, QLatin1Char('a')));
}

TEST(Catalogue, ExamplesAndDescriptionsAsWritten) {
    const CReportGenerator generator;
    const auto example = [](const auto& record) {
        const QString text = record.sDescription();
        return text.mid(text.indexOf(kBreak) + kBreak.size());
    };
    EXPECT_EQ(example(generator.oCommandos[2]), example(generator.oCommandos[1]));
    EXPECT_EQ(example(generator.oCommandos[11]),
              QStringLiteral("Beispiel: KNPos = <KVHT-Pos>\r\n\r\nDer Wert steht nun in "
                             "<KVHT-NPos>"));
    EXPECT_EQ(example(generator.oCommandos[7]),
              QStringLiteral("Beispiel: KDrawPicture \"Logo.gif\", 350, 0, 2700, 1250   "
                             "//Skalierung x = 2700, y = 1250"));
    EXPECT_EQ(example(generator.oFields[2]),
              QStringLiteral("Beispiel: KDrawString\"<KVHT-ActionLog.Amount, \".\", 50>\", 100, "
                             "100"));
    EXPECT_EQ(example(generator.oFields[18]),
              QStringLiteral("Beispiel: KDrawString\"<KVHT-ActionLog.Project.CompleteAmount>\", "
                             "100, 100"));
    EXPECT_EQ(example(generator.oFields[55]),
              QStringLiteral("Beispiel: KDrawString\"Test\", 100, <KVHT-Pos>"));
    EXPECT_EQ(example(generator.oFields[54]),
              QStringLiteral("Beispiel: KPageBreak = CASE WHEN <KVHT-PageHeight> < 700 THEN 440"));
    EXPECT_TRUE(generator.oFields[41].sDescription().startsWith(
        QStringLiteral("Enthält das Budget des aktuellem Projekt bzw. der aktuellen "
                       "Projektgruppe. Optional kann")));
    EXPECT_TRUE(generator.oFields[36].sDescription().startsWith(
        QStringLiteral("Enthält die Anrede der ausgewählten Adresse\r\n")));
}

TEST(Catalogue, ByteImagesInEitherOrder) {
    CReportGenerator generator;
    const stCommandos& caseWhen = generator.oCommandos[1];
    const QByteArray little = caseWhen.StringValue(true);
    const QByteArray big = caseWhen.StringValue(false);
    // 20 bytes of keyword, 4 of length and 500 of description. A field record has a keyword of 40
    // bytes and so comes to 544.
    ASSERT_EQ(little.size(), 524);
    EXPECT_EQ(little.mid(20, 4), QByteArray::fromHex("09000000"));
    EXPECT_EQ(big.mid(20, 4), QByteArray::fromHex("00000009"));
    EXPECT_EQ(caseWhen.iLength, 9); // reading the big-endian image changed nothing
    stCommandos copy;
    // The flag has to name the order the image was written in; the copy then holds 9 again and
    // gives the same little-endian bytes.
    copy.setStringValue(false, big);
    EXPECT_EQ(copy.StringValue(true), little);
    copy.EndianSwap().EndianSwap();
    EXPECT_EQ(copy.StringValue(true), little);
    EXPECT_EQ(generator.oFields[1].StringValue(true).size(), 544);
    expectGolden(QStringLiteral("report/golden/catalogue-images.txt"),
                 images("command", generator.oCommandos) + images("block", generator.oBlocks) +
                     images("field", generator.oFields));
}

TEST(Catalogue, NamesEveryCommandTheInterpreterRuns) {
    const CReportGenerator generator;
    const QStringList dispatched = {
        "KDrawPicture",  "KDrawString", "KDrawLine",   "KInterpreterElements", "KTextFont",
        "KTextSize",     "KTextBold",   "KTextItalic", "KTextUnderline",       "KPenColor",
        "KPenWidth",     "KDateFormat", "KTimeFormat", "KAmountFormat",        "KADDPos",
        "KPageBreakOff", "KPageBreak",  "KNPos"};
    QStringList catalogued;
    for (std::size_t i = 1; i < generator.oCommandos.size(); ++i)
        catalogued.append(generator.oCommandos[i].sCommando());
    // Checked in one direction only: the catalogue may hold more, such as CASE WHEN. The list
    // above is typed by hand, so a new command is covered only once its word is added there.
    for (const QString& word : dispatched)
        EXPECT_TRUE(catalogued.contains(word)) << word.toStdString();
}
