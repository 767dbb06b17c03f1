#include "common/mdlMain_display.h"
#include "db/mdlMain_options.h"
#include "exchange/ExportFixture.h"
#include "exchange/mdlMain_exchange.h"
#include "fw/Database.h"
#include "fw/Encoding.h"
#include "fw/ListBox.h"
#include "mainwindow/frmMainMenu.h"
#include "support/Golden.h"
#include "support/ReadOnlyFolder.h"
#include "view/mdlMain_view.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTime>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace mdlMain;

namespace {

class ExportView : public ExportFixture {
protected:
    QString exportView(bool horacounter, bool windows) {
        target = out.filePath("view.csv");
        ExportActualView("Excel", horacounter, windows);
        return visible(read(target));
    }
};

struct FlavourCase {
    bool horacounter;
    bool windows;
    const char* golden;
};

TEST_F(ExportView, WritesEachFlavourByteForByte) {
    bookEachKind();
    for (const FlavourCase& c :
         {FlavourCase{false, false, "exchange/golden/view-macintosh.txt"},
          FlavourCase{false, true, "exchange/golden/view-windows.txt"},
          FlavourCase{true, false, "exchange/golden/view-horacounter.txt"}}) {
        SCOPED_TRACE(c.golden);
        expectGolden(c.golden, exportView(c.horacounter, c.windows));
    }
}

struct ReaderCase {
    bool horacounter;
    bool windows;
    const char* python;
    const char* office;
};

// Spreadsheet readers take the same cells from each flavour: Python's csv module always, and
// LibreOffice where it is installed. A ";" keeps its cell also in a text without quotes.
TEST_F(ExportView, SpreadsheetReadersTakeTheSameCells) {
    bookEachKind();
    book("Miete; Nebenkosten", "05.03.2025", "14:00:00 Uhr", "15:00:00 Uhr", "01:00:00", 0, true);
    const QString text = "Planung für \"Kunde\"; Phase ä<CR>zweite Zeile";
    const QString office = QStandardPaths::findExecutable("soffice");
    for (const ReaderCase& c :
         {ReaderCase{false, false, "mac_roman", "2"}, ReaderCase{false, true, "cp1252", "1"},
          ReaderCase{true, false, "cp1252", "1"}}) {
        SCOPED_TRACE(c.python);
        exportView(c.horacounter, c.windows);
        const QString rows = pythonCsv(target, c.python);
        EXPECT_TRUE(rows.contains("\n" + text + "|02.03.2025|10:00:00")) << rows.toStdString();
        EXPECT_TRUE(rows.contains("\nMiete; Nebenkosten|05.03.2025|14:00:00"))
            << rows.toStdString();
        EXPECT_TRUE(rows.startsWith(c.horacounter ? "Tätigkeiten/Kosten|"
                                                  : "Programme/Tätigkeiten/Kosten/Erträge|"))
            << rows.toStdString();
        if (office.isEmpty())
            continue;
        bool ok = false;
        const QString said =
            run(office,
                {"--headless",
                 QString("--infilter=CSV:59,34,%1,1,1/2/2/2/3/2/4/2/5/2/6/2/7/2").arg(c.office),
                 "--convert-to", "csv:Text - txt - csv (StarCalc):59,34,76", "--outdir",
                 out.filePath("office"), target},
                ok);
        ASSERT_TRUE(ok) << said.toStdString();
        // A spreadsheet keeps a line break inside a cell as a line feed.
        EXPECT_EQ(pythonCsv(out.filePath("office/view.csv"), "utf-8"),
                  QString(rows).replace("<CR>", "\n"));
    }
    if (office.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: its reading was not checked";
}

TEST_F(ExportView, WritesTheGroupsOfACumulatedView) {
    bookEachKind();
    book("Word – Bericht", "05.03.2025", "09:00:00 Uhr", "09:30:00 Uhr", "00:30:00", 25, false);
    setOption("FilterAggregate", -1);
    frmMainMenu::instance().cmbAggregate->setCurrentIndex(0);
    expectGolden("exchange/golden/view-cumulated.txt", exportView(false, false));
}

// Long texts make the file far longer than a page of the list and than what is encoded at once.
TEST_F(ExportView, WritesEveryRowWhileTheWindowKeepsItsPage) {
    const QString filler = QString("Gespräch ").repeated(20);
    QStringList expected;
    for (int i = 1; i <= 600; ++i) {
        book(QString("P%1 %2").arg(i).arg(filler), "10.03.2025", "10:00:00 Uhr", "10:01:00 Uhr",
             "00:01:00", 1, false);
        expected << QString("\"P%1 %2\";10.03.2025;10:00:00 Uhr;10:01:00 Uhr;00:01:00;1,00;P")
                        .arg(i)
                        .arg(QString(filler).replace("ä", "<E4>"));
    }
    frmMainMenu& window = frmMainMenu::instance();
    window.FillLog(true, "", "", "");
    QStringList lines = exportView(false, true).split("<CR>\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 601);
    EXPECT_EQ(lines.takeFirst(), "Programme/T<E4>tigkeiten/Kosten/Ertr<E4>ge;Datum;Start;Ende;Zeit;"
                                 "Betrag;Buchungstyp (P/T/K/E)");
    lines.sort();
    expected.sort();
    EXPECT_EQ(lines, expected);
    EXPECT_EQ(window.lstPrograms->ListCount(), 250);
}

struct SubstituteCase {
    const char* name;
    bool windows;
    // The text of the last row; every row before it holds characters the encoding lacks.
    QString lastText;
    // The lacking characters stay the substitute control character (the MacRoman converter
    // writes "?" itself).
    bool substitutes;
};

// The file is written a stretch at a time, yet holds the bytes of its text encoded whole: a
// character the encoding lacks is "?" only while no text of the view holds the encoder's
// substitute control character itself, so the last row decides for the stretches written before.
TEST_F(ExportView, AWrittenFileHoldsItsTextEncodedWhole) {
    const QString filler = QString("Besprechung ").repeated(20);
    QString rows;
    for (int i = 1; i <= 400; ++i) {
        const QString text = QString("P%1 ☃ 漢 %2").arg(i).arg(filler);
        const QString end = QTime(10, 0).addSecs(60 * i).toString("hh:mm:ss") + " Uhr";
        book(text, "10.03.2025", "10:00:00 Uhr", end, "00:01:00", 1, false);
        rows += "\"" + text + "\";10.03.2025;10:00:00 Uhr;" + end + ";00:01:00;1,00;P\r";
    }
    const qint64 last = nextKey + 1;
    for (const SubstituteCase& c : {SubstituteCase{"Macintosh", false, "Ende", false},
                                    SubstituteCase{"Windows", true, "Ende", false},
                                    SubstituteCase{"Macintosh, substitute in a text", false,
                                                   QString("Ende ") + QChar(0x1a), false},
                                    SubstituteCase{"Windows, substitute in a text", true,
                                                   QString("Ende ") + QChar(0x1a), true}}) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM T_SysActionLog WHERE TKey = ?", {last});
        nextKey = last - 1;
        book(c.lastText, "11.03.2025", "10:00:00 Uhr", "10:01:00 Uhr", "00:01:00", 1, false);
        const QString text = "Programme/Tätigkeiten/Kosten/Erträge;Datum;Start;Ende;Zeit;Betrag;"
                             "Buchungstyp (P/T/K/E)\r" +
                             rows + "\"" + c.lastText +
                             "\";11.03.2025;10:00:00 Uhr;10:01:00 Uhr;00:01:00;1,00;P\r";
        const QString file = exportView(false, c.windows);
        EXPECT_EQ(file, visible(fw::encode(text, c.windows ? fw::Encoding::WindowsAnsi
                                                           : fw::Encoding::MacRoman)));
        EXPECT_EQ(file.count("<1A>") > 1, c.substitutes);
    }
}

struct NotHeldCase {
    bool horacounter;
    bool windows;
    const char* encoding; // as Python names it
    QStringList texts;    // those of the file that come back changed, in the file's order
};

// Texts with characters that the flavour's encoding lacks stand in its file with "?", which an
// import cannot undo: once the file is written the user reads how many texts came out changed
// and the first of them. Texts the encoding holds, in every flavour, are not named.
TEST_F(ExportView, SaysWhichTextsTheFileCannotHold) {
    const QString day = "%1.03.2025";
    const QStringList texts{"Tk - Café Łódź", "Αθήνα Bericht", "会議 Bericht",      "דוח Bericht",
                            "🙂 Bericht",   "Fläche × 2",    "Müller – Zahlung €"};
    for (int i = 0; i < texts.size(); ++i)
        book(texts[i], day.arg(10 + i), "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 10, true);
    book("π ≈ 3,14", "20.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 10, false);
    const QStringList lacking = texts.mid(0, 5);
    for (const NotHeldCase& c :
         {NotHeldCase{false, false, "mac_roman", lacking + QStringList{"Fläche × 2"}},
          NotHeldCase{false, true, "cp1252", lacking + QStringList{"π ≈ 3,14"}},
          NotHeldCase{true, false, "cp1252", lacking}}) {
        SCOPED_TRACE(c.encoding);
        newAnswers();
        exportView(c.horacounter, c.windows);
        const QString rows = pythonCsv(target, c.encoding);
        const QString message = answers->allText();
        EXPECT_TRUE(message.contains(QString("%1 Buchungstexte enthalten Zeichen, die der "
                                             "Zeichensatz dieser Datei nicht kennt, der erste: "
                                             "„%2“. In der Datei steht dafür „?“, ein Import "
                                             "bringt diese Texte verändert zurück. Die "
                                             "Datensicherung behält sie genau.")
                                         .arg(c.texts.size())
                                         .arg(c.texts.first())))
            << message.toStdString() << rows.toStdString();
        for (const QString& text : texts + QStringList{"π ≈ 3,14"})
            EXPECT_EQ(rows.contains("\n" + text + "|"),
                      !c.texts.contains(text) && (!c.horacounter || text != "π ≈ 3,14"))
                << text.toStdString();
    }
    // One text that the file cannot hold is named alone; a file that holds every text says
    // nothing.
    db().execute("DELETE FROM T_SysActionLog");
    book("Tk - Café Łódź", "10.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 10, true);
    book("Müller – Zahlung €", "11.03.2025", "09:00:00 Uhr", "-", "00:00:00", 10, false);
    newAnswers();
    exportView(false, true);
    EXPECT_TRUE(answers->allText().contains(
        "Ein Buchungstext enthält Zeichen, die der Zeichensatz dieser Datei nicht kennt: „Tk - "
        "Café Łódź“. In der Datei steht dafür „?“, ein Import bringt den Text verändert zurück. "
        "Die Datensicherung behält ihn genau."))
        << answers->allText().toStdString();
    db().execute("DELETE FROM T_SysActionLog WHERE TKey = ?", {nextKey - 1});
    newAnswers();
    exportView(false, true);
    EXPECT_FALSE(answers->allText().contains("Zeichensatz")) << answers->allText().toStdString();
}

// More rows than the fill reads at a time: every one, in the view's order.
TEST_F(ExportView, WritesAViewLongerThanOneReadingInItsOrder) {
    const int count = 4500;
    db().execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                 "INSERT INTO T_SysActionLog (TKey, sProcessingDate, sProcessingTime, "
                 "dProjectKey, sProgram, sStartDate, sStartTime, sEndTime, sTime, dAmount, "
                 "bAction, bIgnoreProgram, daStartDate) SELECT 600000 + i, '01.06.2025', "
                 "'08:00:00 Uhr', ?, 'B' || i, strftime('%d.%m.%Y', '2020-01-01', '+' || i || "
                 "' days'), '10:00:00 Uhr', '10:01:00 Uhr', '00:01:00', 1, 0, 0, "
                 "date('2020-01-01', '+' || i || ' days') FROM n",
                 {count, project});
    const QStringList lines = exportView(false, false).split("<CR>\n", Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), count + 1);
    for (int i = 1; i <= count; ++i) {
        if (!lines[i].startsWith(QString("\"B%1\";").arg(i))) {
            ADD_FAILURE() << "line " << i << ": " << lines[i].toStdString();
            break;
        }
    }
}

// The counter flavour takes activities and costs booking by booking in its own forms, whatever
// the user's view shows, and leaves the user's switches and formats as they were.
TEST_F(ExportView, CounterFlavourAsksTheFillForItsOwnKindsAndForms) {
    bookEachKind();
    setOption("FilterAggregate", -1);
    setOption("FilterProgramsOnly", -1);
    sgDateFormat = "Dienstag, 30. Mai 2003";
    sgTimeFormat = "Industriestunden";
    const QString file = exportView(true, false);
    EXPECT_TRUE(file.startsWith("T<E4>tigkeiten/Kosten;Datum;Startzeit;Endzeit;Zeit;Betrag<CR>\n"))
        << file.toStdString();
    EXPECT_TRUE(file.contains(";02.03.2025;10:00:00;12:00:00;02:00:00;1234,50<CR>\n"))
        << file.toStdString();
    EXPECT_TRUE(file.contains("Material <80> Uhr;03.03.2025;12:00:00;-;00:00:00;49,99<CR>\n"))
        << file.toStdString();
    EXPECT_FALSE(file.contains("Word"));
    EXPECT_FALSE(file.contains("Zahlung"));
    EXPECT_EQ(LoadOptionInteger(0, "FilterAggregate"), -1);
    EXPECT_EQ(LoadOptionInteger(0, "FilterProgramsOnly"), -1);
    EXPECT_EQ(LoadOptionInteger(0, "FilterActionsOnly"), 0);
    EXPECT_EQ(sgDateFormat, "Dienstag, 30. Mai 2003");
    EXPECT_EQ(sgTimeFormat, "Industriestunden");
    // Decimal hours lose the seconds on a new import: the hint says so.
    EXPECT_TRUE(answers->allText().contains("verlieren Sie bei einen erneutem Import"));
}

struct HintCase {
    const char* timeFormat;
    bool horacounter;
    bool windows;
    bool mixedHint;
    bool timeHint;
};

TEST_F(ExportView, HintsBeforeTheExport) {
    bookEachKind();
    for (const HintCase& c : {HintCase{"hh:mm:ss", false, false, true, false},
                              HintCase{"hh:mm:ss", true, false, false, false},
                              HintCase{"Industriestunden", false, true, true, false},
                              HintCase{"Industriestunden", false, false, true, true},
                              HintCase{"hh:mm", true, false, false, true}}) {
        SCOPED_TRACE(c.timeFormat);
        sgTimeFormat = c.timeFormat;
        newAnswers();
        exportView(c.horacounter, c.windows);
        const QString shown = answers->allText();
        EXPECT_EQ(shown.contains("Beim Export sollten Sie entweder nur"), c.mixedHint);
        EXPECT_EQ(shown.contains("verlieren Sie bei einen erneutem Import"), c.timeHint);
        for (const DialogAnswers::Shown& s : answers->shown()) {
            if (s.texts.join("").contains("Hinweis")) {
                EXPECT_EQ(s.title, "KV-Horatallee");
            }
        }
    }
}

// Said before the file is asked for: an empty view has no file to name. The counter's own view
// is empty here though the user's shows program time.
TEST_F(ExportView, AnEmptyViewSaysSoBeforeTheFileIsAsked) {
    book("Word – Bericht", "01.03.2025", "09:00:00 Uhr", "10:30:00 Uhr", "01:30:00", 75.5, false);
    setOption("FilterActionsOnly", -1);
    EXPECT_EQ(exportView(false, false), "");
    EXPECT_TRUE(answers->allText().contains(
        "Bei diesem Projekt sind keine Daten für einen Export vorhanden!"))
        << answers->allText().toStdString();
    setOption("FilterActionsOnly", 0);
    newAnswers();
    exportView(true, false);
    EXPECT_TRUE(answers->allText().contains("Bei diesem Projekt sind keine Daten für einen Export "
                                            "vorhanden! Für KV-Horacounter werden nur Aktionen "
                                            "oder Kosten exportiert!"));
    EXPECT_FALSE(QFile::exists(target));
    for (const DialogAnswers::Shown& shown : answers->shown())
        EXPECT_NE(shown.title, "Ansicht als CSV-Datei exportieren");
}

// Files of the process may grow up to a limit only, as on a full disk: a write past it fails.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_before);
        rlimit limited = m_before;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_signal);
    }

private:
    rlimit m_before{};
    void (*m_signal)(int) = nullptr;
};

TEST_F(ExportView, AWriteThatFailsMidwayKeepsTheOldFile) {
    const QString filler = QString("Besprechung ").repeated(20);
    for (int i = 1; i <= 600; ++i)
        book(QString("P%1 %2").arg(i).arg(filler), "10.03.2025", "10:00:00 Uhr", "10:01:00 Uhr",
             "00:01:00", 1, false);
    target = out.filePath("view.csv");
    QFile earlier(target);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("alt");
    earlier.close();
    {
        FileSizeLimit limit(64 * 1024);
        ExportActualView("Excel", false, false);
    }
    EXPECT_EQ(read(target), "alt");
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{"view.csv"});
    EXPECT_TRUE(answers->allText().contains("Es gab ein Problem beim Export! Möglicherweise ist "
                                            "die alte Datei geöffnet! Bitte schließen Sie diese!"));
}

TEST_F(ExportView, AFileThatCannotBeWrittenKeepsTheOldOneAndSaysSo) {
    bookEachKind();
    QDir().mkpath(out.filePath("locked"));
    target = out.filePath("locked/view.csv");
    QFile earlier(target);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("alt");
    earlier.close();
    ReadOnlyFolder locked(out.filePath("locked"));
    ExportActualView("Excel", false, false);
    EXPECT_EQ(read(target), "alt");
    EXPECT_TRUE(answers->allText().contains("Es gab ein Problem beim Export! Möglicherweise ist "
                                            "die alte Datei geöffnet! Bitte schließen Sie diese!"));
}

TEST_F(ExportView, SilentModeHidesAmountsOnlyBehindAPassword) {
    book("Zahlung", "04.03.2025", "13:00:00 Uhr", "-", "00:00:00", -2000, false);
    setOption("SilentMode", -1);
    EXPECT_TRUE(exportView(false, false).contains(";2000,00;E<CR>\n"));
    SaveOption(0, "Password", "geheim", "Null", "Null");
    EXPECT_TRUE(exportView(false, false).contains(";x.xx;E<CR>\n"));
}

} // namespace
