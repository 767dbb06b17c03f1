/*
 * Tests how a report template is cut into pages: repeated headers and footers, breaks by position,
 * breaks switched off, and the state a run starts from. A test hands script lines to run(), which
 * writes them as the template, generates the report and returns the recorded draws. The generator
 * lives on in the fixture, so generator->run() read afterwards gives the counters of the latest
 * generation. A "page" draw marks the step to a further page, so n pages give n - 1 of them.
 */
#include "report/ReportFixture.h"

#include <gtest/gtest.h>

namespace {

using PagesTest = ReportFixture;

// Draws "<label> <page>" at the position and moves on by 300: three such lines fill a page that
// breaks at 700.
QStringList rows(int count) {
    QStringList lines;
    for (int i = 1; i <= count; ++i) {
        lines.append(
            QStringLiteral("KDrawString \"Zeile %1 auf <KVHT-Page>\", 10, <KVHT-Pos>").arg(i));
        // The position moves on after the last row too: from a start at 0, rows(3) draws at 0, 300
        // and 600 and leaves 900, so the line that follows already stands past a break at 700.
        lines.append(QStringLiteral("KADDPos = 300"));
    }
    return lines;
}

} // namespace

// Zeile 4 opens the second page and Zeile 7 the third. The header shows the count on page 1
// already, so the total has to be known before that page is drawn.
TEST_F(PagesTest, HeaderAndFooterOnEveryPageWithNumberAndCount) {
    const QStringList draws =
        run(QStringList{
                QStringLiteral("BEGINHeader"),
                QStringLiteral("KDrawString \"Kopf <KVHT-Page>/<KVHT-PageCount>\", 10, 20"),
                QStringLiteral("ENDHeader"),
                QStringLiteral("BEGINFooter = 780"),
                QStringLiteral("KDrawString \"Fuß\", 10, <KVHT-PosFooter>"),
                QStringLiteral("ENDFooter"),
                QStringLiteral("KADDPos = -700"),
                QStringLiteral("KPageBreak = 700"),
            } +
            rows(7));
    EXPECT_EQ(generator->run().iPageCount, 3);
    EXPECT_EQ(drawsWith(draws, "page").size(), 2);
    const QStringList heads = drawsWith(draws, "Kopf");
    ASSERT_EQ(heads.size(), 3);
    for (int page = 1; page <= 3; ++page)
        EXPECT_TRUE(heads[page - 1].endsWith(QStringLiteral("\"Kopf %1/3\"").arg(page)));
    const QStringList feet = drawsWith(draws, "Fuß");
    ASSERT_EQ(feet.size(), 3);
    for (const QString& foot : feet)
        EXPECT_TRUE(foot.startsWith(QLatin1String("text 10.00,780.00")));
    // A line at or past the break begins the new page and stands on it, at its top.
    EXPECT_TRUE(drawsWith(draws, "Zeile 4").value(0).startsWith(QLatin1String("text 10.00,0.00")));
    EXPECT_TRUE(drawsWith(draws, "Zeile 4").value(0).endsWith(QLatin1String("auf 2\"")));
}

// Three rows fill page 1, and Zeile 4 begins page 2 before the footer block is reached, so page 1
// ends without a footer. BEGINFooter without a value leaves the footer position at 0.
TEST_F(PagesTest, AFooterAfterTheLastBreakIsOnTheLastPageOnly) {
    const QStringList draws = run(QStringList{QStringLiteral("KPageBreak = 700")} + rows(4) +
                                  QStringList{QStringLiteral("BEGINFooter"),
                                              QStringLiteral("KDrawString \"Fuß\", 10, 790"),
                                              QStringLiteral("ENDFooter")});
    EXPECT_EQ(generator->run().iPageCount, 2);
    EXPECT_EQ(drawsWith(draws, "Fuß").size(), 1);
    EXPECT_EQ(generator->run().iKVHTPosBeginFooter, 0);
}

// A break of 0 means no breaks. With 710 the rows stand at 0, 300 and 600; 900 is past it, so the
// fourth row begins page 2 and the fifth still fits there. In the last case Yes undoes the earlier
// True, and the rows break at 700 again.
TEST_F(PagesTest, ForcedBreaksAndSwitchingThemOff) {
    struct Case {
        QStringList lines;
        int pages;
    } cases[] = {
        {QStringList{QStringLiteral("KPageBreak = 0")} + rows(5), 1},
        {QStringList{QStringLiteral("KPageBreak = 710")} + rows(5), 2},
        // An empty line run at the break begins a page too.
        {{QStringLiteral("KPageBreak = 10"), QStringLiteral("KADDPos = 10"), QString(),
          QStringLiteral("KADDPos = -10")},
         2},
        // Switched off with room left: no page; near the bottom: a page at once.
        {QStringList{QStringLiteral("KPageBreak = 700"), QStringLiteral("KPageBreakOff = True")} +
             rows(5),
         1},
        {{QStringLiteral("KADDPos = 775"), QStringLiteral("KPageBreakOff = true")}, 2},
        {{QStringLiteral("KADDPos = 774"), QStringLiteral("KPageBreakOff = true")}, 1},
        {QStringList{QStringLiteral("KPageBreak = 700"), QStringLiteral("KPageBreakOff = True"),
                     QStringLiteral("KPageBreakOff = Yes")} +
             rows(5),
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(QLatin1String(" | ")).toStdString());
        const QStringList draws = run(c.lines);
        EXPECT_EQ(generator->run().iPageCount, c.pages);
        EXPECT_EQ(drawsWith(draws, "page").size(), c.pages - 1);
    }
}

TEST_F(PagesTest, ABreakInsideTheHeaderIsRefusedAndToldOnce) {
    const QStringList draws = run(QStringList{
        QStringLiteral("KPageBreak = 100"),
        QStringLiteral("BEGINHeader"),
        QStringLiteral("KDrawString \"Kopf\", 10, 20"),
        QStringLiteral("KADDPos = 200"),
        QStringLiteral("KDrawString \"im Kopf\", 10, 40"),
        QStringLiteral("ENDHeader"),
        QStringLiteral("KDrawString \"Text\", 10, 60"),
    });
    EXPECT_EQ(generator->run().iPageCount, 2);
    // The word is found in both header draws, "Kopf" and "im Kopf", and the header stands on two
    // pages, which makes four. One message is still expected for the whole run.
    EXPECT_EQ(drawsWith(draws, "Kopf").size(), 4);
    ASSERT_EQ(answers->count(), 1);
    EXPECT_TRUE(answers->allText().contains(
        QStringLiteral("Der Bericht „Test.krpt“ konnte in Zeile 6 nicht ausgeführt werden: Ein "
                       "Seitenumbruch im Kopf- oder Fußbereich wurde übergangen.")));
}

TEST_F(PagesTest, EveryRunBeginsAfreshAndDrawsWithDefaultsFirst) {
    const QStringList lines =
        QStringList{QStringLiteral("KDrawString \"Anfang\", 10, <KVHT-Pos>"),
                    QStringLiteral("KPageBreak = 700")} +
        rows(3) +
        QStringList{QStringLiteral("KTextBold = True"), QStringLiteral("KPageBreakOff = True")};
    // The template ends bold and with breaks off. Were either setting kept for the next run, the
    // second list would differ: Anfang would be bold, or the rows would stay on one page.
    const QStringList first = run(lines);
    const QStringList second = run(lines);
    EXPECT_EQ(first, second);
    EXPECT_FALSE(drawsWith(first, "Anfang").value(0).contains(QLatin1String("bold")));
    // The three rows leave the position at 900, so the KTextBold line begins page 2. KPageBreakOff
    // then runs near the top of that page and adds no third one.
    EXPECT_EQ(generator->run().iPageCount, 2);
    EXPECT_EQ(generator->run().iActualPage, 2);
    EXPECT_EQ(generator->sScript().count(QLatin1String("KDrawString \"Anfang\"")), 1);
}

// A template that places its footer and its breaks by the page's height, as the delivered
// letters do: on a low page (a page across) the footer moves up and the rows break earlier.
TEST_F(PagesTest, FooterAndBreaksPlacedByThePageHeight) {
    // Position and break are each set plainly first and then by a CASE without ELSE: where its
    // condition fails, the plain value stands. Height 720 keeps 700 and 650, height 523 gets 500
    // and 450.
    writeTemplate(QStringLiteral("Test"),
                  QStringList{
                      QStringLiteral("BEGINFooter"),
                      QStringLiteral("KNPos = 700"),
                      QStringLiteral("KNPos = CASE WHEN <KVHT-PageHeight> < 700 THEN 500"),
                      QStringLiteral("KDrawString \"Fuß <KVHT-PageHeight>\", 10, <KVHT-NPos>"),
                      QStringLiteral("ENDFooter"),
                      QStringLiteral("KPageBreak = 650"),
                      QStringLiteral("KPageBreak = CASE WHEN <KVHT-PageHeight> < 700 THEN 450"),
                  } + rows(5));
    // With the break at 650 the fourth row begins page 2. At 450 the row due at 600 already
    // breaks, so the five rows go two, two and one over three pages.
    struct Case {
        int height;
        int footer;
        int pages;
    } cases[] = {{800, 700, 2}, {720, 700, 2}, {523, 500, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        fw::RecordingSurface page(500, c.height);
        generator->setOPreview(&page);
        generator->setOPreviewThumbnail(nullptr); // the pages are counted on one as high
        generator->Generate();
        EXPECT_EQ(generator->run().iPageCount, c.pages);
        const QStringList draws = page.draws();
        EXPECT_TRUE(
            drawsWith(draws, "Zeile 1").value(0).startsWith(QLatin1String("text 10.00,0.00")));
        const QStringList feet = drawsWith(draws, QStringLiteral("Fuß"));
        ASSERT_EQ(feet.size(), c.pages);
        for (const QString& foot : feet) {
            EXPECT_TRUE(foot.startsWith(QStringLiteral("text 10.00,%1.00").arg(c.footer)))
                << foot.toStdString();
            EXPECT_TRUE(foot.endsWith(QStringLiteral("\"Fuß %1\"").arg(c.height)))
                << foot.toStdString();
        }
    }
    // The pages made in the loop are gone by now, so the generator gets the fixture's own surfaces
    // back instead of keeping a pointer to a dead one.
    generator->setOPreview(&preview);
    generator->setOPreviewThumbnail(&thumbnail);
}
