/*
 * Runs small templates through the report generator and checks both what reaches the preview page
 * and what state the run leaves behind. A test hands its lines to the fixture's run(lines), which
 * returns the draws as text, and drawsWith() picks out one kind of them. The position and the log
 * of results are read afterwards from the generator, so they belong to the latest run. Expected
 * widths are measured on the same preview surface that the generator draws on.
 */
#include "report/ReportFixture.h"
#include "support/RegionScope.h"

#include <QDir>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using DrawingTest = ReportFixture;

} // namespace

TEST_F(DrawingTest, DrawStringPlacesItsTextAndMovesByWraps) {
    QStringList draws = run({QStringLiteral("KDrawString \"Test\", 355, 50, 380")});
    EXPECT_EQ(drawsWith(draws, QStringLiteral("text")),
              QStringList{QStringLiteral("text 355.00,50.00 System 12.00 #000000 pen 1 \"Test\"")});
    // generator->run() is the state left by the last run, not another run. "Test" fits its wrap of
    // 380, so the position has not moved from 0.
    EXPECT_EQ(generator->run().iKVHTPos, 0);

    draws = run({QStringLiteral("KDrawString \"Er sagte \"Ja\"\", 10, 20")});
    // A draw has seven fields before its text, so section 7 onward is the quoted text with its
    // blanks; the quotes inside it must survive.
    EXPECT_EQ(drawsWith(draws, QStringLiteral("text")).value(0).section(' ', 7),
              QStringLiteral("\"Er sagte \"Ja\"\""));

    // A text wider than its wrap moves the position by step x width / wrap, fraction dropped.
    const QString wide = QStringLiteral("Ein Text, der deutlich breiter ist als die Breite, an der "
                                        "er umbricht, und darum mehrere Zeilen braucht");
    run({QStringLiteral("BEGINActionLog = 100, 12"), QStringLiteral("ENDActionLog"),
         QStringLiteral("KDrawString \"%1\", 10, 20, 250").arg(wide)});
    const double width = preview.StringWidth(wide);
    ASSERT_GT(width, 250 * 2);
    // With a start of 100, a step of 12 and a width of, say, 600 this is 100 + 28.8, cut to 128.
    EXPECT_EQ(generator->run().iKVHTPos, int(100 + 12 * width / 250));
    EXPECT_EQ(drawsWith(preview.draws(), QStringLiteral("text")).size(), 3);
}

// Words that wrap early leave lines part empty: the position then moves past every line drawn,
// so that the next row never prints over the last of them.
TEST_F(DrawingTest, AWrappedTextMovesThePositionPastItsLastLine) {
    const QString words = QStringLiteral("WMWMW MWMWM WMWMW MWMWM WMWMW");
    run({QStringLiteral("BEGINActionLog = 100, 12"), QStringLiteral("ENDActionLog"),
         QStringLiteral("KDrawString \"%1\", 10, 20, 80").arg(words)});
    const QStringList lines = drawsWith(preview.draws(), QStringLiteral("text"));
    ASSERT_EQ(lines.size(), 5) << lines.join('\n').toStdString();
    // Measured by width alone the text would move the position by less than four steps, so the
    // next check can only pass if the lines are counted: five lines, four steps, 100 + 48 = 148.
    ASSERT_LT(preview.StringWidth(words) / 80, 4);
    EXPECT_EQ(generator->run().iKVHTPos, 100 + 12 * 4);
}

TEST_F(DrawingTest, CarriageReturnsInAValueMoveThePositionEvenBelowThePage) {
    generator->setSProjectName(QStringLiteral("eins\rzwei\rdrei"));
    const QStringList draws =
        run({QStringLiteral("BEGINActionLog = 100, 12"), QStringLiteral("ENDActionLog"),
             QStringLiteral("KDrawString \"<KVHT-ProjectName>\", 10, 900")});
    EXPECT_TRUE(drawsWith(draws, QStringLiteral("text")).isEmpty());
    // Two carriage returns make two steps of 12 from 100, although nothing was drawn at y 900.
    EXPECT_EQ(generator->run().iKVHTPos, 124);
}

TEST_F(DrawingTest, LinesBelowThePageAreLeftOut) {
    // The y of the end point decides: a line that ends at 900 is dropped, while one that starts
    // there and ends at 130 is drawn whole. With "=" after the command the first coordinate comes
    // out as 0 instead of 26.
    struct Case {
        const char* line;
        const char* drawn; // empty: nothing drawn
    } cases[] = {
        {"KDrawLine 26, 130, 540, 900", ""},
        {"KDrawLine 26, 900, 540, 130", "line 26.00,900.00 540.00,130.00"},
        {"KDrawLine = 26, 130, 540, 130", "line 0.00,130.00 540.00,130.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QStringList lines = drawsWith(run({QString::fromLatin1(c.line)}), "line");
        if (*c.drawn == '\0')
            EXPECT_TRUE(lines.isEmpty());
        else
            EXPECT_TRUE(lines.value(0).startsWith(QLatin1String(c.drawn)))
                << lines.value(0).toStdString();
    }
}

TEST_F(DrawingTest, PicturesComeOnlyFromTheReportsResourceFolder) {
    QDir().mkpath(reports() + QStringLiteral("Test Resources"));
    QImage logo(27, 12, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(reports() + QStringLiteral("Test Resources/Logo.png")));
    // A readable picture outside the resource folder, so that the "../" case gives nothing because
    // of its place and not because the file is missing.
    ASSERT_TRUE(logo.save(reports() + QStringLiteral("Elsewhere.png")));
    // Too large to be read, though small on disk.
    QImage huge(20001, 1, QImage::Format_Mono);
    huge.fill(0);
    ASSERT_TRUE(huge.save(reports() + QStringLiteral("Test Resources/Huge.png")));
    // The size after "from" falls back to the picture's own 27x12 when it is left out or when its
    // height is 0, even with a width of 2700 given.
    struct Case {
        const char* line;
        const char* drawn;
    } cases[] = {
        {"KDrawPicture \"Logo.png\", 350, 0", "picture 27x12 at 350.00,0.00 from 27.00x12.00"},
        {"KDrawPicture \"Logo.png\", 350, 0, 2700, 0",
         "picture 27x12 at 350.00,0.00 from 27.00x12.00"},
        {"KDrawPicture \"Logo.png\", 350, 0, 2700, 1250",
         "picture 27x12 at 350.00,0.00 from 2700.00x1250.00"},
        {"KDrawPicture \"Logo.png\", 350, 801", ""},
        {"KDrawPicture \"Fehlt.png\", 0, 0", ""},
        {"KDrawPicture \"../Elsewhere.png\", 0, 0", ""},
        {"KDrawPicture \"Huge.png\", 0, 0", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const QStringList pictures = drawsWith(
            run({QString::fromLatin1(c.line), QStringLiteral("KDrawString \"weiter\", 1, 1")}),
            "picture");
        EXPECT_EQ(pictures, *c.drawn ? QStringList{QString::fromLatin1(c.drawn)} : QStringList());
    }
}

TEST_F(DrawingTest, FontAndPenSettingsHoldUntilChanged) {
    const RegionScope region;
    const QStringList draws = run({
        QStringLiteral("KTextBold = Ja"),
        QStringLiteral("KDrawString \"a\", 1, 10"),
        QStringLiteral("KTextBold = true"),
        QStringLiteral("KTextItalic = True"),
        QStringLiteral("KTextUnderline = TRUE"),
        QStringLiteral("KTextSize = 14,5"),
        QStringLiteral("KTextFont = \"DejaVu Serif\""),
        QStringLiteral("KPenColor = 255, 0, 0"),
        QStringLiteral("KDrawString \"b\", 1, 20"),
        QStringLiteral("KPenColor 255, 0, 0"),
        QStringLiteral("KPenWidth = 4"),
        QStringLiteral("KDrawLine 1, 2, 3, 4"),
    });
    const QStringList texts = drawsWith(draws, "text");
    ASSERT_EQ(texts.size(), 2);
    // "Ja" does not switch bold on, so the first text stays plain; the later lines show that
    // "true" counts in different letter cases.
    EXPECT_TRUE(texts[0].contains(QLatin1String("System 12.00 #000000")));
    EXPECT_TRUE(
        texts[1].contains(QLatin1String("DejaVu Serif 14.50 bold italic underline #ff0000 pen 1")));
    // Without "=" KPenColor does not keep or set red but leaves black. KPenWidth reaches only what
    // is drawn after it: text "b" still had pen 1.
    EXPECT_TRUE(drawsWith(draws, "line").value(0).endsWith(QLatin1String("#000000 pen 4")))
        << draws.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DrawingTest, PositionsAreKeptStoredAndReplacedEverywhere) {
    run({QStringLiteral("KADDPos = 50"), QStringLiteral("KADDPos = -20"),
         QStringLiteral("KNPos = <KVHT-Pos>"), QStringLiteral("KADDPos = 5"),
         QStringLiteral("<KVHT-Pos> <KVHT-POS> <KVHT-NPos>")});
    // 50 - 20 = 30 is stored by KNPos, then 5 more make 35; the stored value does not follow the
    // position.
    EXPECT_TRUE(generator->sScript().contains(QLatin1String("\r\n35 35 30\r\n")));
}

TEST_F(DrawingTest, FillRunsPadToTheirWidth) {
    const double dot = preview.StringWidth(QStringLiteral("."));
    const double text = preview.StringWidth(QStringLiteral("Summe"));
    // Rounded up plus one point, so that at least ten dots fit: with a dot of 3 and a text of 40
    // the width is 71, room for ten dots (70) but not for eleven (73).
    const int width = int(std::ceil(text + 10 * dot)) + 1;
    run({QStringLiteral("\"<KVHT-Space\".\", %1>Summe\"").arg(width),
         QStringLiteral("\"Ein sehr breiter Text<KVHT-Space\".\", 20>\""),
         QStringLiteral("KDrawString \"Text<KVHT-Space\"\", 100>\", 1, 1")});
    const QStringList results = generator->sScript().split(QStringLiteral("\r\n"));
    // Three lines, each closed by a line break, leave an empty last entry, so the first line's
    // result is the fourth from the end.
    QString padded = results.value(results.size() - 4);
    EXPECT_TRUE(padded.endsWith(QLatin1String("Summe\"")));
    padded.remove(QLatin1Char('"'));
    const int dots = int(padded.count(QLatin1Char('.')));
    EXPECT_GE(dots, 10);
    EXPECT_LE(preview.StringWidth(padded), width);
    EXPECT_GT(preview.StringWidth(padded) + dot, width);
    EXPECT_EQ(results.value(results.size() - 3), QStringLiteral("\"Ein sehr breiter Text\""));
    EXPECT_TRUE(drawsWith(preview.draws(), "text").value(0).contains(QLatin1String("\"Text")));

    // A token without width would fill for ever: it gives 1000 copies.
    ASSERT_EQ(preview.StringWidth(QStringLiteral("\u200b")), 0);
    generator->setSCurrency(QStringLiteral("\u200b"));
    run({QStringLiteral("\"<KVHT-Space\"<KVHT-Currency>\", 100>\"")});
    // The log holds the results of both passes, count and draw, hence 1000 copies twice.
    EXPECT_EQ(generator->sScript().count(QChar(0x200b)), 2 * 1000);
}
