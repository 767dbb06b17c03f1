#include "common/mdlMain_display.h"
#include "log/LogTimeOut.h"
#include "log/mdlMain_fills.h"
#include "report/ListReportFixture.h"
#include "support/BerlinTime.h"
#include "support/PdfPrint.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

// The action-log block and the list's fields, over a list of rows whose bookings are in the
// project database.

namespace {

using ActionLogTest = ListReportFixture;

const QStringList kRowBlock = {
    QStringLiteral("KDrawString \"<KVHT-ActionLog.Action>\", 10, <KVHT-Pos>"),
    QStringLiteral("KDrawLine 0, <KVHT-Pos>, 5, <KVHT-Pos>"),
    QStringLiteral("ENDActionLog"),
};

QStringList block(const QString& begin, const QStringList& before = {}) {
    return before + QStringList{begin} + kRowBlock;
}

} // namespace

TEST_F(ActionLogTest, RowsStepDownAndARowThatWouldNotFitBeginsAPage) {
    for (const char* text : {"eins", "zwei", "drei"})
        addRow(QString::fromLatin1(text));
    run(block(QStringLiteral("BEGINActionLog = 172, 12, 150")) +
        QStringList{QStringLiteral("KDrawString \"danach\", 10, <KVHT-Pos>")});
    EXPECT_EQ(places(preview.draws()), (QStringList{"172.00", "184.00", "196.00", "208.00"}));

    // 751 + 2 × 12 + 25 reaches the page's 800 exactly: the third row goes to the next page.
    run(block(QStringLiteral("BEGINActionLog = 727, 12, 150")));
    EXPECT_EQ(places(preview.draws()), (QStringList{"727.00", "739.00", "page", "150.00"}));
    run(block(QStringLiteral("BEGINActionLog = 727, 12")));
    EXPECT_EQ(places(preview.draws()), (QStringList{"727.00", "739.00", "page", "727.00"}));
    run(block(QStringLiteral("BEGINActionLog = 688, 12, 100"),
              {QStringLiteral("KPageBreak = 700")}));
    EXPECT_EQ(places(preview.draws()), (QStringList{"688.00", "page", "100.00", "112.00"}));
    run(block(QStringLiteral("BEGINActionLog = 760, 12, 100"),
              {QStringLiteral("KPageBreakOff = True")}));
    EXPECT_EQ(places(preview.draws()), (QStringList{"760.00", "772.00", "784.00"}));

    addRow(QStringLiteral("vier"));
    addRow(QStringLiteral("fünf"));
    generator->setBThumbnail(true);
    run(block(QStringLiteral("BEGINActionLog = 172, 12, 150")));
    EXPECT_EQ(places(preview.draws()), (QStringList{"172.00", "184.00"}));
}

// A row whose text runs past the room above the footer begins a new page, whole; a text longer
// than a page's room goes on at the position of the next pages. Every line stays clear of the
// footer and of the page's foot, every line is drawn, and the count pass counts the pages the
// draw pass makes.
TEST_F(ActionLogTest, ARowThatWouldReachTheFooterBeginsAPageAndALongerTextGoesOn) {
    const QStringList report = {
        QStringLiteral("BEGINHeader"),
        QStringLiteral("KDrawString \"Seite <KVHT-Page> von <KVHT-PageCount>\", 10, 20"),
        QStringLiteral("ENDHeader"),
        QStringLiteral("BEGINFooter"),
        QStringLiteral("KDrawLine 0, 740, 500, 740"),
        QStringLiteral("KDrawString \"Fuß\", 10, 760"),
        QStringLiteral("ENDFooter"),
        QStringLiteral("KTextSize = 10"),
        QStringLiteral("BEGINActionLog = 690, 16, 50"),
        QStringLiteral("KDrawString \"<KVHT-ActionLog.Action>\", 10, <KVHT-Pos>, 200"),
        QStringLiteral("ENDActionLog"),
    };
    const auto note = [](int lines) {
        QStringList words;
        for (int line = 1; line <= lines; ++line)
            words << QStringLiteral("Notiz %1").arg(line);
        return words.join(QLatin1Char('\r'));
    };
    struct Case {
        int lines;
        QStringList places; // of the first lines drawn
    } cases[] = {
        // 706 + 2 × 11.6 ends above the line at 740: the row stays.
        {3, {"690.00", "706.00", "717.64", "729.28", "page", "50.00"}},
        // Four lines would touch the line: the row begins the next page.
        {4, {"690.00", "page", "50.00", "61.64", "73.28", "84.92", "114.00"}},
        {200, {"690.00", "page", "50.00", "61.64"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        rows.DeleteAllRows();
        addRow(QStringLiteral("eins"));
        addRow(note(c.lines));
        addRow(QStringLiteral("danach"));
        const QStringList draws = run(report);
        QStringList rowDraws = draws;
        rowDraws.removeIf([](const QString& draw) {
            return draw.contains(QLatin1String("\"Seite")) ||
                   draw.contains(QStringLiteral("\"Fuß"));
        });
        EXPECT_EQ(places(rowDraws).mid(0, c.places.size()), c.places);
        QStringList notes;
        int page = 1;
        for (const QString& draw : draws) {
            page += draw == QLatin1String("page");
            if (!draw.contains(QLatin1String("Notiz")))
                continue;
            notes << shown({draw});
            EXPECT_LT(draw.section(' ', 1, 1).section(',', 1).toDouble() + 3, 740)
                << draw.toStdString();
        }
        EXPECT_EQ(notes.join(QLatin1Char('\r')), note(c.lines));
        EXPECT_EQ(shown(draws).last(), QStringLiteral("danach"));
        EXPECT_EQ(generator->run().iPageCount, page);
        EXPECT_EQ(shown(draws).filter(QStringLiteral("Seite")).last(),
                  QStringLiteral("Seite %1 von %1").arg(page));
    }
}

// Without a footer below the rows, a row keeps clear of the page's foot: a row whose last line
// would pass it begins the next page whole, be its text broken by line ends or wrapped.
TEST_F(ActionLogTest, ARowWithoutAFooterBelowItBeginsAPageWhereItWouldPassThePagesFoot) {
    const QStringList report = {
        QStringLiteral("KTextSize = 10"),
        QStringLiteral("BEGINActionLog = 740, 15, 50"),
        QStringLiteral("KDrawString \"<KVHT-ActionLog.Action>\", 10, <KVHT-Pos>, 200"),
        QStringLiteral("ENDActionLog"),
    };
    QStringList lines;
    for (int line = 1; line <= 5; ++line)
        lines << QStringLiteral("Zeile%1").arg(line);
    const QString note = QStringLiteral(
        "Notiz: Rückfragen wegen Entwurf beantwortet, Farben abgestimmt, Schriften "
        "geprüft; Änderungen eingearbeitet (Logo, Kopfzeile, Menü), Bilder ausgesucht "
        "und beschnitten.");
    struct Case {
        QString text;
        QStringList places; // of the lines drawn
    } cases[] = {
        // 755 + 3 × 11.64 with its descent ends above the foot at 800: the row stays.
        {lines.mid(0, 4).join('\r'),
         {"740.00", "755.00", "766.64", "778.28", "789.92", "page", "50.00"}},
        // A fifth line at 801.56 would pass the foot.
        {lines.join('\r'),
         {"740.00", "page", "50.00", "61.64", "73.28", "84.92", "96.56", "125.00"}},
        // Wrapped at 200 points to five lines; what follows steps down by the text's width.
        {note, {"740.00", "page", "50.00", "61.64", "73.28", "84.92", "96.56", "130.00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        rows.DeleteAllRows();
        addRow(QStringLiteral("eins"));
        addRow(c.text);
        addRow(QStringLiteral("danach"));
        const QStringList draws = run(report);
        EXPECT_EQ(places(draws), c.places);
        for (const QString& draw : draws) {
            if (draw.startsWith(QLatin1String("text "))) {
                EXPECT_LE(draw.section(' ', 1, 1).section(',', 1).toDouble() + 3, 800)
                    << draw.toStdString();
            }
        }
        EXPECT_EQ(shown(draws).join(' ').simplified(),
                  QStringLiteral("eins ") + QString(c.text).replace('\r', ' ') + " danach");
        EXPECT_EQ(generator->run().iPageCount, 2);
    }
}

// Rows numbered by a counter on paper: a row tried and sent to the next page takes its number
// once, and the counter keeps the last number printed.
TEST_F(ActionLogTest, APrintedRowThatBeginsAPageTakesTheNextNumberOnce) {
    const QString counter = reports() + QStringLiteral("Global Resources/RowNumber.kinp");
    ASSERT_TRUE(QDir().mkpath(reports() + QStringLiteral("Global Resources")));
    QFile file(counter);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("41\n");
    file.close();
    QStringList lines;
    for (int line = 1; line <= 12; ++line)
        lines << QStringLiteral("Zeile%1").arg(line);
    addRow(QStringLiteral("eins"));
    addRow(lines.join('\r'));
    addRow(QStringLiteral("danach"));
    const QString pdf = path(QStringLiteral("rows.pdf"));
    const DialogAnswers answers(PdfPrint::into(pdf));
    generator->setOPreview(nullptr);
    generator->setOPreviewThumbnail(nullptr);
    run({
        QStringLiteral("BEGINFooter"),
        QStringLiteral("KDrawLine 0, 300, 400, 300"),
        QStringLiteral("ENDFooter"),
        QStringLiteral("KTextSize = 10"),
        QStringLiteral("BEGINActionLog = 200, 15, 50"),
        QStringLiteral("KDrawString \"Nr. <KVHT-Load RowNumber, 1>: <KVHT-ActionLog.Action>\", 10, "
                       "<KVHT-Pos>"),
        QStringLiteral("ENDActionLog"),
    });
    EXPECT_EQ(
        PdfPrint::layout(pdf).pageTexts(),
        (QStringList{QStringLiteral("Nr. 42: eins "), QStringLiteral("Nr. 43: ") + lines.join(' ') +
                                                          QStringLiteral(" Nr. 44: danach ")}));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("44\n"));
}

TEST_F(ActionLogTest, ProjectsGroupTheirRowsWithTheirOwnVat) {
    const double net = addProject(QStringLiteral("Netto"));
    const double gross = addProject(QStringLiteral("Brutto"));
    const double free = addProject(QStringLiteral("Steuerfrei"));
    setInteger(gross, QStringLiteral("WithMwSt"), -1);
    setOption(gross, QStringLiteral("ProjectTaxes"), 7);
    setOption(free, QStringLiteral("ProjectTaxes"), -1);
    addRow({net, "a"}, QStringLiteral("50,00 €"));
    addRow({net, "b", "11.03.2025", "10:00:00 Uhr", "11:00:00 Uhr", "01:00:00"},
           QStringLiteral("50,00 €"));
    addRow({gross, "c", "10.03.2025", "09:00:00 Uhr", "09:45:00 Uhr", "00:45:00"},
           QStringLiteral("107,00 €"));
    addRow({free, "d"}, QStringLiteral("1.234,56 €"));
    // A cumulated row, which stands for the view: its cell 6 is a price, never a booking key (here
    // the first booking's).
    rows.AddRow({"Summe", "", "", "", "02:00:00", "12,00 €", QStringLiteral("1")});
    rows.setRowTag(rows.LastIndex(), mdlMain::kAggregateRow);
    // A booking deleted since the list was filled: of no project known.
    rows.AddRow({"weg", "", "", "", "00:15:00", "1,00 €", QStringLiteral("9999")});
    run({QStringLiteral("BEGINActionLog = 100, 10"),
         QStringLiteral(
             "KDrawString \"<KVHT-ActionLog.Project.ProjectName>|<KVHT-ActionLog."
             "Project.CompleteTime>|<KVHT-ActionLog.Project.CompleteAmount>|<KVHT-"
             "ActionLog.Project.CompleteTax>|<KVHT-ActionLog.Project.CompleteTaxes>|<KVHT-"
             "ActionLog.Project.CompleteAmountWithTaxes>\", 10, <KVHT-Pos>"),
         QStringLiteral("ENDActionLog"),
         QStringLiteral("KDrawString \"nachher <KVHT-ActionLog.Project.CompleteTime>\", 10, 700")});
    EXPECT_EQ(shown(preview.draws()), (QStringList{
                                          "Netto|00:30:00|50,00|19|9,50|59,50",
                                          "Netto|01:30:00|100,00|19|19,00|119,00",
                                          "Brutto|00:45:00|100,00|7|7,00|107,00",
                                          "Steuerfrei|00:30:00|1.234,56|0|0,00|1.234,56",
                                          "|02:00:00|12,00|19|2,28|14,28",
                                          "|00:15:00|1,00|19|0,19|1,19",
                                          "nachher 00:15:00",
                                      }));
}

// A booking an earlier version stored with a negative length across the night the clock is set
// back adds to its project's total time what its row shows.
TEST_F(ActionLogTest, ANegativeLengthOfAnEarlierVersionAddsTheTimeItsRowShows) {
    const BerlinTime berlin;
    const double night = addProject(QStringLiteral("Nacht"));
    const qint64 key =
        add({night, "alt", "31.10.2027", "02:59:12 Uhr", "02:01:41 Uhr", "-1:02:29", -57.52});
    rows.AddRow({"alt", "31.10.2027", "02:59:12 Uhr", "02:01:41 Uhr", "00:02:29", "-57,52 €",
                 QString::number(key)});
    addRow({night, "neu", "31.10.2027", "08:00:00 Uhr", "09:00:00 Uhr", "01:00:00", 60},
           QStringLiteral("60,00 €"));
    run({QStringLiteral("BEGINActionLog = 100, 10"),
         QStringLiteral("KDrawString \"<KVHT-ActionLog.Project.CompleteTime>\", 10, <KVHT-Pos>"),
         QStringLiteral("ENDActionLog")});
    EXPECT_EQ(shown(preview.draws()), (QStringList{"00:02:29", "01:02:29"}));
}

// A second list block in the template runs over the same rows with subtotals of its own.
TEST_F(ActionLogTest, ASecondListBlockBeginsItsSubtotalsAnew) {
    const double project = addProject(QStringLiteral("Zweimal"));
    addRow({project, "a", "10.03.2025", "09:00:00 Uhr", "09:30:00 Uhr", "00:30:00", 20},
           QStringLiteral("20,00 €"));
    addRow({project, "b", "11.03.2025", "10:00:00 Uhr", "11:00:00 Uhr", "01:00:00", 40},
           QStringLiteral("40,00 €"));
    const QStringList rowBlock = {
        QStringLiteral("KDrawString \"<KVHT-ActionLog.Project.CompleteTime>|<KVHT-ActionLog."
                       "Project.CompleteAmount>\", 10, <KVHT-Pos>"),
        QStringLiteral("ENDActionLog")};
    run(QStringList{QStringLiteral("BEGINActionLog = 100, 10")} + rowBlock +
        QStringList{QStringLiteral("BEGINActionLog = 300, 10")} + rowBlock);
    EXPECT_EQ(shown(preview.draws()), (QStringList{"00:30:00|20,00", "01:30:00|60,00",
                                                   "00:30:00|20,00", "01:30:00|60,00"}));
}

TEST_F(ActionLogTest, RowsThatTakeLongerThanHalfAMinuteStopTheRun) {
    for (int i = 0; i < 6; ++i)
        addRow(QStringLiteral("Zeile %1").arg(i));
    qint64 now = 0;
    // Each reading of the clock is ten seconds after the last.
    LogTimeOut::setClock([&now] { return now += 10000; });
    run(block(QStringLiteral("BEGINActionLog = 100, 10")) +
        QStringList{QStringLiteral("KDrawString \"danach\", 10, 500")});
    // 30 seconds after the start the run goes on; after 40 it stops, in the count pass.
    EXPECT_EQ(shown(thumbnail.draws()), (QStringList{"Zeile 0", "Zeile 1", "Zeile 2", "Zeile 3"}));
    EXPECT_TRUE(preview.draws().filter(QStringLiteral("text")).isEmpty());
    EXPECT_TRUE(generator->sScript().contains(QStringLiteral("Error: TimeOut")));
    EXPECT_TRUE(answers->allText().contains(QStringLiteral("länger wie 30 Sekunden")));
}

TEST_F(ActionLogTest, RowFieldsPrintDatesTimesAndAmountsInTheReportsFormats) {
    const double project = addProject(QStringLiteral("P"));
    addRow({project, "spät", "06.05.2025", "12:30:00 Uhr", "14:00:00 Uhr", "01:30:00"},
           QStringLiteral("1.234,50 €"));
    addRow({project, "früh", "05.05.2025", "08:00:00 Uhr", "08:30:00 Uhr", "00:30:00"},
           QStringLiteral("12,50 €"));
    const QString firstLast =
        QStringLiteral("KDrawString \"<KVHT-ActionLog.FirstDay>.<KVHT-ActionLog.FirstMonth>."
                       "<KVHT-ActionLog.FirstYear> <KVHT-ActionLog.LastDate> <KVHT-ActionLog."
                       "Date>\", 10, 10");
    const QString row = QStringLiteral(
        "KDrawString \"<KVHT-ActionLog.Action> <KVHT-ActionLog.StartTime>-<KVHT-ActionLog."
        "EndTime> <KVHT-ActionLog.Time> <KVHT-ActionLog.Project.FirstEntry> <KVHT-ActionLog."
        "Project.LastEntry> <KVHT-ActionLog.Amount, \".\", 80>|<KVHT-ActionLog.Amount>\", 10, "
        "<KVHT-Pos>");
    const QStringList drawn = shown(run(
        {firstLast, QStringLiteral("KDateFormat = month"), QStringLiteral("KTimeFormat = short"),
         firstLast, QStringLiteral("BEGINActionLog = 100, 20"), row, QStringLiteral("ENDActionLog"),
         QStringLiteral("KTimeFormat = decimal"), row}));
    ASSERT_EQ(drawn.size(), 5);
    // The period runs from the earliest to the latest date, whatever the rows' order. The draw
    // pass begins with the formats the count pass left.
    EXPECT_EQ(drawn[0], QStringLiteral("05.Mai.2025 06. Mai 2025 06. Mai 2025"));
    EXPECT_EQ(drawn[1], drawn[0]);
    EXPECT_TRUE(drawn[2].startsWith(QStringLiteral("spät 12:30-14:00 01:30 False True .")));
    EXPECT_TRUE(drawn[2].endsWith(QStringLiteral(".1.234,50|1.234,50")));
    EXPECT_TRUE(drawn[3].startsWith(QStringLiteral("früh 08:00-08:30 00:30 True False .")));
    EXPECT_TRUE(drawn[4].startsWith(QStringLiteral("spät 12,50-14,00 1,50 False True")));
}

// The view's hours at its real hourly rates: the view's own net, VAT and gross as the window and
// the invoice give them, to the cent, whatever the rates rounded to the cent would give.
TEST_F(ActionLogTest, CalculatedAmountsAreTheViewsNetVatAndGross) {
    const QString line = QStringLiteral(
        "<KVHT-Calculate.CompleteAmount>|<KVHT-Calculate.CompleteTaxes>|<KVHT-Calculate."
        "CompleteAmountWithTaxes>|<KVHT-ActionLog.Date>");
    const struct {
        const char* time;
        const char* net;
        const char* vat;
        const char* gross;
    } cases[] = {
        {"03:00:00", "280,37", "19,63", "300,00"},
        {"10,00", "-500,00", "-95,00", "-595,00"},
        {"12:30:00", "12.500,00", "2.375,00", "14.875,00"},
    };
    for (const auto& c : cases) {
        generator->sActionLogCompleteTime = QString::fromUtf8(c.time);
        generator->sActionLogCompleteAmount = QString::fromUtf8(c.net);
        generator->sActionLogCompleteTaxes = QString::fromUtf8(c.vat);
        generator->sActionLogCompleteAmountWithTaxes = QString::fromUtf8(c.gross);
        run({line});
        // With an empty list the row's field stays as written.
        EXPECT_EQ(generator->sScript().split(QStringLiteral("\r\n")).value(2),
                  QStringList({c.net, c.vat, c.gross}).join('|') +
                      QStringLiteral("|<KVHT-ActionLog.Date>"))
            << c.net;
    }
}
