/*
 * Imports booking files and compares the stored rows, the messages and bgImportError with what
 * each file should give. Some tests send an export back through the import; others build files by
 * hand, often from kTyped and a few rows. An import without sync replaces the target's bookings as
 * soon as the file has rows, so loops can use one project again without clearing it; a
 * synchronising one adds only what is not there yet. Tests of refusals note the bookings first and
 * compare them afterwards, because a refused file has to leave them alone.
 */
#include "db/CPrefs.h"
#include "db/CProjects.h"
#include "db/WatchedTimes.h"
#include "db/mdlMain_options.h"
#include "db/mdlMain_rollback.h"
#include "exchange/BookingFile.h"
#include "exchange/ImportFile.h"
#include "exchange/ImportFixture.h"
#include "exchange/mdlMain_exchange.h"
#include "exchange/mdlMain_import.h"
#include "fw/Database.h"
#include "fw/Encoding.h"
#include "fw/ListBox.h"
#include "fw/RecordSet.h"
#include "mainwindow/frmMainMenu.h"
#include "projects/mdlMain_projects.h"
#include "support/BerlinTime.h"

#include <QFile>
#include <QMap>
#include <QTime>
#include <gtest/gtest.h>
#include <tuple>

using namespace mdlMain;

namespace {

// The typed header with its closing CR, ready for rows to be appended. Tests of other line ends
// cut that CR off with chopped(1) and add their own.
const QByteArray kTyped = "Tätigkeiten;Datum;Start;Ende;Zeit;Betrag;Buchungstyp (P/T/K/E)\r";

class Import : public ImportFixture {
protected:
    QString exportView(bool windows) {
        // target has to be set before the export starts, as this is the path the file is then read
        // from. Each flavour has its own name, so the two never overwrite each other.
        target = out.filePath(windows ? "windows.csv" : "mac.csv");
        ExportActualView("Excel", false, windows);
        return target;
    }
};

// Both typed flavours come back as the same bookings under each of the twelve headers, and a
// synchronising import of the same file adds nothing.
TEST_F(Import, TypedFilesComeBackUnderEveryHeader) {
    bookEachKind();
    book("Ärger über 1.000 Stück", "05.03.2025", "14:00:00 Uhr", "14:30:00 Uhr", "00:30:00", 1000,
         true);
    // The bookings as stored are the measure for all 24 rounds, not the exported text, so a loss
    // on the way out would show as well.
    const QStringList exported = bookings("Export");
    for (const char* kinds :
         {"Kosten", "Erträge", "Programme", "Tätigkeiten", "Programme/Kosten", "Programme/Erträge",
          "Tätigkeiten/Kosten", "Tätigkeiten/Erträge", "Programme/Tätigkeiten/Kosten/Erträge",
          "Kosten/Erträge", "Tätigkeiten/Kosten/Erträge", "Programme/Kosten/Erträge"}) {
        for (const bool windows : {false, true}) {
            SCOPED_TRACE(std::string(kinds) + (windows ? " Windows" : " Macintosh"));
            QByteArray bytes = read(exportView(windows));
            const QString header =
                QString::fromUtf8(kinds) + ";Datum;Start;Ende;Zeit;Betrag;Buchungstyp (P/T/K/E)";
            // Only the header is exchanged: everything from the first CR on stays as exported. The
            // new header is encoded like the rest, because a file in two encodings could not be
            // decoded as one.
            bytes =
                fw::encode(header, windows ? fw::Encoding::WindowsAnsi : fw::Encoding::MacRoman) +
                bytes.mid(bytes.indexOf('\r'));
            const QString path = file("view.csv", bytes);
            EXPECT_EQ(import(path, false), "");
            EXPECT_FALSE(bgImportError);
            EXPECT_EQ(bookings("Ziel"), exported);
            // The file goes into a project that already holds all its rows, so a synchronising
            // import has to recognise each one by its contents.
            EXPECT_EQ(import(path, true), "");
            EXPECT_EQ(bookings("Ziel"), exported) << "a synchronising import adds nothing";
        }
    }
    expectKeptSumsAgree();
}

// Exports the active project's view in the flavour through the menu; the file's lines.
QStringList exportedLines(const QString& path, bool counter, bool windows) {
    // The list is refilled first, as the active project has usually just changed. Empty lines are
    // dropped from the result, and a booking whose text holds a CR is spread over several of its
    // strings.
    frmMainMenu::instance().FillLog(true, "", "", "");
    ExportActualView("Excel", counter, windows);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return fw::decodeGuessed(file.readAll()).split('\r', Qt::SkipEmptyParts);
}

// Whatever the export writes, in each flavour, comes back through the import into a new project
// as the same rows, field for field: the sample projects, texts of several lines whose first or
// middle line looks like a row (with quotes, without, with a quote before a ";", or with five
// ";" but no date), and money booked without a start, with the moment it was booked and without
// (a database that another program wrote). No start shows as ":00:00".
TEST_F(Import, EveryExportedFileComesBackRowForRow) {
    bookEachKind();
    book("Porto", "03.03.2025", "-", "-", "00:00:00", 4.5, false);
    book("Gutschrift", "04.03.2025", "-", "-", "00:00:00", -30, false);
    book("Er sagte \"Hallo\"\rMonitor 24;31.05.2003;08:00;09:00;01:00:00;10,00;T\rEnde",
         "06.03.2025", "10:00:00 Uhr", "11:00:00 Uhr", "01:00:00", 0, true);
    // Everything a row has after its text, closed by a CR. Put behind "Monitor 24;" it makes a
    // line within a text that cannot be told from a real row by its shape.
    const QString likeARow = "31.05.2003;10:00:00 Uhr;11:00:00 Uhr;01:00:00;60,00;T\r";
    book("Monitor 24;" + likeARow + "Er sagte \"Hallo\"", "07.03.2025", "-", "-", "00:00:00", 20,
         false);
    book("Monitor 24;" + likeARow + "zweite Zeile", "07.03.2025", "09:00:00 Uhr", "10:00:00 Uhr",
         "01:00:00", 20, true);
    book("Kabel 2m\";" + likeARow + "Brief", "07.03.2025", "11:00:00 Uhr", "-", "00:00:00", -20,
         false);
    book("Punkte: a; b; c; d; e; f \"x\"\rzweite Zeile", "08.03.2025", "09:00:00 Uhr",
         "10:00:00 Uhr", "01:00:00", 0, true);
    // These two rows go straight into the table, one with empty processing stamps and one with
    // NULL. Raising nextKey keeps the fixture's key counter in step with them.
    db().execute("INSERT INTO T_SysActionLog (TKey, sProcessingDate, sProcessingTime, dProjectKey, "
                 "sProgram, sStartDate, sStartTime, sEndTime, sTime, dAmount, bAction, "
                 "bIgnoreProgram, daStartDate) VALUES (?, '', '', ?, ?, '05.03.2025', '-', '-', "
                 "'00:00:00', ?, 0, 0, '2025-03-05')",
                 {++nextKey, project, "Porto ohne Stempel", 12.25});
    db().execute("INSERT INTO T_SysActionLog (TKey, sProcessingDate, sProcessingTime, dProjectKey, "
                 "sProgram, sStartDate, sStartTime, sEndTime, sTime, dAmount, bAction, "
                 "bIgnoreProgram, daStartDate) VALUES (?, NULL, NULL, ?, ?, '05.03.2025', '-', "
                 "'-', '00:00:00', ?, 0, 0, '2025-03-05')",
                 {++nextKey, project, "Erstattung ohne Stempel", -7.5});
    db().commit();
    QStringList sources{"Export"};
    // Takes in each project that has bookings in the log, so the sample projects are exported too.
    for (fw::RecordSet rs = db().select("SELECT sProject FROM T_SysProjects WHERE TKey IN "
                                        "(SELECT dProjectKey FROM T_SysActionLog) ORDER BY TKey");
         !rs.eof(); rs.moveNext())
        sources << CProjects().CastFromDB(rs.text("sProject"));
    // Stops the test if the sample projects were not there, since the loop would otherwise pass on
    // a few bookings alone.
    ASSERT_GT(sources.size(), 10) << "the sample projects";
    int made = 0;
    for (const QString& source : sources) {
        for (const auto& [flavour, counter, windows] :
             {std::tuple{"Macintosh", false, false}, std::tuple{"Windows", false, true},
              std::tuple{"KV-Horacounter", true, false}}) {
            SCOPED_TRACE((source + " " + flavour).toStdString());
            SetActiveProject(source, "");
            target = out.filePath("export.csv");
            QStringList exported = exportedLines(target, counter, windows);
            ASSERT_GT(exported.size(), 1);
            for (const QString& line : exported)
                EXPECT_FALSE(line.contains(";:00:00")) << line.toStdString();
            // Each round imports into a project of its own, so the second export can hold nothing
            // but the rows of this file.
            const QString into = QString("Neu %1").arg(++made);
            addProject(into);
            EXPECT_EQ(import(target, false, into), "");
            SetActiveProject(into, "");
            target = out.filePath("again.csv");
            QStringList again = exportedLines(target, counter, windows);
            ASSERT_FALSE(again.isEmpty());
            // The headers are compared and taken off first, because sorting would mix them with
            // the rows. The remaining lines are sorted, as the import may file rows of equal date
            // and time in another order.
            EXPECT_EQ(again.takeFirst(), exported.takeFirst());
            exported.sort();
            again.sort();
            EXPECT_EQ(again, exported);
        }
    }
    SetActiveProject("Export", "");
    const fw::ListBox& list = *frmMainMenu::instance().lstPrograms;
    // The same rule for the window: a booking without a start must not show the rest of a time in
    // the third column.
    for (int row = 0; row < list.ListCount(); ++row)
        EXPECT_FALSE(list.Cell(row, 2).startsWith(':')) << list.Cell(row, 0).toStdString();
}

// An earlier version stored the wall clock's difference as the length of a recording across the
// night the clock was set back: negative. The export writes the time that passed instead, which
// its own import takes.
TEST_F(Import, ANegativeLengthOfAnEarlierVersionLeavesAsTheTimeThatPassed) {
    const BerlinTime berlin;
    // The times alone decide the length written: 02:59:11 in summer time is 00:59:11 UTC, 02:01:41
    // in standard time is 01:01:41 UTC, which makes 00:02:30. The negative amount is left as it
    // was stored.
    book("Finder", "31.10.2027", "02:59:11 Uhr", "02:01:41 Uhr", "-1:02:29", -57.52, false);
    int made = 0;
    for (const bool windows : {false, true}) {
        SCOPED_TRACE(windows ? "Windows" : "Macintosh");
        SetActiveProject("Export", "");
        target = out.filePath("export.csv");
        const QStringList lines = exportedLines(target, false, windows);
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[1], "\"Finder\";31.10.2027;02:59:11 Uhr;02:01:41 Uhr;00:02:30;-57,52;P");
        const QString into = QString("Neu %1").arg(++made);
        addProject(into);
        EXPECT_EQ(import(target, false, into), "");
        // The corrected length is what the new project stores, so the negative one does not travel
        // on.
        EXPECT_EQ(bookings(into),
                  QStringList{"Finder|31.10.2027|02:59:11 Uhr|02:01:41 Uhr|00:02:30|-57.52|-"});
    }
}

// One file and its outcome. An empty booking picks the check for a refusal; in a message %1 stands
// for the path of the file.
struct RowCase {
    const char* name;
    QByteArray file;
    const char* booking; // text|date|start|end|time|amount|action; empty: refused
    const char* message; // part of the message of a refusal
};

// What single rows become, and the messages that refuse them with the value and the row.
TEST_F(Import, RowsBecomeBookingsOrAreRefusedWithValueAndRow) {
    // None of these three layouts has a column for the letter, so the kind follows from the header
    // and the row. In the time sheet an end of 00:00:00 makes a cost without end or duration, a
    // real end an activity. In the counter layout an end of "-" makes the cost, while 00:00:00 as
    // the end still gives an activity.
    const QByteArray program = "Programm;Datum;Start;Ende;Zeit;Betrag\r";
    const QByteArray sheet = "Tätigkeit;Datum;Startzeit;Endzeit;Zeit;Betrag\r";
    const QByteArray counter = "Tätigkeiten/Kosten;Datum;Startzeit;Endzeit;Zeit;Betrag\r";
    // Some rules run through several rows. A revenue is stored negative whether the file has 10,00
    // or -9,50. In an amount the last separator is the decimal one, so 1.234,56 and 1,234.56 are
    // equal. Money with "-" as start, or with start, end and duration all zero, gets 08:00:00; a
    // start of 00:00:00 beside an end of "-" is kept. "0,75 Std" is 45 minutes.
    for (const RowCase& c : {
             RowCase{"typed activity",
                     kTyped + "\"Besprechung\";30.05.2003;08:00;09:30;01:30:00;75,00;T",
                     "Besprechung|30.05.2003|08:00:00 Uhr|09:30:00 Uhr|01:30:00|75|T", ""},
             RowCase{"revenue", kTyped + "Zahlung;30.05.2003;11:00:00 Uhr;-;00:00:00;10,00;E\r",
                     "Zahlung|30.05.2003|11:00:00 Uhr|-|00:00:00|-10|-", ""},
             RowCase{"a revenue as the list shows it",
                     kTyped + "Zahlung;30.05.2003;00:00:00 Uhr;-;00:00:00;-9,50;E\r",
                     "Zahlung|30.05.2003|00:00:00 Uhr|-|00:00:00|-9.5|-", ""},
             RowCase{"a negative cost", kTyped + "Gutschrift;30.05.2003;11:00;-;00:00:00;-4;K",
                     "Gutschrift|30.05.2003|11:00:00 Uhr|-|00:00:00|-4|-", ""},
             RowCase{"grouped amount", kTyped + "Miete;30.05.2003;11:00:00;-;00:00:00;1.234,56;K",
                     "Miete|30.05.2003|11:00:00 Uhr|-|00:00:00|1234.56|-", ""},
             RowCase{"point decimals", kTyped + "Miete;30.05.2003;11:00:00;-;00:00:00;1,234.56;K",
                     "Miete|30.05.2003|11:00:00 Uhr|-|00:00:00|1234.56|-", ""},
             RowCase{"long date", kTyped + "Tag;Freitag, 30. Mai 2003;08:00;09:00;01:00:00;0;T",
                     "Tag|30.05.2003|08:00:00 Uhr|09:00:00 Uhr|01:00:00|0|T", ""},
             RowCase{"money without time", kTyped + "Bar;30.05.2003;00:00:00;00:00:00;00:00:00;5;K",
                     "Bar|30.05.2003|08:00:00 Uhr|-|00:00:00|5|-", ""},
             RowCase{
                 "quoted text",
                 kTyped + "\"Er sagte \"\"ja\"\"; dann\rnein\";30.05.2003;08:00;09:00;01:00:00;0;T",
                 "Er sagte \"ja\"; dann\rnein|30.05.2003|08:00:00 Uhr|09:00:00 Uhr|01:00:00|0|T",
                 ""},
             RowCase{"program layout", program + "Word;30.05.2003;08:00;09:00;01:00:00;3,5",
                     "Word|30.05.2003|08:00:00 Uhr|09:00:00 Uhr|01:00:00|3.5|-", ""},
             RowCase{"time sheet cost", sheet + "Papier;30.05.2003;08:00;00:00:00;00:10:00;-4",
                     "Papier|30.05.2003|08:00:00 Uhr|-|00:00:00|-4|-", ""},
             RowCase{"time sheet activity", sheet + "Kunde;30.05.2003;08:00;17:00;09:00:00;0",
                     "Kunde|30.05.2003|08:00:00 Uhr|17:00:00 Uhr|09:00:00|0|T", ""},
             RowCase{"letter and header in small letters",
                     "tätigkeiten;datum;start;ende;zeit;betrag;buchungstyp (p/t/k/e)\r"
                     "Besprechung;30.05.2003;08:00;09:30;01:30:00;75,00;t",
                     "Besprechung|30.05.2003|08:00:00 Uhr|09:30:00 Uhr|01:30:00|75|T", ""},
             RowCase{
                 "revenue in a small letter",
                 "PROGRAMM;DATUM;START;ENDE;ZEIT;BETRAG\rZahlung;30.05.2003;11:00;-;00:00:00;10;e",
                 "Zahlung|30.05.2003|11:00:00 Uhr|-|00:00:00|-10|-", ""},
             RowCase{
                 "a negative revenue in the program layout",
                 "Programm;Datum;Start;Ende;Zeit;Betrag\rZahlung;30.05.2003;11:00;-;00:00:00;-10;E",
                 "Zahlung|30.05.2003|11:00:00 Uhr|-|00:00:00|-10|-", ""},
             RowCase{"bad date", kTyped + "A;31.02.2003;08:00;09:00;01:00:00;0;T", "",
                     "Es wurde ein Datum im falschen Format erkannt! Bitte prüfen Sie die "
                     "Datei:\r%1\rDatum: 31.02.2003\rZeile: 2"},
             RowCase{"bad time", kTyped + "A;30.05.2003;25:00;09:00;01:00:00;0;T", "",
                     "Start- bzw. Endzeit im falschen Format erkannt!"},
             RowCase{"bad duration", kTyped + "A;30.05.2003;08:00;09:00;eine Stunde;0;T", "",
                     "Es wurde ein Zeit im falschen Format erkannt!"},
             RowCase{"bad amount", kTyped + "A;30.05.2003;08:00;09:00;01:00:00;12 €;T", "",
                     "Es wurde ein Betrag im falschen Format erkannt! Bitte prüfen Sie die "
                     "Datei:\r%1\rBetrag: 12 €\rZeile: 2"},
             RowCase{"masked amount", kTyped + "A;30.05.2003;08:00;09:00;01:00:00;x.xx;T", "",
                     "Betrag: x.xx"},
             RowCase{"type X", kTyped + "A;30.05.2003;08:00;09:00;01:00:00;0;X", "",
                     "Die Kopzeile liegt nicht im korrektem Format vor! Bitte prüfen Sie die "
                     "Datei:\r%1\r%1\rZeile: 2"},
             RowCase{"no type", kTyped + "A;30.05.2003;08:00;09:00;01:00:00;0", "", "Zeile: 2"},
             RowCase{"no semicolon", kTyped + "Nur ein Text", "",
                     "Diese Datei hat keine korrekte Struktur! Es fehlt ein Semikolon!\r%1\rZeile: "
                     "2"},
             RowCase{"money without a start", kTyped + "Porto;30.05.2003;-;-;00:00:00;4,50;K",
                     "Porto|30.05.2003|08:00:00 Uhr|-|00:00:00|4.5|-", ""},
             RowCase{"an estimate from midnight to midnight",
                     kTyped + "Aufwand;30.05.2003;00:00:00;00:00:00;05:00:00;250;T",
                     "Aufwand|30.05.2003|00:00:00 Uhr|00:00:00 Uhr|05:00:00|250|T", ""},
             RowCase{"hours and minutes as the list shows them",
                     kTyped + "Word;30.05.2003;09:00 Uhr;10:30 Uhr;01:30 Std;75,50;P",
                     "Word|30.05.2003|09:00:00 Uhr|10:30:00 Uhr|01:30:00|75.5|-", ""},
             RowCase{"decimal hours as the list shows them",
                     kTyped + "Brief;30.05.2003;11:00:00 Uhr;11:45:00 Uhr;0,75 Std;0;T",
                     "Brief|30.05.2003|11:00:00 Uhr|11:45:00 Uhr|00:45:00|0|T", ""},
             RowCase{"a group of a cumulated view",
                     kTyped + "Planung;02.03.2025;-;-;02:00:00;1234,50;T", "",
                     "Startzeit: - Endzeit: -\rZeile: 2"},
             RowCase{"time sheet money without a start", sheet + "Porto;30.05.2003;-;00:00:00;0;4",
                     "Porto|30.05.2003|08:00:00 Uhr|-|00:00:00|4|-", ""},
             RowCase{"counter activity",
                     counter + "Aufwand;30.05.2003;00:00:00;00:00:00;05:00:00;250",
                     "Aufwand|30.05.2003|00:00:00 Uhr|00:00:00 Uhr|05:00:00|250|T", ""},
             RowCase{"counter cost", counter + "Porto;30.05.2003;00:00:00;-;00:00:00;4,50",
                     "Porto|30.05.2003|00:00:00 Uhr|-|00:00:00|4.5|-", ""},
             RowCase{"counter header with revenues",
                     "Tätigkeiten/Kosten/Erträge;Datum;Startzeit;Endzeit;Zeit;Betrag\r"
                     "Zahlung;30.05.2003;11:00:00;-;00:00:00;10,00",
                     "", "Die Kopzeile liegt nicht im korrektem Format vor!"},
             RowCase{"empty file", "", "", "Die Kopzeile liegt nicht im korrektem Format vor!"},
         }) {
        SCOPED_TRACE(c.name);
        const QString path = file("rows.csv", c.file);
        // The import replaces, so after a file that is taken the project holds that one row. After
        // a refusal it still holds the row of an earlier case, which is why that branch looks at
        // the message only.
        const QString shown = import(path, false);
        if (*c.booking) {
            EXPECT_EQ(shown, "");
            EXPECT_EQ(bookings("Ziel"), QStringList{QString::fromUtf8(c.booking)});
        } else {
            // QString::arg puts the path in place of every %1, so a message that names the file
            // twice needs just the one call.
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.message).arg(path)))
                << shown.toStdString();
            EXPECT_TRUE(bgImportError);
        }
    }
}

// One set of texts, written into rows by the loop. texts holds the raw fields, with whatever
// quotes the file has; stored holds the plain texts in the order bookings() sorts them, not in the
// file's order.
struct QuoteCase {
    const char* name;
    QStringList texts;  // field 1 of each row, as the file holds it
    QStringList stored; // the texts the bookings get
    bool sheet = false; // the time-sheet layout, else the typed one
};

// Quotes never merge rows, in the earlier program's files (a quote inside a text as it stands)
// and in this program's own (a quote inside a text doubled), under either line end and in the
// time sheet too; a row that cannot be read is refused with the file's line.
TEST_F(Import, QuotedTextsNeverSwallowTheNextRow) {
    const QString own = BookingFile::quoted("Er sagte \"ja\"; dann\rnein");
    // The two ways of writing quotes clash. An earlier file puts quotes around a text and leaves
    // those inside alone, as in "Besprechung "Projekt X"", where two quotes at the end are one of
    // the text and one that closes. This program's files double each inner quote. A reader that
    // knew one way only would run on into the next row or lose a quote.
    for (const QuoteCase& c : {
             QuoteCase{"earlier: a text ending in a quote",
                       {"\"Besprechung \"Projekt X\"\"", "\"Anruf\"", "\"Brief\""},
                       {"Anruf", "Besprechung \"Projekt X\"", "Brief"}},
             QuoteCase{"earlier: an unquoted text beginning with a quote",
                       {"\"Projekt X\" Besprechung", "\"Anruf\"", "Brief \"B\""},
                       {"\"Projekt X\" Besprechung", "Anruf", "Brief \"B\""}},
             QuoteCase{"earlier: an opening quote nothing closes",
                       {"\"Entwurf", "Anruf", "Ende\""},
                       {"\"Entwurf", "Anruf", "Ende\""}},
             QuoteCase{"own: doubled quotes, \";\" and a line break",
                       {own, BookingFile::quoted("\"Zitat\""), BookingFile::quoted("a\";b")},
                       {"\"Zitat\"", "Er sagte \"ja\"; dann\rnein", "a\";b"}},
             QuoteCase{"earlier: a text ending in a quote, then an unquoted one",
                       {"\"Kabel 2m\"\"", "Monitor 24\"", "\"Brief\""},
                       {"Brief", "Kabel 2m\"", "Monitor 24\""}},
             QuoteCase{"own: a text ending in a quote, then an unquoted one",
                       {BookingFile::quoted("Kabel 2m\""), "Monitor 24\""},
                       {"Kabel 2m\"", "Monitor 24\""}},
             QuoteCase{
                 "own: doubled quotes, then a line like a row",
                 {BookingFile::quoted(
                      "Er sagte \"Hallo\"\rMonitor 24;31.05.2003;08:00;09:00;01:00:00;10,00;T"),
                  "Brief"},
                 {"Brief",
                  "Er sagte \"Hallo\"\rMonitor 24;31.05.2003;08:00;09:00;01:00:00;10,00;T"}},
             QuoteCase{"own: doubled quotes, a line like a row, then more",
                       {BookingFile::quoted("Er sagte \"Hallo\"\rMonitor 24;31.05.2003;08:00;"
                                            "09:00;01:00:00;10,00;T\rEnde"),
                        "Brief"},
                       {"Brief", "Er sagte \"Hallo\"\rMonitor 24;31.05.2003;08:00;09:00;"
                                 "01:00:00;10,00;T\rEnde"}},
             QuoteCase{
                 "own: a first line with five \";\" but no date",
                 {BookingFile::quoted("Punkte: a; b; c; d; e; f \"x\"\rzweite Zeile"), "Brief"},
                 {"Brief", "Punkte: a; b; c; d; e; f \"x\"\rzweite Zeile"}},
             QuoteCase{
                 "time sheet: own, a line like a row between others, after LF",
                 {BookingFile::quoted("Kabel \"2m\"\n\"Monitor\";31.05.2003;08:00;09:00;"
                                      "01:00:00;0\nEnde"),
                  "Brief"},
                 {"Brief", "Kabel \"2m\"\n\"Monitor\";31.05.2003;08:00;09:00;01:00:00;0\nEnde"},
                 true},
             QuoteCase{"time sheet: own, a line like a row that holds quotes",
                       {BookingFile::quoted("Kabel \"2m\"\r\"Monitor\";31.05.2003;08:00;09:00;"
                                            "01:00:00;0"),
                        "Brief"},
                       {"Brief", "Kabel \"2m\"\r\"Monitor\";31.05.2003;08:00;09:00;01:00:00;0"},
                       true},
             QuoteCase{"time sheet: a stray opening quote, then a text ending in a quote",
                       {"\"Sonderfall", "Monitor 24\"", "Brief"},
                       {"\"Sonderfall", "Brief", "Monitor 24\""},
                       true},
             QuoteCase{"time sheet: a text ending in a quote, then an unquoted one",
                       {"\"Kabel 2m\"\"", "Monitor 24\""},
                       {"Kabel 2m\"", "Monitor 24\""},
                       true},
         }) {
        for (const char* end : {"\r", "\n", "\r\n"}) {
            // The line end is shown in hex, 0d, 0a or 0d0a, since the bare characters would be
            // invisible in a failure message.
            SCOPED_TRACE(c.name + (" " + QByteArray(end).toHex()).toStdString());
            // The header gets the line end of this pass too, so the file is uniform apart from
            // breaks inside the texts themselves.
            QString text =
                (c.sheet ? QStringLiteral("Tätigkeit;Datum;Startzeit;Endzeit;Zeit;Betrag")
                         : QString::fromUtf8(kTyped).chopped(1)) +
                end;
            int hour = 8;
            for (const QString& field : c.texts) {
                // The hour is padded to two digits and rises by one a row: 08:00 to 09:00, then
                // 09:00 to 10:00. Rows with equal texts would still differ by their times.
                text += field +
                        QStringLiteral(";30.05.2003;%1:00;%2:00;01:00:00;0")
                            .arg(hour, 2, 10, QChar('0'))
                            .arg(hour + 1, 2, 10, QChar('0')) +
                        (c.sheet ? "" : ";T") + end;
                ++hour;
            }
            EXPECT_EQ(import(file("quotes.csv", text.toUtf8()), false), "");
            QStringList stored;
            for (const QString& booking : bookings("Ziel"))
                stored << booking.section('|', 0, 0);
            EXPECT_EQ(stored, c.stored);
        }
    }
    // A text whose first line is a row of the earlier form is one text where the row after it
    // is as the export writes it (an amount with two decimals, then a lone CR), else those rows.
    struct FirstLineCase {
        const char* end;
        const char* amount;
        bool oneText;
    };
    const QString monitor = "Monitor 24;31.05.2003;10:00:00 Uhr;11:00:00 Uhr;01:00:00;60,00;T";
    // The amount and the line end decide here. "20" lacks the two decimals, "20,00;K" brings an
    // eighth field, and LF or CR LF are not how the export ends a row; in each of these cases the
    // reader falls back to two rows.
    for (const FirstLineCase& c : {
             FirstLineCase{"\r", "20,00", true},
             FirstLineCase{"\r", "-20.00", true},
             FirstLineCase{"\r", "20", false},
             FirstLineCase{"\r", "20,00;K", false}, // a field more than the export writes
             FirstLineCase{"\n", "20,00", false},
             FirstLineCase{"\r\n", "20,00", false},
         }) {
        SCOPED_TRACE(c.amount + (" " + QByteArray(c.end).toHex()).toStdString());
        // The opening quote stands before "Monitor 24" and the closing one after "Brief". Read as
        // one text they enclose a whole row; read as two rows each keeps its single quote as part
        // of its text.
        const QString text = QString::fromUtf8(kTyped).chopped(1) + c.end + '"' + monitor + c.end +
                             "Brief\";31.05.2003;12:00:00 Uhr;-;00:00:00;" + c.amount + ";K" +
                             c.end;
        EXPECT_EQ(import(file("first.csv", text.toUtf8()), false), "");
        QStringList stored;
        for (const QString& booking : bookings("Ziel"))
            stored << booking.section('|', 0, 0);
        const QStringList expected = c.oneText ? QStringList{monitor + c.end + "Brief"}
                                               : QStringList{"\"Monitor 24", "Brief\""};
        EXPECT_EQ(stored, expected);
    }
    // The second row lacks its letter and has bare quotes inside its text. It must be refused as
    // the third line of the file, neither merged with its neighbours nor skipped.
    const QString unreadable =
        file("bad.csv", kTyped + "\"A\";30.05.2003;08:00;09:00;01:00:00;0;T\r"
                                 "\"B \"x\"\";30.05.2003;09:00;10:00;01:00:00;0\r"
                                 "\"C\";30.05.2003;10:00;11:00;01:00:00;0;T\r");
    EXPECT_TRUE(import(unreadable, false).contains("Zeile: 3"));
}

// What no user types is refused with its row: a text longer than 100,000 characters, an amount
// beyond 999,999,999.99 of either sign (10^14 € was taken once); the limits themselves pass.
TEST_F(Import, TextsAndAmountsBeyondTheLimitsAreRefused) {
    // All rows are costs, so the project's prices play no part and the amount reaches the limit
    // check as written.
    const auto row = [](const QByteArray& text, const QByteArray& amount) {
        return text + ";30.05.2003;08:00;09:00;01:00:00;" + amount + ";K\r";
    };
    const QByteArray longest(100000, 'x');
    struct Case {
        QByteArray file;
        const char* refusal; // empty: taken
    };
    // The first case lies exactly on the limits, with 100,000 characters and with the largest
    // amount in both signs. The others go beyond by one character or by amount; in the last one
    // the first row is fine, so the refusal has to name the third line.
    for (const Case& c : {
             Case{row(longest, "999.999.999,99") + row("B", "-999999999,99"), ""},
             Case{row(longest + "x", "1"), "Text mit mehr als 100.000 Zeichen erkannt!"},
             Case{row("A", "100.000.000.000.000,00"), "Betrag über 999.999.999,99 erkannt!"},
             Case{row("A", "5") + row("B", "-1000000000"), "Betrag: -1000000000\rZeile: 3"},
         }) {
        SCOPED_TRACE(c.refusal);
        const QString shown = import(file("limits.csv", kTyped + c.file), false);
        // Two stored bookings prove that neither of the rows on the limit was dropped without a
        // message.
        if (!*c.refusal) {
            EXPECT_EQ(shown, "");
            EXPECT_EQ(bookings("Ziel").size(), 2);
            continue;
        }
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.refusal))) << shown.toStdString();
        EXPECT_TRUE(bgImportError);
    }
}

// The project's hourly price would price the second row beyond what a booking takes: the import
// says so and names the row, nothing is imported, replacing or synchronising.
TEST_F(Import, ARowPricedBeyondTheLargestAmountRefusesTheImport) {
    // The price for an hour is the largest amount a booking can take. The first row lasts one hour
    // and just fits; the second lasts two and would come to 1,999,999,999.98. The file itself
    // holds 0 for both, so this can only be found once prices are applied.
    SaveOption(ziel, "ProjectPrice", "Null", "Null", "999999999,99");
    book("Alt", "01.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 5, true, ziel);
    const QStringList before = bookings("Ziel");
    const QString path = file("price.csv", kTyped + "Eine;30.05.2003;08:00;09:00;01:00:00;0;P\r"
                                                    "Zwei;30.05.2003;09:00;11:00;02:00:00;0;P\r");
    // Both ways must leave the old booking in place, even though the first row alone could have
    // been filed.
    for (const bool sync : {false, true}) {
        SCOPED_TRACE(sync ? "synchronising" : "replacing");
        const QString shown = import(path, sync);
        EXPECT_TRUE(shown.contains("Eine Buchung ergäbe mit den Stundensätzen des Projekts einen "
                                   "Betrag über 999.999.999,99, es wurde nichts importiert."))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains(path + "\rZeile: 3")) << shown.toStdString();
        EXPECT_TRUE(bgImportError);
        EXPECT_EQ(bookings("Ziel"), before);
    }
    expectKeptSumsAgree();
}

// An earlier version stored amounts far beyond the limit; the sums of the log take them without
// overflowing, so an import into that project or another one is taken.
TEST_F(Import, AmountsAnEarlierVersionLeftBeyondTheLimitRefuseNoImport) {
    // 2e20 is 2e22 in cents, while a 64-bit integer ends near 9.2e18, so these two rows cannot go
    // into a whole-number sum. The ordinary third row of the same program has to be counted beside
    // them.
    book("Word", "01.03.2025", "09:00:00 Uhr", "11:00:00 Uhr", "02:00:00", 2e20, false);
    book("Word", "01.03.2025", "11:00:00 Uhr", "13:00:00 Uhr", "02:00:00", 2e20, false);
    book("Word", "01.03.2025", "13:00:00 Uhr", "14:00:00 Uhr", "01:00:00", 90, false);
    const QByteArray rows = "A;30.05.2003;08:00;09:00;01:00:00;10,00;P\r"
                            "B;30.05.2003;09:00;10:00;01:00:00;20,00;T\r"
                            "C;30.05.2003;10:00:00 Uhr;-;00:00:00;4,34;K\r"
                            "D;30.05.2003;11:00:00 Uhr;-;00:00:00;5,00;E\r";
    const QString path = file("valid.csv", kTyped + rows);
    // Here the oversized amounts are in another project than the target; the synchronising import
    // further down goes into their own project and adds its four rows to the three.
    EXPECT_EQ(import(path, false), "");
    EXPECT_EQ(bookings("Ziel").size(), 4);
    EXPECT_EQ(import(path, true, "Export"), "");
    EXPECT_EQ(bookings("Export").size(), 7);
    expectKeptSumsAgree();
}

// A refused row or a booking the database refuses leave every booking and the kept sums as they
// were, also in a replacing import.
TEST_F(Import, ARefusedFileChangesNothing) {
    book("Alt", "01.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 5, true, ziel);
    const QStringList before = bookings("Ziel");
    const QByteArray rows = "A;30.05.2003;08:00;09:00;01:00:00;0;T\r"
                            "B;30.05.2003;09:00;10:00;01:00:00;0;T\r";
    // The two good rows come first, so the bad letter is met only after others were read, and
    // still none of them may be filed.
    const QString badRow = file("row.csv", kTyped + rows + "C;30.05.2003;10:00;11:00;01:00:00;0;X");
    EXPECT_TRUE(import(badRow, false).contains("Zeile: 4"));
    EXPECT_EQ(bookings("Ziel"), before);
    // The trigger lets "A" in and stops "B". By then the import is already writing, so the old
    // booking and the sums are right afterwards only if everything done up to that point is taken
    // back.
    db().execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON T_SysActionLog WHEN NEW.sProgram = "
                 "'B' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const QString refused = file("db.csv", kTyped + rows);
    const QString shown = import(refused, false);
    EXPECT_TRUE(shown.contains("es wurde nichts importiert")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(refused + "\rZeile: 3")) << shown.toStdString();
    EXPECT_TRUE(bgImportError);
    EXPECT_EQ(bookings("Ziel"), before);
    // The trigger is dropped before the sums are checked, so that it has no part in anything that
    // follows.
    db().execute("DROP TRIGGER refuse");
    expectKeptSumsAgree();
}

// Umlauts survive whatever encoding the file has, also under a header without "ä".
TEST_F(Import, TheEncodingComesFromTheBytes) {
    // This header has plain ASCII letters only and gives no hint of the encoding. The umlauts, the
    // "ß" and the dash in the row have different bytes in the three encodings, so a wrong guess
    // changes the text.
    const QString header = "Programme;Datum;Start;Ende;Zeit;Betrag;Buchungstyp (P/T/K/E)\r";
    const QString row = "\"Grüße – Übersicht\";30.05.2003;08:00;09:00;01:00:00;0;T\r";
    for (const fw::Encoding encoding :
         {fw::Encoding::Utf8, fw::Encoding::WindowsAnsi, fw::Encoding::MacRoman}) {
        SCOPED_TRACE(int(encoding));
        EXPECT_EQ(import(file("enc.csv", fw::encode(header + row, encoding)), false), "");
        EXPECT_EQ(
            bookings("Ziel"),
            QStringList{"Grüße – Übersicht|30.05.2003|08:00:00 Uhr|09:00:00 Uhr|01:00:00|0|T"});
    }
}

// Empty lines, and lines of only blanks or a tab, right after the header, between rows and at
// the end are no rows and no part of a text: under any line end, also mixed, in every layout,
// before a quoted or an unquoted row. A refusal names the row's own line.
TEST_F(Import, EmptyLinesBetweenRowsChangeNoText) {
    struct Layout {
        const char* name;
        const char* header;
        const char* letter; // the seventh field of a row, if the layout has one
        fw::Encoding encoding;
    };
    // One entry for each header form, with both single-byte encodings among them. letter includes
    // its ";" and is empty where a row ends with the amount.
    for (const Layout& layout : {
             Layout{"typed, Windows",
                    "Tätigkeiten;Datum;Start;Ende;Zeit;Betrag;Buchungstyp (P/T/K/E)", ";T",
                    fw::Encoding::WindowsAnsi},
             Layout{"typed, Macintosh",
                    "Programme;Datum;Start;Ende;Zeit;Betrag;Buchungstyp (P/T/K/E)", ";P",
                    fw::Encoding::MacRoman},
             Layout{"program", "Programm;Datum;Start;Ende;Zeit;Betrag", "", fw::Encoding::MacRoman},
             Layout{"time sheet", "Tätigkeit;Datum;Startzeit;Endzeit;Zeit;Betrag", "",
                    fw::Encoding::WindowsAnsi},
             Layout{"counter", "Tätigkeiten/Kosten;Datum;Startzeit;Endzeit;Zeit;Betrag", "",
                    fw::Encoding::WindowsAnsi},
         }) {
        const auto row = [&layout](const QString& text, int hour) {
            return text +
                   QStringLiteral(";30.05.2003;%1:00:00 Uhr;%2:00:00 Uhr;01:00:00;10,00")
                       .arg(hour, 2, 10, QChar('0'))
                       .arg(hour + 1, 2, 10, QChar('0')) +
                   layout.letter;
        };
        for (const char* end : {"\r", "\n", "\r\n"}) {
            // blank is what an empty line holds and gap how many of them stand in a row, so a
            // reader that skips just one line, or only lines without any character, fails in one
            // of the passes.
            for (const auto& [blank, gap] : {std::tuple{"", 1}, std::tuple{"", 2},
                                             std::tuple{"   ", 1}, std::tuple{"\t", 2}}) {
                // The row after the gap comes with and without quotes, because the break before it
                // could be taken for part of the text above in one form and not in the other.
                for (const char* second : {"Anruf", "\"Anruf\""}) {
                    SCOPED_TRACE(QString("%1, %2 lines of \"%3\" before %4, line end %5")
                                     .arg(layout.name)
                                     .arg(gap)
                                     .arg(blank)
                                     .arg(second)
                                     .arg(QByteArray(end).toHex())
                                     .toStdString());
                    // With a tab and a gap of two this gives tab, line end, tab, line end. The
                    // last blank of the file follows without a line end, so the file may also end
                    // in the middle of such a line.
                    const QString empty = (QString(blank) + end).repeated(gap);
                    const QString text = QString(layout.header) + end + empty + row("Erste", 8) +
                                         end + empty + row(second, 10) + end + empty +
                                         row("Dritte", 12) + end + empty + blank;
                    EXPECT_EQ(import(file("gap.csv", fw::encode(text, layout.encoding)), false),
                              "");
                    QStringList stored;
                    for (const QString& booking : bookings("Ziel"))
                        stored << booking.section('|', 0, 0);
                    // The names come sorted by text, not by hour, because bookings() sorts them. A
                    // blank line taken into a text would show as a character before or after it.
                    EXPECT_EQ(stored, (QStringList{"Anruf", "Dritte", "Erste"}));
                }
            }
        }
    }
    const QByteArray a = "A;30.05.2003;08:00;09:00;01:00:00;0;T";
    const QByteArray b = "B;30.05.2003;09:00;10:00;01:00:00;0;T";
    // CR LF, LF, and then CR LF twice and another LF in one file: each break has to be recognised
    // where it stands, not once for the whole file.
    EXPECT_EQ(
        import(file("lf.csv", kTyped.chopped(1) + "\r\n" + a + "\n" + b + "\r\n\r\n\n"), false),
        "");
    EXPECT_EQ(bookings("Ziel").size(), 2);
    const QString shown =
        import(file("bad.csv", kTyped + "\r" + a + "\r\n\r\nB;31.02.2003;09:00;10:00;01:00:00;0;T"),
               false);
    EXPECT_TRUE(shown.contains("Datum: 31.02.2003\rZeile: 5")) << shown.toStdString();
}

// A file with the header alone changes no booking; the target's calculation starts afresh.
TEST_F(Import, AHeaderAloneKeepsTheBookingsAndResetsTheTargetsCalculation) {
    book("Alt", "01.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 5, true, ziel);
    // The calculation options are set for the target and, with the same price, for the active
    // project. That shows whether the reset goes by the target of the import or by the project on
    // view.
    SaveOption(ziel, "CalcProjectPrice", "Null", "Null", "12,50");
    SaveOption(ziel, "CalcWithTimes", "Null", "-1", "Null");
    SaveOption(project, "CalcProjectPrice", "Null", "Null", "12,50");
    EXPECT_EQ(import(file("header.csv", kTyped), false), "");
    EXPECT_FALSE(bgImportError);
    // Even a replacing import removes nothing when the file brings no rows, so choosing such a
    // file does not empty the project.
    EXPECT_EQ(bookings("Ziel").size(), 1);
    EXPECT_EQ(LoadOptionDouble(ziel, "CalcProjectPrice"), 0);
    EXPECT_EQ(LoadOptionInteger(ziel, "CalcWithTimes"), 0);
    EXPECT_EQ(LoadOptionDouble(project, "CalcProjectPrice"), 12.5) << "the active project's stay";
}

TEST_F(Import, TemplateFilesReplaceOrAddTheTemplates) {
    // Existing templates are cleared first, so the lists below hold only what this test added.
    CProjects().DeleteTemplates();
    CProjects().AddNewTemplate("Alt");
    const auto templates = [] {
        CProjects p;
        p.GetAvailableTemplates("");
        // The first entry of sTemplates is left out, and the rest is sorted so that the order of
        // the database does not matter.
        QStringList texts = p.sTemplates.mid(1);
        texts.sort();
        return texts;
    };
    // Only the first field counts: the "x" behind the quoted text is dropped, while the ";" inside
    // the quotes stays part of the template.
    const QString path = file("t.csv", "Template;\r\"Anruf; kurz\";x\rBrief;\r");
    // Synchronising keeps "Alt" beside the new ones. The replacing import after it removes "Alt"
    // and must not leave the two others doubled.
    EXPECT_EQ(import(path, true), "");
    EXPECT_EQ(templates(), (QStringList{"Alt", "Anruf; kurz", "Brief"}));
    EXPECT_EQ(import(path, false), "");
    EXPECT_EQ(templates(), (QStringList{"Anruf; kurz", "Brief"}));
}

} // namespace

namespace {

// Each column of a project's bookings but the key, project and processing stamp, in key order.
QStringList filed(fw::Database& db, double project) {
    QStringList rows;
    for (fw::RecordSet rs = db.select("SELECT sProgram, sStartDate, sStartTime, sEndTime, sTime, "
                                      "dAmount, bIgnoreProgram, bAction, daStartDate FROM "
                                      "T_SysActionLog WHERE dProjectKey = ? ORDER BY TKey",
                                      {qint64(project)});
         !rs.eof(); rs.moveNext()) {
        QStringList row;
        // The fields of a RecordSet are counted from 1 here, so the last index is the field count
        // itself.
        for (int i = 1; i <= rs.fieldCount(); ++i)
            row << rs.idxField(i).toString();
        rows << row.join('|');
    }
    return rows;
}

QMap<QString, qint64> wordCounts(fw::Database& db) {
    QMap<QString, qint64> counts;
    for (fw::RecordSet rs = db.select("SELECT sWord, iCounter FROM T_SysDictionary"); !rs.eof();
         rs.moveNext())
        counts.insert(rs.text("sWord"), rs.integer("iCounter"));
    return counts;
}

// Only words whose count changed are returned, with the difference. QMap::value gives 0 for a word
// that was missing before, so a new word counts in full.
QMap<QString, qint64> raised(const QMap<QString, qint64>& before,
                             const QMap<QString, qint64>& after) {
    QMap<QString, qint64> change;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (it.value() != before.value(it.key()))
            change.insert(it.key(), it.value() - before.value(it.key()));
    return change;
}

} // namespace

// A replacing import files each booking as the booking writer files it, opened and then closed,
// one after another: every column the same, with the project's prices and ignored programs, keys
// after the newest booking of the whole log in the file's order, the undo step (a rollback copy
// on such a key) gone with the kept import, and the words of the texts counted into the
// dictionary.
TEST_F(Import, AReplacingImportFilesEachBookingAsTheBookingWriterDoes) {
    const double same = addProject("Vergleich");
    // Both projects get the same price and the same program entries, so any difference between
    // their bookings comes from the way they were written.
    for (const double target : {ziel, same}) {
        SaveOption(target, "ProjectPrice", "Null", "Null", "60,00");
        CPrefs().AddProgram("Writer", 30, false, target, false);
        CPrefs().AddProgram("Pause", 0, true, target, false);
    }
    // The newest booking of the log, in another project: the new keys follow it.
    book("Alt", "01.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 5, true);
    // The maximum is taken over the whole log and not over the target, which is still empty; the
    // booking "Alt" belongs to another project.
    const qint64 firstKey = db().scalar("SELECT MAX(TKey) + 1 FROM T_SysActionLog").toLongLong();
    // The copy sits on the second of the keys the import is about to use. The keys checked below
    // still have to run on without a gap.
    db().execute("INSERT INTO T_SysRollbackTable (TKey, sProgram, sAction) VALUES (?, 'Kopie', "
                 "'del')",
                 {firstKey + 1});
    // The rows mix amounts of 0, which the prices may fill, with given ones, and cover a program
    // of its own price, an ignored one, a word that occurs twice in one text, a cost and a
    // revenue.
    const QByteArray text = kTyped + "Writer;30.05.2003;08:00;09:30;01:30:00;0;P\r"
                                     "Pause;30.05.2003;09:30;09:45;00:15:00;7;P\r"
                                     "Writer Writer Bericht;30.05.2003;10:00;10:20;00:20:00;0;P\r"
                                     "Kunde neu;31.05.2003;08:00;17:00;09:00:00;0;T\r"
                                     "Kunde alt;31.05.2003;08:00;09:00;01:00:00;75,00;T\r"
                                     "Papier;01.06.2003;11:00:00 Uhr;-;00:00:00;4,50;K\r"
                                     "Zahlung;01.06.2003;11:00:00 Uhr;-;00:00:00;10,00;E\r";
    const QString path = file("writer.csv", text);
    const QMap<QString, qint64> before = wordCounts(db());

    EXPECT_EQ(import(path, false), "");
    // The counts are read between the two ways of filing. The rise from before to here belongs to
    // the import, the rise from here to the end to the booking writer.
    const QMap<QString, qint64> imported = wordCounts(db());
    // The kept import has ended the undo chain: no step is left to replay.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM T_SysRollbackTable").toInt(), 0);
    QList<qint64> keys;
    for (fw::RecordSet rs = db().select("SELECT TKey FROM T_SysActionLog WHERE dProjectKey = ? "
                                        "ORDER BY TKey",
                                        {qint64(ziel)});
         !rs.eof(); rs.moveNext())
        keys << rs.integer("TKey");
    EXPECT_EQ(keys, (QList<qint64>{firstKey, firstKey + 1, firstKey + 2, firstKey + 3, firstKey + 4,
                                   firstKey + 5, firstKey + 6}));

    // The import's own reader supplies the bookings for the comparison, so both ways start from
    // the same parsed values and differ only in how these are filed. The time is the 08:00 that
    // money without a start receives.
    const ImportFile parsed = ImportFile::read(fw::decodeGuessed(text), path, QTime(8, 0));
    for (const ImportFile::Booking& b : parsed.bookings) {
        // The first call opens the booking with date and start, the second closes it with end,
        // duration and amount. They must stay in pairs, one booking after another, as the second
        // call names neither date nor start.
        CProjects().WriteInProgramLog("Vergleich", 0, b.text, b.date, b.start, QString(), QString(),
                                      0, b.isAction, false);
        CProjects().WriteInProgramLog("Vergleich", 0, b.text, QString(), QString(), b.end,
                                      b.duration, b.amount, b.isAction, true);
    }
    EXPECT_EQ(filed(db(), ziel), filed(db(), same));
    EXPECT_EQ(raised(before, imported), raised(imported, wordCounts(db())));
    expectKeptSumsAgree();
}

namespace {

// The times the watch noted, "start-end", sorted.
QStringList notedTimes(fw::Database& db) {
    QStringList times;
    for (fw::RecordSet rs = db.select("SELECT sStartTime, sEndTime FROM T_SysWatchedTimes");
         !rs.eof(); rs.moveNext())
        times << rs.text("sStartTime") + "-" + rs.text("sEndTime");
    times.sort();
    return times;
}

// The watch's activity set right to start-end and undone: those times stay noted while a redo can
// bring them back.
void setRightAndUndo(qint64 watched, const QString& start, const QString& end) {
    // The state is saved before the update, since the undo step can only bring back what was
    // stored by then. Afterwards the booking has its old times again, while the times it held in
    // between remain noted.
    SetRollback(watched, "upd");
    CProjects().UpdateInProgramLog(watched, "Entwurf", "30.05.2003", start, end, "00:05:00", 0,
                                   true);
    RollbackStep();
}

} // namespace

// An activity imported over times the watch noted for an activity set right and undone takes them
// as one written there does: they go, also under two imported activities. Times that an activity
// of another project or of the archive holds stay. An import the database refuses halfway leaves
// every noted time, and a booking written after the import takes them as before.
TEST_F(Import, ImportedActivitiesTakeOnlyTheNotedTimesNoOtherActivityHolds) {
    book("Entwurf", "30.05.2003", "10:20:00 Uhr", "10:20:31 Uhr", "00:00:31", 0, true);
    // book leaves the key of the booking it wrote in nextKey, so the key is kept here before the
    // next booking moves the counter on.
    const qint64 watched = nextKey;
    WatchedTimes::Mark(watched);
    setRightAndUndo(watched, "10:05:00 Uhr", "10:10:00 Uhr");
    book("Kunde", "30.05.2003", "11:00:00 Uhr", "11:30:00 Uhr", "00:30:00", 0, true);
    WatchedTimes::Mark(nextKey);
    book("Archiviert", "30.05.2003", "12:00:00 Uhr", "12:30:00 Uhr", "00:30:00", 0, true);
    WatchedTimes::Mark(nextKey);
    // Moves the booking into the archive by copying and then deleting it. The copy has to come
    // first, and SELECT * needs both tables to have the same columns.
    db().execute("INSERT INTO T_SysActionLogArchive SELECT * FROM T_SysActionLog WHERE TKey = ?",
                 {nextKey});
    db().execute("DELETE FROM T_SysActionLog WHERE TKey = ?", {nextKey});
    // These times each have an activity that holds them now: the one whose change was undone, the
    // one in the active project and the archived one. 10:05 to 10:10 is noted too, but after the
    // undo no booking has it any more.
    const QStringList held = {"10:20:00 Uhr-10:20:31 Uhr", "11:00:00 Uhr-11:30:00 Uhr",
                              "12:00:00 Uhr-12:30:00 Uhr"};
    const QStringList all = QStringList{"10:05:00 Uhr-10:10:00 Uhr"} + held;
    ASSERT_EQ(notedTimes(db()), all);

    // Two rows share the free times 10:05 to 10:10, and two lie on times that other activities
    // hold, so one import shows both what goes and what stays.
    const QByteArray rows = "Neu;30.05.2003;10:05;10:10;00:05:00;0;T\r"
                            "Halt;30.05.2003;10:05;10:10;00:05:00;0;T\r"
                            "Neu;30.05.2003;11:00;11:30;00:30:00;0;T\r"
                            "Neu;30.05.2003;12:00;12:30;00:30:00;0;T\r";
    const QString path = file("noted.csv", kTyped + rows);
    // "Halt" is the second row, so the first one has already been written over the free times when
    // the database refuses. The noted times must return together with the bookings.
    db().execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON T_SysActionLog WHEN NEW.sProgram = "
                 "'Halt' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_TRUE(import(path, false).contains("es wurde nichts importiert"));
    db().execute("DROP TRIGGER refuse");
    EXPECT_EQ(notedTimes(db()), all) << "a refused import";

    EXPECT_EQ(import(path, false), "");
    EXPECT_EQ(bookings("Ziel").size(), 4);
    // Only the free times are gone. The imported activities at 11:00 and 12:00 do not take theirs,
    // because "Kunde" and the archived booking still hold them.
    EXPECT_EQ(notedTimes(db()), held);

    // Notes a new free time after the import, to see that the booking writer still clears such
    // times when the import has run before it.
    setRightAndUndo(watched, "10:40:00 Uhr", "10:45:00 Uhr");
    ASSERT_EQ(notedTimes(db()),
              QStringList({held[0], "10:40:00 Uhr-10:45:00 Uhr", held[1], held[2]}));
    // The import gave out keys the fixture does not know of, so the counter is set to the newest
    // one before book uses it again.
    nextKey = db().scalar("SELECT MAX(TKey) FROM T_SysActionLog").toLongLong();
    book("Danach", "30.05.2003", "10:40:00 Uhr", "10:45:00 Uhr", "00:05:00", 0, true, ziel);
    EXPECT_EQ(notedTimes(db()), held) << "a booking written after the import";
}
