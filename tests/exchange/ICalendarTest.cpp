/*
 * Checks the ICS export, from the text rules of CGenerateICS to whole files. The fixture books
 * activities, exportICS refills the main list and exports it, and the tests compare the text read
 * back from target. Setup puts its own opener in place of the desktop's, so a finished export only
 * leaves its address in opened. Bookings therefore have to be written before exportICS runs, and
 * target has to name the wanted file by then. The last test hands the file to a Python script, so
 * that folding and escaping are judged by another reader as well.
 */
#include "booking/frmEditData.h"
#include "booking/mdlMain_bookingwindows.h"
#include "booking/mdlMain_editdata.h"
#include "db/CProjectSets.h"
#include "exchange/CGenerateICS.h"
#include "exchange/ExportFixture.h"
#include "exchange/mdlMain_exchange.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/Desktop.h"
#include "fw/ListBox.h"
#include "mainwindow/frmMainMenu.h"
#include "projects/mdlMain_projects.h"
#include "support/BerlinTime.h"
#include "view/mdlMain_view.h"

#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QUrl>
#include <gtest/gtest.h>

using namespace mdlMain;

namespace {

struct FoldCase {
    QString line;
    QByteArray folded;
};

// The limit of 75 octets leaves out the CR LF, and a continuation line spends one octet on its
// leading blank, so it carries 74 of the text: 150 letters become 75, 74 and 1. With 74 letters
// before "äb" the "ä" would fill octets 75 and 76, so it moves to the next line whole.
TEST(ICalendarLines, FoldAt75OctetsNeverInsideACharacter) {
    const QString a74(74, 'a');
    for (const FoldCase& c :
         {FoldCase{"kurz", "kurz\r\n"}, FoldCase{QString(75, 'a'), QByteArray(75, 'a') + "\r\n"},
          FoldCase{QString(76, 'a'), QByteArray(75, 'a') + "\r\n a\r\n"},
          // "ä" takes two octets: the first line stops before it rather than split it.
          FoldCase{a74 + QString::fromUtf8("äb"),
                   QByteArray(74, 'a') + "\r\n " + QString::fromUtf8("äb").toUtf8() + "\r\n"},
          FoldCase{QString(75 + 74 + 1, 'a'),
                   QByteArray(75, 'a') + "\r\n " + QByteArray(74, 'a') + "\r\n a\r\n"}}) {
        EXPECT_EQ(CGenerateICS::folded(c.line), c.folded) << c.line.toStdString();
    }
}

TEST(ICalendarLines, EscapeTheTextSeparatorsAndBreaks) {
    // CR, CR LF and LF each become a single \n. The CR LF has to be taken as a pair, or the break
    // between "e" and "f" would come out twice.
    EXPECT_EQ(CGenerateICS::escaped("a\\b;c,d\re\r\nf\ng"), "a\\\\b\\;c\\,d\\ne\\nf\\ng");
}

class ICalendar : public ExportFixture {
protected:
    void SetUp() override {
        ExportFixture::SetUp();
        target = out.filePath("kalender.ics");
        // Returning true tells the export that the file was opened. The function holds this, so it
        // must not outlive the fixture; TearDown takes it off again.
        fw::Desktop::setOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override {
        fw::Desktop::setOpener({});
        ExportFixture::TearDown();
    }
    QString exportICS() {
        // The list is filled afresh before each export, so that changes made since the last one,
        // such as the direct UPDATE in the UID test, have reached it.
        frmMainMenu::instance().FillLog(true, "", "", "");
        ExportActualView("ICS", false, false);
        return QString::fromUtf8(read(target));
    }
    // What the export asked the desktop to open, in order. GoogleTest makes a new fixture object
    // for each test, so it starts empty.
    QList<QUrl> opened;
};

// On a desktop in Berlin time, which the file names.
TEST_F(ICalendar, WritesTheActivitiesAsEvents) {
    const BerlinTime berlin;
    book("Besprechung", "30.05.2003", "08:30:00 Uhr", "10:00:00 Uhr", "01:30:00", 0, true);
    // Start and end are equal here: the event is written, but without a DTEND. The three bookings
    // that follow are left out of the file altogether, one for its impossible date, one for its
    // missing end and one because it is no activity.
    book("Kurz", "31.05.2003", "08:30 Uhr", "08:30 Uhr", "00:00:00", 0, true);
    book("Kaputt", "99.99.2003", "08:30:00 Uhr", "10:00:00 Uhr", "01:30:00", 0, true);
    book("Offen", "01.06.2003", "08:30:00 Uhr", "", "00:00:00", 0, true);
    book("Word", "30.05.2003", "07:00:00 Uhr", "08:00:00 Uhr", "01:00:00", 0, false);
    const QString file = exportICS();
    const QString uid = CGenerateICS::uidOf(qint64(project), QDate(2003, 5, 30), 0);
    // The expected stamp is read from fw::Clock after the export, so the comparison needs both
    // readings to name the same second.
    const QString stamp =
        "DTSTAMP:" + fw::Clock::now().toUTC().toString("yyyyMMdd'T'HHmmss'Z'") + "\r\n";
    // The whole file is compared, so a property added, dropped or moved shows up here, as does a
    // change in the order of the events.
    EXPECT_EQ(file, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Korvane//KV-HT 2.0//EN\r\n"
                    "CALSCALE:GREGORIAN\r\nMETHOD:PUBLISH\r\nX-WR-CALNAME:Export\r\n"
                    "X-WR-TIMEZONE:Europe/Berlin\r\n"
                    "BEGIN:VEVENT\r\n" +
                        stamp +
                        "DTSTART:20030530T083000\r\n"
                        "DTEND:20030530T100000\r\nSUMMARY:Besprechung\r\nUID:" +
                        uid +
                        "\r\nSEQUENCE:5\r\nDESCRIPTION:Projekt(gruppe): Export\\nZeit: "
                        "01:30:00\r\nEND:VEVENT\r\n"
                        "BEGIN:VEVENT\r\n" +
                        stamp +
                        "DTSTART:20030531T083000\r\n"
                        "SUMMARY:Kurz\r\nUID:" +
                        CGenerateICS::uidOf(qint64(project), QDate(2003, 5, 31), 0) +
                        "\r\nSEQUENCE:5\r\nDESCRIPTION:Projekt(gruppe): Export\\nZeit: "
                        "00:00:00\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    EXPECT_TRUE(answers->allText().contains("Die ICS-Datei wurde erfolgreich generiert."));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(target));
}

// The night the clock is set back an activity may end at a time of day before its start: its
// event names both moments in UTC, in their order, with the time that passed.
TEST_F(ICalendar, AnActivityAcrossTheClockSetBackEndsAfterItStarts) {
    const BerlinTime berlin;
    // In Berlin the hour from 02:00 to 03:00 happens twice that night. The start lies in summer
    // time, two hours ahead of UTC, and gives 00:59:13; the end lies in standard time, one hour
    // ahead, and gives 01:01:45. That is the 00:02:32 booked, although the end reads earlier than
    // the start.
    book("Nachtschicht", "31.10.2027", "02:59:13 Uhr", "02:01:45 Uhr", "00:02:32", 2.53, true);
    const QString file = exportICS();
    EXPECT_TRUE(file.contains("DTSTART:20271031T005913Z\r\nDTEND:20271031T010145Z\r\n"))
        << file.toStdString();
    EXPECT_TRUE(file.contains("\\nZeit: 00:02:32\r\n")) << file.toStdString();
}

// A calendar that takes the export twice holds each activity once: a booking keeps its UID
// when a recalculation stamps it anew and moves its times; two bookings never share one.
TEST_F(ICalendar, TheSameBookingHasTheSameUidInEveryExport) {
    book("Besprechung", "30.05.2003", "08:30:00 Uhr", "10:00:00 Uhr", "01:30:00", 0, true);
    // The second booking repeats the first in every field, so a UID made from the visible contents
    // alone would be the same for both.
    book("Besprechung", "30.05.2003", "08:30:00 Uhr", "10:00:00 Uhr", "01:30:00", 0, true);
    book("Anruf", "31.05.2003", "08:30:00 Uhr", "09:00:00 Uhr", "00:30:00", 0, true);
    const auto uids = [this] {
        QStringList found;
        for (const QString& line : exportICS().split("\r\n"))
            if (line.startsWith("UID:"))
                found << line;
        return found;
    };
    const QStringList first = uids();
    ASSERT_EQ(first.size(), 3);
    EXPECT_EQ(QSet<QString>(first.begin(), first.end()).size(), 3);
    // All three bookings get the same start and a new processing stamp. Neither may enter the UID,
    // and the comparison after it also asks for the same order in the file.
    db().execute("UPDATE T_SysActionLog SET sProcessingDate = 'Montag, 2. Juni 2025', "
                 "sProcessingTime = '09:15:00 Uhr', sStartTime = '08:00:00 Uhr'");
    db().commit();
    EXPECT_EQ(uids(), first);
}

// The user moves an activity's start past the next activity of its project and day in the
// booking editor: in the next export the two change places, and each keeps its UID.
TEST_F(ICalendar, AnActivityMovedPastTheNextOfItsDayKeepsItsUid) {
    book("Erste", "30.05.2003", "08:00:00 Uhr", "09:00:00 Uhr", "01:00:00", 0, true);
    book("Zweite", "30.05.2003", "10:00:00 Uhr", "11:00:00 Uhr", "01:00:00", 0, true);
    // Each call runs a whole export and joins an event's summary and UID into one string. It
    // relies on SUMMARY coming before UID within an event, since the UID is added to the last
    // string found.
    const auto uidsBySummary = [this] {
        QStringList found; // "SUMMARY:… UID:…", in the file's order
        for (const QString& line : exportICS().split("\r\n")) {
            if (line.startsWith("SUMMARY:"))
                found << line;
            else if (line.startsWith("UID:"))
                found.last() += ' ' + line;
        }
        return found;
    };
    const QStringList before = uidsBySummary();
    ASSERT_EQ(before.size(), 2);
    ASSERT_TRUE(before[0].startsWith("SUMMARY:Erste UID:"));

    fw::ListBox& list = *frmMainMenu::instance().lstPrograms;
    // The row is found by its text in the first column, so the test does not depend on how the
    // list sorts the two bookings.
    list.setListIndex(list.Cell(0, 0) == "Erste" ? 0 : 1);
    ASSERT_TRUE(OpenEditData(list, true));
    frmEditData& editor = frmEditData::instance();
    editor.txtStartTime->setText("12:00:00 Uhr");
    editor.txtEndTime->setText("13:00:00 Uhr");
    // QLineEdit::setText does not emit textEdited, which Qt keeps for typing by the user, so the
    // signal is sent by hand for both fields. The calls that stand for leaving the fields follow
    // before the click on cmdAdd.
    for (QLineEdit* field : {editor.txtStartTime, editor.txtEndTime})
        emit field->textEdited(field->text());
    editor.txtStartTime_LostFocus();
    editor.txtEndTime_LostFocus();
    editor.cmdAdd->click();
    CloseEditData();

    // "Erste" now starts at 12:00 and "Zweite" still at 10:00, so the pairs swap places. As each
    // string holds summary and UID together, a UID that stayed with the position would fail the
    // comparison.
    EXPECT_EQ(uidsBySummary(), (QStringList{before[1], before[0]}));
}

TEST_F(ICalendar, TakesTheFilterButNotTheKindSwitches) {
    book("Alpha Termin", "02.03.2025", "08:00:00 Uhr", "09:00:00 Uhr", "01:00:00", 0, true);
    book("Alpha früher", "01.03.2025", "08:00:00 Uhr", "09:00:00 Uhr", "01:00:00", 0, true);
    book("Beta Termin", "01.03.2025", "10:00:00 Uhr", "11:00:00 Uhr", "01:00:00", 0, true);
    book("Alpha Material", "01.03.2025", "12:00:00 Uhr", "-", "00:00:00", 10, false);
    // With FilterViewCosts set, the file still holds the activities and still leaves out the cost
    // "Alpha Material"; the text filter is what removes "Beta Termin".
    setOption("FilterViewCosts", -1);
    sgFilterValue = "Alpha";
    const QString file = exportICS();
    // The later day was booked first, so this order comes from the dates and not from the order of
    // booking.
    EXPECT_LT(file.indexOf("SUMMARY:Alpha früher"), file.indexOf("SUMMARY:Alpha Termin"));
    EXPECT_FALSE(file.contains("Beta"));
    EXPECT_FALSE(file.contains("Material"));
}

TEST_F(ICalendar, ASetNamesItselfAndKeepsItsMembersOrder) {
    const double b = addProject("B");
    const double a = addProject("A");
    // The dates run against the order of the set: "von A" is the earlier booking, but B is the
    // set's first member, so its event comes first. The comma in the set's name must be escaped
    // both in the calendar's name and in each description.
    book("von B", "02.03.2025", "08:00:00 Uhr", "09:00:00 Uhr", "01:00:00", 0, true, b);
    book("von A", "01.03.2025", "08:00:00 Uhr", "09:00:00 Uhr", "01:00:00", 0, true, a);
    CProjectSets sets;
    sets.AddNewProjectSet("Gruppe, alle", "B");
    sets.AddNewProjectInSet("A", "Gruppe, alle");
    SetActiveProject(QString(), "Gruppe, alle");
    const QString file = exportICS();
    EXPECT_LT(file.indexOf("SUMMARY:von B"), file.indexOf("SUMMARY:von A"));
    EXPECT_TRUE(file.contains("X-WR-CALNAME:Gruppe\\, alle\r\n"));
    EXPECT_EQ(file.count("DESCRIPTION:Projekt(gruppe): Gruppe\\, alle\\n"), 2);
}

TEST_F(ICalendar, WithoutActivitiesNoFileAndNoQuestion) {
    // There is a booking, but it is no activity, so for a calendar the project counts as having
    // nothing to export.
    book("Word", "30.05.2003", "07:00:00 Uhr", "08:00:00 Uhr", "01:00:00", 0, false);
    exportICS();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_TRUE(answers->allText().contains(
        "Bei diesem Projekt sind keine Daten für einen Export vorhanden!"));
    EXPECT_FALSE(answers->allText().contains("erfolgreich"));
}

TEST_F(ICalendar, AnEmptyListOrACancelledDialogWritesNothing) {
    ExportActualView("ICS", false, false);
    EXPECT_TRUE(answers->allText().contains(
        "Bei diesem Projekt sind keine Daten für einen Export vorhanden!"));
    book("Termin", "30.05.2003", "07:00:00 Uhr", "08:00:00 Uhr", "01:00:00", 0, true);
    // An empty target stands for a cancelled file dialog. newAnswers drops the message counted so
    // far, which leaves the dialog as the one entry.
    target.clear();
    newAnswers();
    exportICS();
    EXPECT_EQ(answers->count(), 1); // the file dialog alone
    EXPECT_TRUE(opened.isEmpty());
}

// A calendar library reads the file back: texts equal, lines of at most 75 octets ended by
// CR LF.
TEST_F(ICalendar, ACalendarLibraryReadsTheTextsBack) {
    // The text holds the separators, a backslash and a CR, and its 200 "ä" take 400 octets, so
    // several folds have to fall between two-octet characters.
    const QString summary = QString::fromUtf8("Prüfung; Größe, Maß \\ Ende\rzweite Zeile ") +
                            QString(200, QChar(0x00e4));
    book(summary, "30.05.2003", "08:30:00 Uhr", "10:00:00 Uhr", "01:30:00", 0, true);
    exportICS();
    bool ok = false;
    const QString said = run(python(), {KVHT_TESTS_DIR "/exchange/check_ics.py", target}, ok);
    ASSERT_TRUE(ok) << said.toStdString();
    QString expected = summary;
    // The export writes a CR as the escape \n, and a reader turns that into LF, so the expected
    // text changes in the same way.
    expected.replace('\r', '\n');
    EXPECT_EQ(said, "SUMMARY " + expected +
                        "\nDESCRIPTION Projekt(gruppe): Export\nZeit: "
                        "01:30:00\n");
}

} // namespace
