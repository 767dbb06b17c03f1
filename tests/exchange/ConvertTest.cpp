#include "exchange/CConvert.h"
#include "exchange/CGenerateICS.h"
#include "exchange/ImportFixture.h"
#include "exchange/mdlMain_exchange.h"
#include "fw/Encoding.h"
#include "support/BerlinTime.h"
#include "support/ReadOnlyFolder.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

const QByteArray kBom = "\xEF\xBB\xBF";
const QByteArray kActivities =
    QString("Tätigkeiten;Datum;Start;Ende;Zeit;Betrag;Buchungstyp (P/T/K/E)\r").toUtf8();

// Each output is read back by the import into the project "Ziel".
class Convert : public ImportFixture {
protected:
    // Converts, expects success and imports the output without a message; the bookings.
    QStringList imported(const CConvert::Outcome& outcome, const QString& output) {
        EXPECT_TRUE(outcome.ok()) << outcome.message().toStdString();
        EXPECT_EQ(import(output, false), "");
        return bookings("Ziel");
    }

    BerlinTime berlin;
};

QByteArray werkstatt(const QByteArray& end, const QByteArray& afterTime) {
    return "Von: Werkstatt" + end + "Datum: Dienstag 30. Mai 2003 14:35" + afterTime + end +
           "Mitteilung:" + end + "Bin gleich da" + end + "==========" + end;
}

// The message and its date line read alike with every line end and with or without a character
// after the time.
TEST_F(Convert, MessagesWithEveryLineEndAndTimeAtTheEnd) {
    for (const QByteArray& end : {QByteArray("\r"), QByteArray("\n"), QByteArray("\r\n")})
        for (const QByteArray& afterTime : {QByteArray(" "), QByteArray("")}) {
            SCOPED_TRACE(end.toHex().toStdString() + "/" + afterTime.toStdString());
            const QString source = file("export.txt", werkstatt(end, afterTime));
            const QString output = source + "Messages.csv";
            EXPECT_EQ(imported(CConvert().ConvertMemoVaultPlus(source), output),
                      QStringList{"Werkstatt: Bin gleich da|30.05.2003|14:35:00 Uhr|14:35:01 "
                                  "Uhr|00:00:01|0|T"});
            EXPECT_EQ(read(output), kBom + kActivities +
                                        "\"Werkstatt: Bin gleich da\";Dienstag, 30. Mai 2003;"
                                        "14:35:00 Uhr;14:35:01 Uhr;00:00:01;0,00;T\r");
        }
}

// Text lines join with a blank; "An:" names the receiver; an empty line adds nothing; a second
// line of "=" and a message without date write nothing; a "Datum:" line of another form leaves
// its message out rather than write a date the import refuses.
TEST_F(Convert, MessagesOfSeveralLines) {
    const QString source = file("export.txt", "An: Max \"M\" Muster\n"
                                              "Datum: Mittwoch 31. Mai 2003 09:05\n"
                                              "Mitteilung: ignoriert\n"
                                              "Hallo Max,\n"
                                              "\n"
                                              "  bis später; Grüße  \n"
                                              "-----\n"
                                              "=====\n"
                                              "=====\n"
                                              "Von: Ohne Datum\n"
                                              "Text\n"
                                              "=====\n"
                                              "Von: Kaputt\n"
                                              "Datum: gestern\n"
                                              "=====\n");
    EXPECT_EQ(imported(CConvert().ConvertMemoVaultPlus(source), source + "Messages.csv"),
              QStringList{"Max \"M\" Muster: Hallo Max, bis später; Grüße|31.05.2003|09:05:00 "
                          "Uhr|09:05:01 Uhr|00:00:01|0|T"});
}

// The example entry with and without its mark and time; empty lines are left out.
TEST_F(Convert, OrnabEntriesBecomeActivities) {
    const QString source = file("ornab.txt", "Zahnarzt;01.03.2009;15.03.2009;09:30:00;3;-1\r\n"
                                             "\r\n"
                                             "Zahnarzt;01.03.2009;16.03.2009;09:30:00;3;0\r\n"
                                             "   \r\n"
                                             "Zahnarzt;01.03.2009;17.03.2009;;3;0\r\n");
    const QString output = source + "Ornab.csv";
    EXPECT_EQ(imported(CConvert().ConvertOrnab(source), output),
              (QStringList{"Zahnarzt Start: 01.03.2009 Days: 3 (D)|15.03.2009|09:30:00 "
                           "Uhr|09:30:01 Uhr|00:00:01|0|T",
                           "Zahnarzt Start: 01.03.2009 Days: 3|16.03.2009|09:30:00 Uhr|09:30:01 "
                           "Uhr|00:00:01|0|T",
                           "Zahnarzt Start: 01.03.2009 Days: 3|17.03.2009|00:00:00 Uhr|00:00:01 "
                           "Uhr|00:00:01|0|T"}));
    EXPECT_TRUE(read(output).startsWith(kBom + kActivities +
                                        "\"Zahnarzt Start: 01.03.2009 Days: 3 (D)\";15.03.2009;"
                                        "09:30:00;09:30:01;00:00:01;0,00;T\r"));
}

QByteArray calendar(const QStringList& lines) {
    return ("BEGIN:VCALENDAR\r\n" + lines.join("\r\n") + "\r\nEND:VCALENDAR\r\n").toUtf8();
}

// Fields come back out of the titles; a time in UTC is local time; an incomplete event leaves
// nothing to the next; a title without start date or days gets today and 7; escapes lose their
// backslash; an event the file cuts off is dropped.
TEST_F(Convert, CalendarEventsBecomeOrnabEntries) {
    const QString source =
        file("t.ics",
             calendar({"BEGIN:VEVENT", "DTSTART:20090315T093000", "DTEND:20090315T093001",
                       "SUMMARY:Zahnarzt Start: 01.03.2009 Days: 3 (D)", "UID:1", "END:VEVENT",
                       "BEGIN:VEVENT", "SUMMARY:Ohne Start", "END:VEVENT", "BEGIN:VEVENT",
                       "DTSTART:20090316T080000Z", "DTEND:20090316T090000Z",
                       "SUMMARY:Kunde\\, Termin\\; wichtig", "UID:2", "END:VEVENT", "BEGIN:VEVENT",
                       "DTSTART:20090317T080000", "SUMMARY:Offen Start: 01.03.2009 Days: 12"}));
    ASSERT_TRUE(CConvert().ConvertICalToOrnab(source).ok());
    EXPECT_EQ(read(source + "Ornab.csv"),
              "Zahnarzt;01.03.2009;15.03.2009;09:30:00;3;-1\r"
              "Kunde, Termin; wichtig;02.06.2025;16.03.2009;09:00:00;7;0\r");
}

// An Ornab entry goes into a project, out through the calendar export and back into the same
// Ornab line.
TEST_F(Convert, OrnabEntriesComeBackThroughTheCalendar) {
    const QByteArray entries = "Zahnarzt;01.03.2009;15.03.2009;09:30:00;3;-1\r"
                               "Friseur;02.03.2009;16.03.2009;14:00:00;5;0\r";
    const QString source = file("ornab.txt", entries);
    imported(CConvert().ConvertOrnab(source), source + "Ornab.csv");
    CGenerateICS writer;
    writer.sProject = "Ziel";
    writer.oFolder = out.filePath("ziel.ics");
    mdlMain::ExportICSAddTo(writer, "Ziel");
    ASSERT_TRUE(writer.GenerateICSFile());
    ASSERT_TRUE(CConvert().ConvertICalToOrnab(writer.oFolder).ok());
    EXPECT_EQ(read(writer.oFolder + "Ornab.csv"), entries);
}

// Title and empty lines are no bookings; a ";" and quotes stay in the text; thousands marks go;
// a debit wins over a credit. Bank X writes MacRoman. An earlier output is replaced.
TEST_F(Convert, BankXTableBecomesCostsAndRevenues) {
    const QByteArray table = fw::encode("Datum\tSoll\tHaben\tKategorie\tKommentar\r"
                                        "\r"
                                        "01.03.2025\t1.234,56\t\tBüro\tMiete; März\r"
                                        "02.03.2025\t\t500,00\tEinnahmen\tRechnung \"7\"\r"
                                        "03.03.2025\t20,00\t30,00\tReise\tTaxi\r",
                                        fw::Encoding::MacRoman);
    struct Case {
        bool fromComment;
        QStringList bookings;
    };
    for (const Case& c : {Case{true,
                               {"Miete; März|01.03.2025|08:00:00 Uhr|-|00:00:00|1234.56|-",
                                "Rechnung \"7\"|02.03.2025|08:00:00 Uhr|-|00:00:00|-500|-",
                                "Taxi|03.03.2025|08:00:00 Uhr|-|00:00:00|20|-"}},
                          Case{false,
                               {"Büro|01.03.2025|08:00:00 Uhr|-|00:00:00|1234.56|-",
                                "Einnahmen|02.03.2025|08:00:00 Uhr|-|00:00:00|-500|-",
                                "Reise|03.03.2025|08:00:00 Uhr|-|00:00:00|20|-"}}}) {
        SCOPED_TRACE(c.fromComment);
        const QString source = file("bank.txt", table);
        const QString output = file("bank.txtBankX.csv", "alt");
        EXPECT_EQ(imported(CConvert().ConvertBankX(source, c.fromComment), output), c.bookings);
        if (c.fromComment) {
            EXPECT_EQ(read(output),
                      kBom + QString("Kosten/Erträge;Datum;Start;Ende;Zeit;Betrag;Buchungstyp "
                                     "(P/T/K/E)\r"
                                     "\"Miete; März\";01.03.2025;00:00:00;00:00:00;00:00:00;"
                                     "1234,56;K\r"
                                     "\"Rechnung \"\"7\"\"\";02.03.2025;00:00:00;00:00:00;"
                                     "00:00:00;500,00;E\r"
                                     "\"Taxi\";03.03.2025;00:00:00;00:00:00;00:00:00;20,00;K\r")
                                 .toUtf8());
        }
    }
}

// A line whose date the import cannot read stays in the output, so that the import refuses the
// file naming it rather than a booking going missing.
TEST_F(Convert, BankXKeepsEveryBookingLine) {
    const QString source = file("bank.txt", fw::encode("01.03.2025\t10,00\t\tBüro\tA\r"
                                                       "30.05.03\t20,00\t\tBüro\tB\r"
                                                       "02.03.2025\t\t5,00\tBüro\tC\r",
                                                       fw::Encoding::MacRoman));
    EXPECT_TRUE(CConvert().ConvertBankX(source, true).ok());
    const QString shown = import(source + "BankX.csv", false);
    EXPECT_TRUE(shown.contains("Datum: 30.05.03\rZeile: 3")) << shown.toStdString();
    EXPECT_TRUE(bookings("Ziel").isEmpty());
}

struct Converter {
    const char* name;
    const char* output;
    std::function<CConvert::Outcome(const QString&)> convert;
};

const QList<Converter>& converters() {
    static const QList<Converter> all{
        {"MemoVaultPlus", "Messages.csv",
         [](const QString& s) { return CConvert().ConvertMemoVaultPlus(s); }},
        {"Ornab", "Ornab.csv", [](const QString& s) { return CConvert().ConvertOrnab(s); }},
        {"ICalToOrnab", "Ornab.csv",
         [](const QString& s) { return CConvert().ConvertICalToOrnab(s); }},
        {"ICalToKVHT", "KV-HT.csv",
         [](const QString& s) { return CConvert().ConvertICalToKVHT(s, s + "KV-HT.csv"); }},
        {"BankX", "BankX.csv", [](const QString& s) { return CConvert().ConvertBankX(s, true); }},
    };
    return all;
}

// A source that cannot be read and a folder that takes no file are reported, naming the file;
// no output is left behind.
TEST_F(Convert, FailuresAreReportedAndLeaveNoOutput) {
    QDir(out.path()).mkdir("nur lesen");
    const QString locked = out.filePath("nur lesen/quelle.txt");
    QFile(locked).open(QIODevice::WriteOnly);
    const ReadOnlyFolder readOnly(out.filePath("nur lesen"));
    ASSERT_TRUE(readOnly.active());
    for (const Converter& c : converters()) {
        SCOPED_TRACE(c.name);
        const QString missing = out.filePath("fehlt.txt");
        const CConvert::Outcome unread = c.convert(missing);
        EXPECT_EQ(unread.failure, CConvert::Outcome::Failure::SourceUnreadable);
        EXPECT_EQ(unread.message(), "Die Datei konnte nicht gelesen werden! Es wurde nichts "
                                    "konvertiert. Bitte prüfen Sie die Datei:\r" +
                                        missing);
        EXPECT_FALSE(QFile::exists(missing + c.output));

        const CConvert::Outcome unwritten = c.convert(locked);
        EXPECT_EQ(unwritten.failure, CConvert::Outcome::Failure::OutputUnwritable);
        EXPECT_TRUE(unwritten.message().endsWith(":\r" + locked + c.output +
                                                 "\rDer Ordner ist schreibgeschützt"));
        EXPECT_EQ(QDir(out.filePath("nur lesen")).entryList(QDir::Files),
                  QStringList{"quelle.txt"});
    }
}

// A calendar event whose start cannot be read stops the conversion of its calendar: the message
// names the event and the calendar's line where it begins, and no output is written.
TEST_F(Convert, ACalendarEventThatCannotBeReadStopsItsConversion) {
    const QString source =
        file("t.ics",
             calendar({"BEGIN:VEVENT", "DTSTART:20250301T080000", "SUMMARY:Gut", "END:VEVENT",
                       "BEGIN:VEVENT", "DTSTART:20250302T250000", "SUMMARY:Kaputt", "END:VEVENT"}));
    const CConvert::Outcome outcome = CConvert().ConvertICalToKVHT(source, source + "KV-HT.csv");
    EXPECT_EQ(outcome.message(), "Die Datei konnte nicht gelesen werden! Es wurde nichts "
                                 "konvertiert. Bitte prüfen Sie die Datei:\r" +
                                     source +
                                     "\rStartzeit: 20250302T250000\rTermin: Kaputt\rZeile: 6");
    EXPECT_FALSE(QFile::exists(source + "KV-HT.csv"));
}

// A calendar makes the user wait while it is decoded and split into lines as much as while its
// events are read: the conversion is heard at least once a piece in each, also where a few events
// carry large attachments and lines are few. A stop at any point writes nothing.
TEST_F(Convert, ALargeCalendarIsHeardThroughoutItsConversion) {
    QByteArray attachment = "ATTACH;ENCODING=BASE64;VALUE=BINARY:";
    for (int i = 0; i < 20000; ++i)
        attachment +=
            "QUJDREVGR0hJSktMTU5PUFFSU1RVVldYWVphYmNkZWZnaGlqa2xtbm9wcXJzdHV2d3h5ejAx\r\n ";
    const auto calendar = [&](int events, bool attached) {
        QByteArray ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
        for (int i = 0; i < events; ++i)
            ics += "BEGIN:VEVENT\r\nDTSTART:20250301T080000\r\nDTEND:20250301T090000\r\n"
                   "SUMMARY:Termin " +
                   QByteArray::number(i) + "\r\n" + (attached ? attachment + "A\r\n" : "") +
                   "END:VEVENT\r\n";
        return ics + "END:VCALENDAR\r\n";
    };
    struct Case {
        const char* name;
        int events;
        bool attached;
    };
    for (const Case& c : {Case{"many events", 20000, false}, Case{"attachments", 3, true}}) {
        SCOPED_TRACE(c.name);
        const QByteArray bytes = calendar(c.events, c.attached);
        const QString source = file("Kalender.ics", bytes);
        const QString target = out.filePath("KV-HT.csv");
        QList<qsizetype> done;
        qsizetype whole = 0;
        const CConvert::Outcome outcome =
            CConvert().ConvertICalToKVHT(source, target, [&](qsizetype at, qsizetype total) {
                EXPECT_TRUE(done.isEmpty() || at >= done.last());
                EXPECT_TRUE(whole == 0 || total == whole);
                done << at;
                whole = total;
                return true;
            });
        ASSERT_TRUE(outcome.ok());
        EXPECT_GE(done.size(), 2 * bytes.size() / fw::kProgressPiece);
        EXPECT_EQ(read(target).count('\r'), c.events + 1);
        for (const qsizetype stopAt :
             {qsizetype(0), done.size() / 4, done.size() / 2, done.size() - 1}) {
            QFile::remove(target);
            qsizetype heard = 0;
            CConvert().ConvertICalToKVHT(source, target,
                                         [&](qsizetype, qsizetype) { return heard++ < stopAt; });
            EXPECT_EQ(heard, stopAt + 1);
            EXPECT_FALSE(QFile::exists(target)) << "stopped at " << stopAt;
        }
    }
}

} // namespace
