#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "exchange/ImportFixture.h"
#include "exchange/mdlMain_exchange.h"
#include "exchange/mdlMain_import.h"
#include "fw/Database.h"
#include "fw/Encoding.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace mdlMain;

namespace {

const QByteArray kTyped = "Tätigkeiten;Datum;Start;Ende;Zeit;Betrag;Buchungstyp (P/T/K/E)\r";

class Import : public ImportFixture {
protected:
    QString exportView(bool windows) {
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
            bytes =
                fw::encode(header, windows ? fw::Encoding::WindowsAnsi : fw::Encoding::MacRoman) +
                bytes.mid(bytes.indexOf('\r'));
            const QString path = file("view.csv", bytes);
            EXPECT_EQ(import(path, false), "");
            EXPECT_FALSE(bgImportError);
            EXPECT_EQ(bookings("Ziel"), exported);
            EXPECT_EQ(import(path, true), "");
            EXPECT_EQ(bookings("Ziel"), exported) << "a synchronising import adds nothing";
        }
    }
    expectKeptSumsAgree();
}

struct RowCase {
    const char* name;
    QByteArray file;
    const char* booking; // text|date|start|end|time|amount|action; empty: refused
    const char* message; // part of the message of a refusal
};

// What single rows become, and the messages that refuse them with the value and the row.
TEST_F(Import, RowsBecomeBookingsOrAreRefusedWithValueAndRow) {
    const QByteArray program = "Programm;Datum;Start;Ende;Zeit;Betrag\r";
    const QByteArray sheet = "Tätigkeit;Datum;Startzeit;Endzeit;Zeit;Betrag\r";
    for (const RowCase& c : {
             RowCase{"typed activity",
                     kTyped + "\"Besprechung\";30.05.2003;08:00;09:30;01:30:00;75,00;T",
                     "Besprechung|30.05.2003|08:00:00 Uhr|09:30:00 Uhr|01:30:00|75|T", ""},
             RowCase{"revenue", kTyped + "Zahlung;30.05.2003;11:00:00 Uhr;-;00:00:00;10,00;E\r",
                     "Zahlung|30.05.2003|11:00:00 Uhr|-|00:00:00|-10|-", ""},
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
             RowCase{"bad date", kTyped + "A;31.02.2003;08:00;09:00;01:00:00;0;T", "",
                     "Es wurde ein Datum im falschen Format erkannt! Bitte prüfen Sie die "
                     "Datei:\r%1\rDatum: 31.02.2003\rZeile: 1"},
             RowCase{"bad time", kTyped + "A;30.05.2003;25:00;09:00;01:00:00;0;T", "",
                     "Start- bzw. Endzeit im falschen Format erkannt!"},
             RowCase{"bad duration", kTyped + "A;30.05.2003;08:00;09:00;eine Stunde;0;T", "",
                     "Es wurde ein Zeit im falschen Format erkannt!"},
             RowCase{"bad amount", kTyped + "A;30.05.2003;08:00;09:00;01:00:00;12 €;T", "",
                     "Es wurde ein Betrag im falschen Format erkannt! Bitte prüfen Sie die "
                     "Datei:\r%1\rBetrag: 12 €\rZeile: 1"},
             RowCase{"masked amount", kTyped + "A;30.05.2003;08:00;09:00;01:00:00;x.xx;T", "",
                     "Betrag: x.xx"},
             RowCase{"type X", kTyped + "A;30.05.2003;08:00;09:00;01:00:00;0;X", "",
                     "Die Kopzeile liegt nicht im korrektem Format vor! Bitte prüfen Sie die "
                     "Datei:\r%1\r%1\rZeile: 1"},
             RowCase{"no type", kTyped + "A;30.05.2003;08:00;09:00;01:00:00;0", "", "Zeile: 1"},
             RowCase{"no semicolon", kTyped + "Nur ein Text", "",
                     "Diese Datei hat keine korrekte Struktur! Es fehlt ein Semikolon!\r%1\rZeile: "
                     "1"},
             RowCase{"counter header", "Tätigkeiten/Kosten;Datum;Startzeit;Endzeit;Zeit;Betrag\r",
                     "", "Die Kopzeile liegt nicht im korrektem Format vor!"},
             RowCase{"empty file", "", "", "Die Kopzeile liegt nicht im korrektem Format vor!"},
         }) {
        SCOPED_TRACE(c.name);
        const QString path = file("rows.csv", c.file);
        const QString shown = import(path, false);
        if (*c.booking) {
            EXPECT_EQ(shown, "");
            EXPECT_EQ(bookings("Ziel"), QStringList{QString::fromUtf8(c.booking)});
        } else {
            EXPECT_TRUE(shown.contains(QString::fromUtf8(c.message).arg(path)))
                << shown.toStdString();
            EXPECT_TRUE(bgImportError);
        }
    }
}

// What no user types is refused with its row: a text longer than 100,000 characters, an amount
// beyond 999,999,999.99 of either sign (10^14 € was taken once); the limits themselves pass.
TEST_F(Import, TextsAndAmountsBeyondTheLimitsAreRefused) {
    const auto row = [](const QByteArray& text, const QByteArray& amount) {
        return text + ";30.05.2003;08:00;09:00;01:00:00;" + amount + ";K\r";
    };
    const QByteArray longest(100000, 'x');
    struct Case {
        QByteArray file;
        const char* refusal; // empty: taken
    };
    for (const Case& c : {
             Case{row(longest, "999.999.999,99") + row("B", "-999999999,99"), ""},
             Case{row(longest + "x", "1"), "Text mit mehr als 100.000 Zeichen erkannt!"},
             Case{row("A", "100.000.000.000.000,00"), "Betrag über 999.999.999,99 erkannt!"},
             Case{row("A", "5") + row("B", "-1000000000"), "Betrag: -1000000000\rZeile: 2"},
         }) {
        SCOPED_TRACE(c.refusal);
        const QString shown = import(file("limits.csv", kTyped + c.file), false);
        if (!*c.refusal) {
            EXPECT_EQ(shown, "");
            EXPECT_EQ(bookings("Ziel").size(), 2);
            continue;
        }
        EXPECT_TRUE(shown.contains(QString::fromUtf8(c.refusal))) << shown.toStdString();
        EXPECT_TRUE(bgImportError);
    }
}

// A refused row or a booking the database refuses leave every booking and the kept sums as they
// were, also in a replacing import.
TEST_F(Import, ARefusedFileChangesNothing) {
    book("Alt", "01.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 5, true, ziel);
    const QStringList before = bookings("Ziel");
    const QByteArray rows = "A;30.05.2003;08:00;09:00;01:00:00;0;T\r"
                            "B;30.05.2003;09:00;10:00;01:00:00;0;T\r";
    const QString badRow = file("row.csv", kTyped + rows + "C;30.05.2003;10:00;11:00;01:00:00;0;X");
    EXPECT_TRUE(import(badRow, false).contains("Zeile: 3"));
    EXPECT_EQ(bookings("Ziel"), before);
    db().execute("CREATE TEMP TRIGGER refuse BEFORE INSERT ON T_SysActionLog WHEN NEW.sProgram = "
                 "'B' BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const QString refused = file("db.csv", kTyped + rows);
    const QString shown = import(refused, false);
    EXPECT_TRUE(shown.contains("es wurde nichts importiert")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(refused + "\rZeile: 2")) << shown.toStdString();
    EXPECT_TRUE(bgImportError);
    EXPECT_EQ(bookings("Ziel"), before);
    db().execute("DROP TRIGGER refuse");
    expectKeptSumsAgree();
}

// Umlauts survive whatever encoding the file has, also under a header without "ä".
TEST_F(Import, TheEncodingComesFromTheBytes) {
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

// Lines are read one row at a time: an empty line joins the row after it, empty lines at the
// end are no rows, and any line end is taken.
TEST_F(Import, EmptyLinesAndLineEnds) {
    const QByteArray a = "A;30.05.2003;08:00;09:00;01:00:00;0;T";
    const QByteArray b = "B;30.05.2003;09:00;10:00;01:00:00;0;T";
    EXPECT_EQ(
        import(file("lf.csv", kTyped.chopped(1) + "\r\n" + a + "\n" + b + "\r\n\r\n\n"), false),
        "");
    EXPECT_EQ(bookings("Ziel").size(), 2);
    EXPECT_EQ(import(file("gap.csv", kTyped + a + "\r\r" + b + "\r\r"), false), "");
    EXPECT_EQ(bookings("Ziel").value(0).left(2), "\rB") << "the empty line begins the next text";
}

// A file with the header alone changes no booking; the target's calculation starts afresh.
TEST_F(Import, AHeaderAloneKeepsTheBookingsAndResetsTheTargetsCalculation) {
    book("Alt", "01.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 5, true, ziel);
    SaveOption(ziel, "CalcProjectPrice", "Null", "Null", "12,50");
    SaveOption(ziel, "CalcWithTimes", "Null", "-1", "Null");
    SaveOption(project, "CalcProjectPrice", "Null", "Null", "12,50");
    EXPECT_EQ(import(file("header.csv", kTyped), false), "");
    EXPECT_FALSE(bgImportError);
    EXPECT_EQ(bookings("Ziel").size(), 1);
    EXPECT_EQ(LoadOptionDouble(ziel, "CalcProjectPrice"), 0);
    EXPECT_EQ(LoadOptionInteger(ziel, "CalcWithTimes"), 0);
    EXPECT_EQ(LoadOptionDouble(project, "CalcProjectPrice"), 12.5) << "the active project's stay";
}

TEST_F(Import, TemplateFilesReplaceOrAddTheTemplates) {
    CProjects().DeleteTemplates();
    CProjects().AddNewTemplate("Alt");
    const auto templates = [] {
        CProjects p;
        p.GetAvailableTemplates("");
        QStringList texts = p.sTemplates.mid(1);
        texts.sort();
        return texts;
    };
    const QString path = file("t.csv", "Template;\r\"Anruf; kurz\";x\rBrief;\r");
    EXPECT_EQ(import(path, true), "");
    EXPECT_EQ(templates(), (QStringList{"Alt", "Anruf; kurz", "Brief"}));
    EXPECT_EQ(import(path, false), "");
    EXPECT_EQ(templates(), (QStringList{"Anruf; kurz", "Brief"}));
}

} // namespace
