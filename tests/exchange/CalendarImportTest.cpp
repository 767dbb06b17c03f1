/*
 * Imports calendar files into the project "Ziel" and compares the bookings that result. The
 * helpers event and calendar build the file text, import returns the message shown, empty on
 * success, and bookings gives one string per booking with its text, day, start, end and time
 * passed among the fields. Successful imports are checked for time zones, day splitting and a
 * round trip through the program's own export. Refused ones must explain themselves, set
 * bgImportError and, where bookings existed before, leave them as they were.
 */
#include "exchange/CGenerateICS.h"
#include "exchange/ImportFixture.h"
#include "exchange/mdlMain_exchange.h"
#include "exchange/mdlMain_import.h"
#include "support/BerlinTime.h"

#include <QDir>
#include <QStringList>
#include <gtest/gtest.h>

using namespace mdlMain;

namespace {

class CalendarImport : public ImportFixture {
protected:
    // Held as a member so that the zone is Berlin for the whole test and the old one returns when
    // the fixture goes. The expected clock times depend on it.
    BerlinTime berlin;
};

QByteArray calendar(const QStringList& lines) {
    return ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + lines.join("\r\n") + "\r\nEND:VCALENDAR\r\n")
        .toUtf8();
}

QStringList event(const QStringList& properties) {
    return QStringList{"BEGIN:VEVENT"} + properties + QStringList{"END:VEVENT"};
}

// Zones, all-day events, folding, escapes and durations, each as a booking of the day it starts
// in local time, an all-day event on each of its days; an event without summary is booked as
// "Termin ohne Titel".
TEST_F(CalendarImport, EventsBecomeActivitiesInLocalTime) {
    const QStringList zone{
        "BEGIN:VTIMEZONE",    "TZID:America/New_York", "BEGIN:STANDARD", "DTSTART:19701101T020000",
        "TZOFFSETFROM:-0400", "TZOFFSETTO:-0500",      "END:STANDARD",   "END:VTIMEZONE"};
    // In March Berlin is at UTC+1 and New York at UTC-5: 08:00Z becomes 09:00, and 08:00 in New
    // York is 13:00Z, so 14:00. An all-day DTEND is exclusive, so the 2nd to the 4th covers two
    // days. The line beginning with a blank continues the one before, "Te" and "xt" making "Text".
    // The SUMMARY inside VALARM must not replace "Nacht", and an event without end or duration
    // lasts no time.
    const QByteArray ics = calendar(
        zone + event({"DTSTART:20250301T080000Z", "DTEND:20250301T093000Z", "SUMMARY:UTC"}) +
        event({"DTSTART;TZID=America/New_York:20250301T080000",
               "DTEND;TZID=\"America/New_York\":20250301T090000", "SUMMARY;LANGUAGE=de:Zone"}) +
        event({"DTSTART;VALUE=DATE:20250302", "DTEND;VALUE=DATE:20250304", "SUMMARY:Ganzer Tag"}) +
        event({"DTSTART:20250305T080000", "DURATION:PT1H30M",
               "SUMMARY:Planung\\, Phase 1\\; Kunde \\\\ Büro\\nzweite Zeile mit einem langen Te",
               " xt, der gefaltet wurde"}) +
        event({"DTSTART:20250306T220000", "DTEND:20250307T010000", "SUMMARY:Nacht", "BEGIN:VALARM",
               "ACTION:EMAIL", "SUMMARY:Erinnerung", "END:VALARM"}) +
        event({"DTSTART:20250307T100000", "SUMMARY:Augenblick"}) +
        event({"DTSTART:20250308T100000", "DTEND:20250308T110000"}));
    EXPECT_EQ(import(file("Termine.ics", ics), false), "");
    // The list is ordered by text and then day, not as in the file. "Nacht" ends its first day at
    // 23:59:59 but counts the full two hours to midnight, while an all-day event counts 23:59:59.
    EXPECT_EQ(bookings("Ziel"),
              (QStringList{
                  "Augenblick|07.03.2025|10:00:00 Uhr|10:00:00 Uhr|00:00:00|0|T",
                  "Ganzer Tag|02.03.2025|00:00:00 Uhr|23:59:59 Uhr|23:59:59|0|T",
                  "Ganzer Tag|03.03.2025|00:00:00 Uhr|23:59:59 Uhr|23:59:59|0|T",
                  "Nacht|06.03.2025|22:00:00 Uhr|23:59:59 Uhr|02:00:00|0|T",
                  "Nacht|07.03.2025|00:00:00 Uhr|01:00:00 Uhr|01:00:00|0|T",
                  "Planung, Phase 1; Kunde \\ Büro\rzweite Zeile mit einem langen Text, der "
                  "gefaltet wurde|05.03.2025|08:00:00 Uhr|09:30:00 Uhr|01:30:00|0|T",
                  "Termin ohne Titel|08.03.2025|10:00:00 Uhr|11:00:00 Uhr|01:00:00|0|T",
                  "UTC|01.03.2025|09:00:00 Uhr|10:30:00 Uhr|01:30:00|0|T",
                  "Zone|01.03.2025|14:00:00 Uhr|15:00:00 Uhr|01:00:00|0|T",
              }));
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{"Termine.ics"})
        << "the converted file is no file beside the calendar";
}

// The program's own calendar export comes back as the activities it was made from.
TEST_F(CalendarImport, TheExportedCalendarReadsBack) {
    bookEachKind();
    CGenerateICS writer;
    writer.sProject = "Export";
    writer.oFolder = out.filePath("export.ics");
    // The project and target path are set before the activities are added, and the file is written
    // last.
    ExportICSAddTo(writer, "Export");
    ASSERT_TRUE(writer.GenerateICSFile());
    EXPECT_EQ(import(writer.oFolder, false), "");
    // One booking is expected back. The line break in its text returns as \r, and quotes,
    // semicolon and umlauts survive the escaping.
    EXPECT_EQ(bookings("Ziel"),
              QStringList{"Planung für \"Kunde\"; Phase ä\rzweite Zeile|02.03.2025|10:00:00 "
                          "Uhr|12:00:00 Uhr|02:00:00|0|T"});
}

// An event is booked on each day it touches, together as long as it lasts: the clock's start
// and end of each day, and the time that passed, which differs from them across a clock change.
TEST_F(CalendarImport, EventsAreBookedOnEachDayWithTheTimeTheyLast) {
    const QByteArray ics = calendar(
        event({"DTSTART:20250306T220000", "DTEND:20250307T000000", "SUMMARY:Bis Mitternacht"}) +
        event({"DTSTART:20250306T200000", "DTEND:20250308T020000", "SUMMARY:Drei Tage"}) +
        event({"DTSTART:20270328T003000Z", "DURATION:PT1H", "SUMMARY:März"}) +
        event({"DTSTART;TZID=Europe/Berlin:20271030T230000",
               "DTEND;TZID=Europe/Berlin:20271031T040000", "SUMMARY:Oktober"}));
    EXPECT_EQ(import(file("Tage.ics", ics), false), "");
    // An end at exactly midnight books nothing on the next day. "Drei Tage" adds up to 4 + 24 + 2
    // = 30 hours. On 28.03.2027 the clock jumps from 02:00 to 03:00, so 01:30 to 03:30 is one
    // hour; on 31.10.2027 an hour is repeated, so 00:00 to 04:00 is five.
    EXPECT_EQ(bookings("Ziel"),
              (QStringList{"Bis Mitternacht|06.03.2025|22:00:00 Uhr|23:59:59 Uhr|02:00:00|0|T",
                           "Drei Tage|06.03.2025|20:00:00 Uhr|23:59:59 Uhr|04:00:00|0|T",
                           "Drei Tage|07.03.2025|00:00:00 Uhr|23:59:59 Uhr|24:00:00|0|T",
                           "Drei Tage|08.03.2025|00:00:00 Uhr|02:00:00 Uhr|02:00:00|0|T",
                           "März|28.03.2027|01:30:00 Uhr|03:30:00 Uhr|01:00:00|0|T",
                           "Oktober|30.10.2027|23:00:00 Uhr|23:59:59 Uhr|01:00:00|0|T",
                           "Oktober|31.10.2027|00:00:00 Uhr|04:00:00 Uhr|05:00:00|0|T"}));
}

// An event the import cannot take refuses the calendar with a message that names the event and
// the calendar's line where it begins, also where it is the second day of an event.
TEST_F(CalendarImport, ARefusalNamesTheEventAndItsLine) {
    book("Alt", "01.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 0, true, ziel);
    const QStringList before = bookings("Ziel");
    // A valid event in front of the faulty one. It covers two days, so counting bookings instead
    // of events would name the wrong event, and its own bookings must not remain after the
    // refusal.
    const QStringList first = event(
        {"DTSTART:20250301T080000", "DTEND:20250302T090000", "SUMMARY:Zwei Tage\\nzweite Zeile"});
    // The event field may hold several events; the last one is the one refused.
    struct Case {
        const char* name;
        QStringList event;
        QString refusal;
        QString named;
    };
    // 12 characters times 8334 make 100,008, just over the limit of 100,000; 8333 repetitions
    // would stay below it.
    const QString longText = QString("Langer Text ").repeated(8334);
    // In the second case 22:00Z is 23:00 in Berlin and 23:30Z is already 00:30 on the first day of
    // the year 10000. The start is still a valid date, but the booking for the second day is not.
    // The event before it ends at 23:00 local time and passes.
    for (const Case& c :
         {Case{"text", event({"DTSTART:20250303T080000", "SUMMARY:" + longText}),
               "Es wurde ein Text mit mehr als 100.000 Zeichen erkannt!",
               "Termin: Langer Text Langer Text Langer Text Langer Text Langer Text…"},
          Case{"second day",
               event({"DTSTART:99991231T220000", "DTEND:99991231T230000", "SUMMARY:Ende"}) +
                   event({"DTSTART:99991231T220000Z", "DTEND:99991231T233000Z",
                          "SUMMARY:Jahreswechsel"}),
               "Es wurde ein Datum im falschen Format erkannt!", "Termin: Jahreswechsel"}}) {
        SCOPED_TRACE(c.name);
        const QString path = file("Kaputt.ics", calendar(first + c.event));
        const QString shown = import(path, false);
        // lastIndexOf counts from 0, so 1 is added for that and 2 for the calendar's opening
        // lines. With the five lines of first, the cases give 0 + 5 + 3 = 8 and 5 + 5 + 3 = 13.
        const int line = c.event.lastIndexOf("BEGIN:VEVENT") + first.size() + 3;
        EXPECT_TRUE(shown.startsWith("Mit dieser Datei gibt es ein Problem beim Import! " +
                                     c.refusal + " Bitte prüfen Sie die Datei:\r" + path))
            << shown.toStdString();
        EXPECT_TRUE(shown.endsWith("\r" + c.named + "\rZeile: " + QString::number(line)))
            << shown.toStdString();
        EXPECT_TRUE(bgImportError);
        EXPECT_EQ(bookings("Ziel"), before);
    }
}

TEST_F(CalendarImport, AnUnreadableCalendarIsNamed) {
    // The path is never written to, so the import meets a file that does not exist.
    const QString missing = out.filePath("weg.ics");
    EXPECT_TRUE(import(missing, false)
                    .contains("Diese Kalenderdatei kann nicht gelesen werden! "
                              "Bitte prüfen Sie die Datei:\r" +
                              missing));
    EXPECT_TRUE(bgImportError);
}

// A file named ".ics" that holds no event, random bytes or a calendar of to-dos alone, is no
// calendar to import: it says so, and the bookings stay.
TEST_F(CalendarImport, ACalendarWithoutEventsIsRefused) {
    QByteArray noise(4096, '\0');
    // A generator with a fixed start value yields the same bytes in each run, so a failure can be
    // repeated. The unsigned arithmetic wraps by definition, and the top byte of each value is
    // used.
    quint32 x = 7;
    for (char& byte : noise)
        byte = char((x = x * 1103515245u + 12345u) >> 24);
    book("Alt", "01.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 0, true, ziel);
    const QStringList before = bookings("Ziel");
    // The to-do has a SUMMARY too, so a summary outside a VEVENT must not be booked.
    for (const QByteArray& bytes :
         {noise, calendar({"BEGIN:VTODO", "SUMMARY:Aufgabe", "END:VTODO"})}) {
        const QString path = file("leer.ics", bytes);
        EXPECT_EQ(import(path, false),
                  "Diese Kalenderdatei enthält keinen Termin, es wurde nichts importiert! Bitte "
                  "prüfen Sie die Datei:\r" +
                      path);
        EXPECT_TRUE(bgImportError);
        EXPECT_EQ(bookings("Ziel"), before);
    }
}

} // namespace
