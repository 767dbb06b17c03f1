/*
 * Checks how template lines are evaluated before they take effect: conditions, KLen, the format
 * words and the budget fields, and at the end the printed listing of the interpreter's own
 * elements. Most tests run a few lines and compare the tail of results(), where each template line
 * has one entry, empty if the line gave no text. Where a line changes the look of later draws, the
 * draws returned by run() are checked instead.
 */
#include "report/ReportFixture.h"
#include "support/RegionScope.h"

#include <gtest/gtest.h>

namespace {

using ExpressionTest = ReportFixture;

} // namespace

TEST_F(ExpressionTest, AConditionHoldsByNumberOrTextAndReadsAmountsWhateverTheRegion) {
    // "10 > 9" holds only when compared as numbers, since as text "1" sorts before "9"; "abc =
    // ABC" shows that text is compared without regard to letter case.
    const struct {
        const char* condition;
        bool holds;
    } cases[] = {
        {"5 > 3", true},
        {"5>3", false}, // no left operand, operator ">3"
        {"10 > 9", true},
        {"abc = ABC", true},
        {"12,50 > 12,40", true},
        {"1.234,56 > 1000", true},
        {"0,50 > 0", true},
        {"-0,50 > 0", false},
        {"Hallo Welt = Hallo", false},
        {"3 <> 4", true},
        {"3 >= 3", true},
        {"3 <= 2", false},
        {"3 >4", false},
        {"3", false}, // no operator before THEN
    };
    // "1.234,56 > 1000" is the telling case under both regions: read with an American decimal
    // point the amount would be about 1.2 and the condition would fail.
    for (const auto& settings : {RegionScope::german(), RegionScope::american()}) {
        const RegionScope region(settings);
        for (const auto& c : cases) {
            run({QStringLiteral("CASE WHEN %1 THEN ja").arg(QString::fromUtf8(c.condition))});
            EXPECT_EQ(results().last(), c.holds ? QStringLiteral("ja") : QString())
                << c.condition << " with " << settings.decimalPoint.toLatin1();
        }
    }
}

TEST_F(ExpressionTest, AConditionChoosesAParameterAndARewrittenLineRunsOnceMore) {
    // The value holds a condition, a THEN and a command. The line that prints it has no THEN of
    // its own, so it must give nothing and must not turn on bold.
    generator->setSProjectName(QStringLiteral("7 > 3 THEN KTextBold = True"));
    const QStringList draws = run({
        QStringLiteral("KPenColor = CASE WHEN -12,50 < 0 THEN 255, 0, 0"),
        QStringLiteral("KDrawString \"rot\", 10, 20"),
        QStringLiteral("KPenColor = CASE WHEN 12,50 < 0 THEN 0, 0, 255"),
        QStringLiteral("KDrawString \"noch rot\", 10, 40"),
        QStringLiteral("CASE WHEN 1 = 1 THEN CASE WHEN 2 = 2 THEN beide"),
        QStringLiteral("CASE WHEN 1 = 1 THEN CASE WHEN 2 = 3 THEN beide"),
        QStringLiteral("CASE WHEN 1 = 1 THEN KPageBreakOff = False"),
        QStringLiteral("CASE WHEN <KVHT-ProjectName>"),
        QStringLiteral("CASE WHEN 1 = 1 ohne Folge"),
        QStringLiteral("KDrawString \"nicht fett\", 10, 60"),
    });
    const QStringList texts = drawsWith(draws, "text");
    ASSERT_EQ(texts.size(), 3);
    EXPECT_TRUE(texts[0].contains(QLatin1String("#ff0000")));
    // The second condition is false, so its KPenColor line changes nothing and the red from before
    // still holds.
    EXPECT_TRUE(texts[1].contains(QLatin1String("#ff0000")));
    EXPECT_FALSE(texts[2].contains(QLatin1String("bold")));
    // Of the last six results the final KDrawString is left out. A nested CASE runs after the
    // outer one is resolved, so only 2 = 2 gives "beide"; KPageBreakOff is no command and stays as
    // text.
    EXPECT_EQ(results().mid(results().size() - 6, 5),
              (QStringList{QStringLiteral("beide"), QString(),
                           QStringLiteral("KPageBreakOff = False"), QString(), QString()}));
}

TEST_F(ExpressionTest, KLenCountsTheCharactersBetweenItsParentheses) {
    generator->setSProjectName(QStringLiteral("a)b"));
    const QStringList lines = {
        QStringLiteral("KLen()"),
        QStringLiteral("KLen( ab )"),
        QStringLiteral("ohne Klammer KLen"),
        QStringLiteral("KLen(ab"),
        QStringLiteral("klen(a)-KLen(bc)"),
        QStringLiteral("KLen(KLen(ab))"),
        QStringLiteral("KLen(<KVHT-ProjectName>)"),
        QStringLiteral("CASE WHEN KLen(abcd) > 3 THEN lang"),
    };
    run(lines);
    // The first ")" written in the line ends the count: KLen(KLen(ab)) counts the seven characters
    // "KLen(ab" and leaves one ")" over. A ")" that comes from a value does not end it, so "a)b"
    // gives 3. Blanks count too.
    EXPECT_EQ(results().mid(results().size() - lines.size()),
              (QStringList{"0", "4", "ohne Klammer KLen", "KLen(ab", "1-2", "7)", "3", "lang"}));
}

TEST_F(ExpressionTest, FormatWordsSetTheFormatsAndOthersChangeNothing) {
    run({QStringLiteral("KDateFormat = Long"), QStringLiteral("KDateFormat = medium"),
         QStringLiteral("KTimeFormat = decimal"), QStringLiteral("KTimeFormat"),
         QStringLiteral("KAmountFormat = complete")});
    // "medium" is no format word and a bare KTimeFormat names none, so the choices made before
    // them stand.
    EXPECT_EQ(generator->run().sActualDateFormat, QStringLiteral("Dienstag, 30. Mai 2003"));
    EXPECT_EQ(generator->run().sActualTimeFormat, QStringLiteral("Industriestunden"));
    generator->setSCurrency(QStringLiteral("€"));
    generator->sBudget = QStringLiteral("-12,50");
    run({QStringLiteral("KAmountFormat = complete"), QStringLiteral("<KVHT-Budget>"),
         QStringLiteral("KAmountFormat = short"), QStringLiteral("<KVHT-Budget>")});
    // "short" drops the sign along with the currency, so -12,50 prints as 12,50.
    EXPECT_EQ(results().mid(results().size() - 3),
              (QStringList{QStringLiteral("€ -12,50"), QString(), QStringLiteral("12,50")}));

    // The budget tags, the longer ones before those they begin with.
    generator->sBudgetPercent = QStringLiteral("60");
    generator->sBudgetAvailablePercent = QStringLiteral("40");
    generator->sBudgetAvailable = QStringLiteral("400,00");
    run({QStringLiteral("<KVHT-BudgetAvailablePercent>|<KVHT-BudgetPercent>|<KVHT-BudgetAvailable, "
                        "\" \", 1>|<KVHT-Budget>")});
    // The "short" format of the previous run does not carry over: the budget has its sign again.
    EXPECT_EQ(results().last(), QStringLiteral("40|60|400,00|-12,50"));
}

TEST_F(ExpressionTest, TheListingBeginsAPageAndPlacesEachElementBelowTheLast) {
    const QStringList draws = run({QStringLiteral("KDrawString \"davor\", 10, 20"),
                                   QStringLiteral("KInterpreterElements, 40, 120")});
    const QStringList texts = drawsWith(draws, "text");
    ASSERT_GT(texts.size(), 100);
    // A new page first; the heading at the line's place, 18 points, bold and underlined.
    ASSERT_GE(draws.size(), 4);
    EXPECT_TRUE(draws[1].endsWith(QLatin1String("\"davor\"")));
    EXPECT_EQ(draws[2], QStringLiteral("page"));
    EXPECT_TRUE(
        texts[1].startsWith(QLatin1String("text 40.00,120.00 System 18.00 bold underline")));
    EXPECT_TRUE(texts[1].endsWith(QLatin1String("\"Befehle\"")));
    // The first command's entry below the heading: 120 + the heading's height + 25.
    EXPECT_TRUE(texts[2].startsWith(QLatin1String("text 40.00,165.00 System 12.00 #000000")));
    EXPECT_TRUE(texts[2].endsWith(QLatin1String("\"CASE WHEN\"")));
    // Every page of the listing begins at the line's place again.
    int pages = 0;
    // Stops one before the end because each page is checked by the draw that follows it.
    for (int i = 0; i + 1 < draws.size(); ++i)
        if (draws[i] == QLatin1String("page")) {
            ++pages;
            EXPECT_TRUE(draws[i + 1].startsWith(QLatin1String("text 40.00,120.00")))
                << draws[i + 1].toStdString();
        }
    EXPECT_GT(pages, 3);
    EXPECT_TRUE(draws.filter(QStringLiteral("\"Felder\"")).size() == 1);
}
