#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "exchange/ImportFixture.h"
#include "exchange/ImportProgress.h"
#include "exchange/SkippedHourFiles.h"
#include "exchange/frmImport.h"
#include "exchange/frmImportState.h"
#include "exchange/mdlMain_exchange.h"
#include "exchange/mdlMain_import.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/Desktop.h"
#include "fw/Encoding.h"
#include "fw/ListBox.h"
#include "fw/QuitRequest.h"
#include "fw/RecordSet.h"
#include "fw/WriteProblems.h"
#include "log/ActionLog.h"
#include "mainwindow/frmMainMenu.h"
#include "projects/ProjectList.h"
#include "projects/frmProjSwitch.h"
#include "projects/mdlMain_navigator.h"
#include "projects/mdlMain_projects.h"
#include "support/BerlinTime.h"
#include "support/ContextMenuClick.h"
#include "support/FillAtABooking.h"
#include "support/FullFolder.h"
#include "support/LocalZone.h"
#include "support/ReadOnlyFolder.h"
#include "support/TableDump.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <tuple>

using namespace mdlMain;

namespace {

const QByteArray kTyped = "Tätigkeiten;Datum;Start;Ende;Zeit;Betrag;Buchungstyp (P/T/K/E)\r";
const QByteArray kRow = "\"Besprechung\";30.05.2003;08:00;09:30;01:30:00;75,00;T\r";

// A typed Windows file of the rows, each ended by CR LF.
QByteArray typedFile(const QStringList& rows) {
    return fw::encode(QString::fromUtf8(kTyped).chopped(1) + "\r\n" + rows.join("\r\n") + "\r\n",
                      fw::Encoding::WindowsAnsi);
}

class ImportWindow : public ImportFixture {
protected:
    void SetUp() override {
        ImportFixture::SetUp();
        QDir(out.path()).mkpath("import");
        folder = out.filePath("import") + "/";
        SaveOption(0, "ImportPath", folder, "Null", "Null");
        CProjects().SetDefaultProject("Export");
    }
    void TearDown() override {
        if (frmImport::exists())
            frmImport::instance().close();
        ImportFixture::TearDown();
    }
    void put(const QString& name, const QByteArray& bytes) { file("import/" + name, bytes); }
    frmImport& window() {
        frmImport& w = frmImport::instance();
        w.show();
        w.Event_Activate();
        return w;
    }
    QStringList rows() {
        QStringList names;
        for (int i = 0; i < frmImport::instance().lstImportFiles->ListCount(); ++i)
            names << frmImport::instance().lstImportFiles->Cell(i, 0);
        return names;
    }
    void select(const QString& name) {
        window().lstImportFiles->setListIndex(rows().indexOf(name));
    }
    QString press() {
        newAnswers();
        frmImport::instance().cmdImport->click();
        return messages();
    }
    // Imports the file's rows through the window, replacing the bookings of "Export".
    void importOnce(const SkippedHourFile& c) {
        put("Buchungen.csv", c.bytes());
        select("Buchungen.csv");
        frmImport& w = frmImport::instance();
        w.cmbProjects->setCurrentText("Export");
        w.optComplete->setChecked(true);
        EXPECT_EQ(press(), "Die Daten wurden erfolgreich importiert!");
        EXPECT_EQ(bookings("Export").size(), c.rows.size());
    }
    // Synchronises the file into "Export" twice; each time it adds and changes nothing.
    void expectSynchronisedTwiceUnchanged(const QString& file) {
        const QString counted = SkippedHourFile::tally(db(), project);
        const QStringList booked = bookings("Export");
        for (int time = 1; time <= 2; ++time) {
            EXPECT_EQ(synchronise(file, "Export"), "Die Daten wurden erfolgreich importiert!");
            EXPECT_EQ(SkippedHourFile::tally(db(), project), counted)
                << "synchronised " << time << " times";
            EXPECT_EQ(bookings("Export"), booked);
        }
    }
    QString synchronise(const QString& file, const QString& project) {
        select(file);
        frmImport& w = frmImport::instance();
        w.cmbProjects->setCurrentText(project);
        w.optSync->setChecked(true);
        return press();
    }
    // What a cancelled import may not change: the active and the default project, the projects
    // with the number of their bookings, the navigator's rows.
    QStringList state() {
        QStringList state{sgActiveProject, CProjects().GetDefaultProject()};
        CProjects projects;
        projects.GetAvailibleProjects();
        for (const QString& project : projects.sProjects.mid(1))
            state << project + ": " + QString::number(bookings(project).size());
        fw::ListBox& rows = *frmProjSwitch::instance().lstProjects;
        for (int row = 0; row < rows.ListCount(); ++row)
            state << "Navigator: " + rows.Cell(row, 0);
        return state;
    }

    QString folder;
};

// The folder's files with ".csv" or ".ics" in their names, by name; each row is the exact file.
TEST_F(ImportWindow, ListsTheImportFilesOfTheFolderByName) {
    for (const char* name :
         {"Kunde.csv", "Notizen.txt", "Termine.ics", "DATEN.CSV", "Stand.csv.alt", "Grüße.csv"})
        put(name, "");
    QDir(folder).mkpath("Ordner.csv");
    EXPECT_EQ(window().txtImportPath->toPlainText(), folder);
    EXPECT_EQ(rows(),
              (QStringList{"DATEN.CSV", "Grüße.csv", "Kunde.csv", "Stand.csv.alt", "Termine.ics"}));
    SaveOption(0, "ImportPath", "C:\\Daten\\", "Null", "Null");
    EXPECT_EQ(window().txtImportPath->toPlainText(), "");
    EXPECT_EQ(rows(), QStringList());
}

TEST(ImportWindowNames, ProjectNamesOfFiles) {
    EXPECT_EQ(frmImport::projectOfFolderFile("Kunde A.csv"), "Kunde A");
    EXPECT_EQ(frmImport::projectOfFolderFile("Termine.ICS"), "Termine");
    EXPECT_EQ(frmImport::projectOfFolderFile("Stand.csv.alt"), "Stand.alt");
    EXPECT_EQ(frmImport::projectOfSingleFile("Termine.ics"), "Termine.ics");
    EXPECT_EQ(frmImport::projectOfSingleFile("Kunde.CSV"), "Kunde");
}

// Each activation shows the default project again and the files without a selection; the
// check boxes keep their state and set the others.
TEST_F(ImportWindow, ActivationAndCheckBoxes) {
    put("Kunde.csv", "");
    frmImport& w = window();
    EXPECT_EQ(w.cmbProjects->currentText(), "Export");
    w.cmbProjects->setCurrentText("Ziel");
    w.lstImportFiles->setListIndex(0);
    w.Event_Activate();
    EXPECT_EQ(w.cmbProjects->currentText(), "Export");
    EXPECT_EQ(w.lstImportFiles->ListIndex(), -1);
    w.chkComplete->setChecked(true);
    EXPECT_TRUE(w.chkCreateProject->isChecked());
    EXPECT_FALSE(w.cmbProjects->isEnabled());
    EXPECT_FALSE(w.lstImportFiles->isEnabled());
    EXPECT_TRUE(w.optComplete->isChecked());
    w.chkComplete->setChecked(false);
    EXPECT_FALSE(w.chkCreateProject->isChecked());
    EXPECT_TRUE(w.cmbProjects->isEnabled());
    EXPECT_TRUE(w.optSync->isChecked());
}

TEST_F(ImportWindow, RefusesWithoutTargetOrFile) {
    put("Kunde.csv", kTyped + kRow);
    frmImport& w = window();
    w.cmbProjects->setCurrentIndex(-1);
    EXPECT_EQ(press(), "Bitte wählen Sie ein Projekt, in das die Daten importiert werden sollen. "
                       "Oder erstellen Sie das Projekt direkt beim Import!");
    w.cmbProjects->setCurrentText("Ziel");
    EXPECT_EQ(press(), "Sie haben keine Datei für den Import gewählt! Bitte wählen Sie eine Datei, "
                       "die Sie importieren möchten!");
    EXPECT_EQ(answers->shown().value(0).title, "KV-Horatallu");
    select("Kunde.csv");
    QFile::remove(folder + "Kunde.csv");
    EXPECT_EQ(press(), "Diese Datei befindet sich leider nicht mehr im Importverzeichnis! Prüfen "
                       "Sie bitte das Verzeichnis!");
    EXPECT_EQ(bookings("Export"), QStringList());
}

// One file into the project of the popup, replacing or synchronising; then into a project made
// for it, which cannot be made twice.
TEST_F(ImportWindow, ImportsTheSelectedFile) {
    put("Kunde.csv", kTyped + kRow);
    frmImport& w = window();
    w.cmbProjects->setCurrentText("Ziel");
    w.optComplete->setChecked(true);
    w.lstImportFiles->setListIndex(0);
    EXPECT_EQ(press(), "Die Daten wurden erfolgreich importiert!");
    EXPECT_EQ(bookings("Ziel").size(), 1);
    EXPECT_FALSE(frmImportState::exists());
    w.chkCreateProject->setChecked(true);
    w.lstImportFiles->setListIndex(0);
    EXPECT_EQ(press(), "Die Daten wurden erfolgreich importiert!");
    EXPECT_EQ(bookings("Kunde").size(), 1);
    EXPECT_EQ(sgActiveProject, "Kunde");
    w.chkCreateProject->setChecked(true);
    w.lstImportFiles->setListIndex(0);
    EXPECT_EQ(press(), "Dieses Projekt ist bereits vorhanden! Sie können es deshalb nicht mehr "
                       "erstellen!!!");
}

// Every file of the folder into the project of its name, made where missing; a failed file is
// named and does not stop the others.
TEST_F(ImportWindow, ImportsTheWholeFolder) {
    book("Alt", "01.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 5, true, ziel);
    put("Ziel.csv", kTyped + kRow);
    put("Neu.ics", "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20250301T080000\r\nDTEND:"
                   "20250301T090000\r\nSUMMARY:Termin\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    frmImport& w = window();
    w.chkComplete->setChecked(true);
    EXPECT_EQ(press(), "Alle Projektdaten wurden erfolgreich importiert\nDie Daten wurden "
                       "erfolgreich importiert!");
    EXPECT_EQ(bookings("Ziel"),
              QStringList{"Besprechung|30.05.2003|08:00:00 Uhr|09:30:00 Uhr|01:30:00|75|T"});
    EXPECT_EQ(bookings("Neu"),
              QStringList{"Termin|01.03.2025|08:00:00 Uhr|09:00:00 Uhr|01:00:00|0|T"});
    put("Kaputt.csv", kTyped + "A;30.02.2003;08:00;09:00;01:00:00;0;T\r");
    window();
    const QString shown = press();
    EXPECT_TRUE(shown.contains("Datum: 30.02.2003")) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith("Diese Dateien konnten nicht importiert werden:\rKaputt.csv"))
        << shown.toStdString();
    EXPECT_FALSE(CProjects().IsProjectAvailable("Kaputt")) << "a refused file makes no project";
}

// A refused file changes nothing, no project is made for it, and the message names the file's
// own line of the bad row.
TEST_F(ImportWindow, ARefusedFileMakesNoProject) {
    put("Kaputt.csv", kTyped + kRow + "A;30.02.2003;08:00;09:00;01:00:00;0;T\r");
    frmImport& w = window();
    w.chkCreateProject->setChecked(true);
    select("Kaputt.csv");
    const QString shown = press();
    EXPECT_TRUE(shown.contains("Datum: 30.02.2003\rZeile: 3")) << shown.toStdString();
    EXPECT_FALSE(CProjects().IsProjectAvailable("Kaputt"));
    EXPECT_EQ(sgActiveProject, "Export");
    EXPECT_FALSE(frmImportState::exists());
}

// A Windows file with empty lines, or lines of blanks or a tab, before its rows and at its end,
// imported into a project made for it: "Anruf" in quotes and the rows without, also those whose
// texts begin with blanks or a tab, are stored as the file writes them, byte for byte.
TEST_F(ImportWindow, EmptyLinesBeforeARowChangeNoText) {
    const QString rows[] = {"Erste;30.05.2003;08:00:00 Uhr;09:00:00 Uhr;01:00:00;10,00;T",
                            "\"Anruf\";30.05.2003;10:00:00 Uhr;11:00:00 Uhr;01:00:00;20,00;T",
                            "Dritte;30.05.2003;12:00:00 Uhr;13:00:00 Uhr;01:00:00;30,00;T",
                            "  Anruf;30.05.2003;14:00:00 Uhr;15:00:00 Uhr;01:00:00;40,00;T",
                            "\tZweiter;30.05.2003;16:00:00 Uhr;17:00:00 Uhr;01:00:00;50,00;T"};
    for (const auto& [project, end, gap, blank, atTheEnd] :
         {std::tuple{"Eine Leerzeile", "\r\n", 1, "", true},
          std::tuple{"Zwei Leerzeilen", "\n", 2, "", true},
          std::tuple{"Leerzeichen", "\r", 1, "   ", false},
          std::tuple{"Tabulator", "\r\n", 1, "\t", true}}) {
        SCOPED_TRACE(project);
        const QString empty = (QString(blank) + end).repeated(gap);
        put(QString(project) + ".csv",
            fw::encode(QString::fromUtf8(kTyped).chopped(1) + end + empty + rows[0] + end + empty +
                           rows[1] + end + empty + rows[2] + end + empty + rows[3] + end + empty +
                           rows[4] + end + (atTheEnd ? empty : ""),
                       fw::Encoding::WindowsAnsi));
        frmImport& w = window();
        w.chkCreateProject->setChecked(true);
        select(QString(project) + ".csv");
        EXPECT_EQ(press(), "Die Daten wurden erfolgreich importiert!");
        QStringList stored;
        for (fw::RecordSet rs = db().select(
                 "SELECT sProgram FROM T_SysActionLog WHERE dProjectKey = ? ORDER BY TKey",
                 {qint64(CProjects().GetProjectKey(project))});
             !rs.eof(); rs.moveNext())
            stored << rs.text("sProgram").toUtf8().toHex();
        EXPECT_EQ(stored, (QStringList{"4572737465", "416e727566", "447269747465", "2020416e727566",
                                       "095a776569746572"}));
    }
}

// A cost whose text begins with a line like a row, exported in both typed flavours into the
// import folder and imported into a project made for each file, comes back as the one booking it
// was, its quotes as typed.
TEST_F(ImportWindow, AnExportedTextWhoseFirstLineLooksLikeARowComesBackWhole) {
    book("Monitor 24;31.05.2003;10:00:00 Uhr;11:00:00 Uhr;01:00:00;60,00;T\rEr sagte \"Hallo\"",
         "31.05.2003", "12:00:00 Uhr", "-", "00:00:00", 20, false);
    const QStringList exported = bookings("Export");
    for (const auto& [name, windows] :
         {std::tuple{"Windows", true}, std::tuple{"Macintosh", false}}) {
        SCOPED_TRACE(name);
        SetActiveProject("Export", "");
        target = folder + name + ".csv";
        newAnswers();
        ExportActualView("Excel", false, windows);
        frmImport& w = window();
        w.chkCreateProject->setChecked(true);
        select(QString(name) + ".csv");
        EXPECT_EQ(press(), "Die Daten wurden erfolgreich importiert!");
        EXPECT_EQ(bookings(name), exported);
    }
}

// "Daten synchronisieren" takes only what the project lacks: the typed Windows file of the
// sample's day into DemoKV-HT, which prices "Finder - KV-Horatally" other than the file (0,13 in
// the file, 0,19 at the project's price), twice; then rows that differ in one field each, which
// are taken once; then a project's own export, whose amounts the sample stored with more than
// two decimals, back into it.
TEST_F(ImportWindow, SynchronisingTakesOnlyWhatTheProjectLacks) {
    const QString lines[] = {
        "Finder - KV-Horatally;14.12.2007;17:59:14 Uhr;17:59:23 Uhr;00:00:09;0,13;P",
        "Finder - Demo;14.12.2007;17:59:23 Uhr;17:59:28 Uhr;00:00:05;0,07;P",
        "Besprechung;14.12.2007;18:00:00 Uhr;19:00:00 Uhr;01:00:00;50,00;T",
        // each differs from the first in one field: text, date, start, end, time, kind
        "Finder - KV-Horatally 2;14.12.2007;17:59:14 Uhr;17:59:23 Uhr;00:00:09;0,13;P",
        "Finder - KV-Horatally;15.12.2007;17:59:14 Uhr;17:59:23 Uhr;00:00:09;0,13;P",
        "Finder - KV-Horatally;14.12.2007;17:59:13 Uhr;17:59:23 Uhr;00:00:09;0,13;P",
        "Finder - KV-Horatally;14.12.2007;17:59:14 Uhr;17:59:24 Uhr;00:00:09;0,13;P",
        "Finder - KV-Horatally;14.12.2007;17:59:14 Uhr;17:59:23 Uhr;00:00:10;0,13;P",
        "Finder - KV-Horatally;14.12.2007;17:59:14 Uhr;17:59:23 Uhr;00:00:09;0,13;T"};
    const auto typedFile = [&](int first, int count) {
        QString text = QString::fromUtf8(kTyped).chopped(1) + "\r\n";
        for (int i = first; i < first + count; ++i)
            text += lines[i] + "\r\n";
        return fw::encode(text, fw::Encoding::WindowsAnsi);
    };
    put("Tag.csv", typedFile(0, 3));
    put("Abweichend.csv", typedFile(3, 6));
    const QStringList before = bookings("DemoKV-HT");
    EXPECT_EQ(synchronise("Tag.csv", "DemoKV-HT"), "Die Daten wurden erfolgreich importiert!");
    QStringList taken = before;
    taken << "Finder - KV-Horatally|14.12.2007|17:59:14 Uhr|17:59:23 Uhr|00:00:09|0.19|-"
          << "Finder - Demo|14.12.2007|17:59:23 Uhr|17:59:28 Uhr|00:00:05|0.07|-"
          << "Besprechung|14.12.2007|18:00:00 Uhr|19:00:00 Uhr|01:00:00|50|T";
    taken.sort();
    EXPECT_EQ(bookings("DemoKV-HT"), taken);
    EXPECT_EQ(synchronise("Tag.csv", "DemoKV-HT"), "Die Daten wurden erfolgreich importiert!");
    EXPECT_EQ(bookings("DemoKV-HT"), taken) << "the second synchronising takes nothing";

    EXPECT_EQ(synchronise("Abweichend.csv", "DemoKV-HT"),
              "Die Daten wurden erfolgreich importiert!");
    EXPECT_EQ(bookings("DemoKV-HT").size(), taken.size() + 6);
    taken = bookings("DemoKV-HT");
    EXPECT_EQ(synchronise("Abweichend.csv", "DemoKV-HT"),
              "Die Daten wurden erfolgreich importiert!");
    EXPECT_EQ(bookings("DemoKV-HT"), taken);

    const QStringList own = bookings("Teilprojekt2");
    ASSERT_EQ(own.size(), 7) << "the sample's bookings of Teilprojekt2";
    SetActiveProject("Teilprojekt2", "");
    frmMainMenu::instance().FillLog(true, "", "", "");
    target = folder + "Teilprojekt2.csv";
    ExportActualView("Excel", false, true);
    EXPECT_EQ(synchronise("Teilprojekt2.csv", "Teilprojekt2"),
              "Die Daten wurden erfolgreich importiert!");
    EXPECT_EQ(bookings("Teilprojekt2"), own);
}

// A calendar whose events run over midnight or over the October clock change, one of them
// within the repeated hour, into a project made for it, then again once the project has its
// price: each event is booked with the time it lasts, on each of its days.
TEST_F(ImportWindow, CalendarEventsAreBookedWithTheTimeTheyLast) {
    const BerlinTime berlin;
    put("Termine.ics", "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Test//DE\r\n"
                       "BEGIN:VEVENT\r\nDTSTART;TZID=Europe/Berlin:20271231T220000\r\n"
                       "DTEND;TZID=Europe/Berlin:20280101T010000\r\nSUMMARY:Silvester\r\n"
                       "END:VEVENT\r\n"
                       "BEGIN:VEVENT\r\nDTSTART:20271030T233000Z\r\nDTEND:20271031T023000Z\r\n"
                       "SUMMARY:Umstellung\r\nEND:VEVENT\r\n"
                       "BEGIN:VEVENT\r\nDTSTART:20271102T090000Z\r\nDTEND:20271102T100000Z\r\n"
                       "SUMMARY:Normal\r\nEND:VEVENT\r\n"
                       "BEGIN:VEVENT\r\nDTSTART:20271031T003000Z\r\nDTEND:20271031T011500Z\r\n"
                       "SUMMARY:Doppelte Stunde\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    frmImport& w = window();
    w.chkCreateProject->setChecked(true);
    select("Termine.ics");
    EXPECT_EQ(press(), "Die Daten wurden erfolgreich importiert!");
    // Each stored row up to its amount, and its hours.
    const QList<std::pair<QString, double>> times{
        {"Doppelte Stunde|31.10.2027|02:30:00 Uhr|02:15:00 Uhr|00:45:00|", 0.75},
        {"Normal|02.11.2027|10:00:00 Uhr|11:00:00 Uhr|01:00:00|", 1},
        {"Silvester|01.01.2028|00:00:00 Uhr|01:00:00 Uhr|01:00:00|", 1},
        {"Silvester|31.12.2027|22:00:00 Uhr|23:59:59 Uhr|02:00:00|", 2},
        {"Umstellung|31.10.2027|01:30:00 Uhr|03:30:00 Uhr|03:00:00|", 3}};
    const auto priced = [&](double perHour) {
        QStringList rows;
        for (const auto& [row, hours] : times)
            rows << row + QString::number(hours * perHour) + "|T";
        return rows;
    };
    EXPECT_EQ(bookings("Termine.ics"), priced(0));
    SaveOption(CProjects().GetProjectKey("Termine.ics"), "ProjectPrice", "Null", "Null", "60");
    w.chkCreateProject->setChecked(false);
    w.cmbProjects->setCurrentText("Termine.ics");
    w.optComplete->setChecked(true);
    select("Termine.ics");
    EXPECT_EQ(press(), "Die Daten wurden erfolgreich importiert!");
    EXPECT_EQ(bookings("Termine.ics"), priced(60));
}

// Each event of a calendar as "summary: start end time", its start and end as the file writes
// them and its time from the description.
QStringList eventsOf(const QString& calendar) {
    QStringList events;
    QString start, end, time;
    for (const QString& line : calendar.split("\r\n")) {
        if (line.startsWith("DTSTART:"))
            start = line.mid(8);
        else if (line.startsWith("DTEND:"))
            end = line.mid(6);
        else if (line.startsWith("DESCRIPTION:"))
            time = line.section("Zeit: ", 1);
        else if (line.startsWith("SUMMARY:"))
            events << line.mid(8) + ": ";
        else if (line == "END:VEVENT")
            events.last() += start + ' ' + end + ' ' + time;
    }
    return events;
}

QByteArray calendarOf(const QStringList& events) {
    return ("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" + events.join("\r\n") + "\r\nEND:VCALENDAR\r\n")
        .toUtf8();
}

// Recordings across both clock changes, into, within and out of the hour the clock repeats, up
// to midnight and over a whole day, exported as a calendar by the menu's command on a desktop in
// Berlin or New York and imported back through the window on a desktop in the other zone into a
// project of the same price: each row comes back as it was, also one over the hours that only
// the importing desktop's clock changes in. An event whose clock times do not tell its length or
// which moments they are names its moments in UTC; each says the booking's time; the file names
// the exporting desktop's zone. A desktop that names its zone by no name of the zone database (a
// copy of a zone file, a rule) is named by the zone whose file it copies, or else by a zone whose
// clock reads every booking as the desktop's does; where none does, every time is in UTC and the
// file names no zone. A booking that starts or ends in the hour the clock skips comes back as long
// as it was, at the times the clock showed; one over a whole day whose midnight the clock skips
// from the time it shows then, on that day.
TEST_F(ImportWindow, ACalendarExportComesBackAsItsBookings) {
    fw::Desktop::setOpener([](const QUrl&) { return true; });
    const auto noOpener = qScopeGuard([] { fw::Desktop::setOpener({}); });
    SaveOption(ziel, "ProjectPrice", "Null", "Null", "60");
    QTemporaryDir copies;
    ASSERT_TRUE(QFile::copy("/usr/share/zoneinfo/Europe/Berlin", copies.filePath("localtime")));
    // On Berlin's clock, on the days New York's and Sydney's clocks change.
    const QStringList berlinClock{
        "New Yorker Frühling|14.03.2027|01:30:00 Uhr|03:30:00 Uhr|02:00:00|120",
        "Sydneyer Herbst|04.04.2027|01:30:00 Uhr|03:30:00 Uhr|02:00:00|120",
        "März|28.03.2027|01:30:00 Uhr|04:24:14 Uhr|01:54:14|114.23",
        "Sydneyer Frühling|03.10.2027|01:30:00 Uhr|03:30:00 Uhr|02:00:00|120",
        "Oktober|31.10.2027|01:39:00 Uhr|02:50:21 Uhr|02:11:21|131.35",
        "Besprechung|02.11.2027|08:30:00 Uhr|10:00:00 Uhr|01:30:00|90",
        "Bis Mitternacht|02.11.2027|22:00:00 Uhr|23:59:59 Uhr|02:00:00|120",
        "New Yorker Herbst|07.11.2027|01:30:00 Uhr|03:30:00 Uhr|02:00:00|120"};
    const QStringList berlinEvents{"New Yorker Frühling: 20270314T013000 20270314T033000 02:00:00",
                                   "März: 20270328T003000Z 20270328T022414Z 01:54:14",
                                   "Sydneyer Herbst: 20270404T013000 20270404T033000 02:00:00",
                                   "Sydneyer Frühling: 20271003T013000 20271003T033000 02:00:00",
                                   "Oktober: 20271030T233900Z 20271031T015021Z 02:11:21",
                                   "Besprechung: 20271102T083000 20271102T100000 01:30:00",
                                   "Bis Mitternacht: 20271102T210000Z 20271102T230000Z 02:00:00",
                                   "New Yorker Herbst: 20271107T013000 20271107T033000 02:00:00"};
    // A clock no zone of the zone database keeps: 01:30 ahead of UTC, in summer 02:30.
    const QByteArray noZonesClock = "<+0130>-1:30<+0230>,M3.5.0,M10.5.0/3";
    const QStringList noZonesRows{
        "März|28.03.2027|01:30:00 Uhr|04:24:14 Uhr|01:54:14|114.23",
        "Besprechung|02.11.2027|08:30:00 Uhr|10:00:00 Uhr|01:30:00|90",
        "Bis Mitternacht|02.11.2027|22:00:00 Uhr|23:59:59 Uhr|02:00:00|120"};
    const QStringList noZonesEvents{"März: 20270328T000000Z 20270328T015414Z 01:54:14",
                                    "Besprechung: 20271102T070000Z 20271102T083000Z 01:30:00",
                                    "Bis Mitternacht: 20271102T203000Z 20271102T223000Z 02:00:00"};
    struct Case {
        QByteArray zone; // TZ of the exporting desktop
        QByteArrayList importedIn;
        QStringList rows;   // text|date|start|end|time|amount, each priced at 60 an hour
        QStringList events; // as eventsOf() reads them
        // The zone the file names where that is not the exporting desktop's TZ: "*" one the
        // zone database knows, "-" none.
        QByteArray named = {};
        // The rows as the import books them where they differ.
        QStringList returned = {};
    };
    for (const Case& c :
         {Case{"Europe/Berlin",
               {"America/New_York"},
               {"Oktober|31.10.2027|01:39:00 Uhr|02:50:21 Uhr|02:11:21|131.35",
                "Doppelte Stunde|31.10.2027|02:59:13 Uhr|02:01:45 Uhr|00:02:32|2.53",
                "März|28.03.2027|01:30:00 Uhr|04:24:14 Uhr|01:54:14|114.23",
                "Stoppuhr|28.03.2027|01:59:00 Uhr|03:01:00 Uhr|00:02:00|2",
                "Bis Mitternacht|02.11.2027|22:00:00 Uhr|23:59:59 Uhr|02:00:00|120",
                "Ganzer Tag|31.10.2027|00:00:00 Uhr|23:59:59 Uhr|25:00:00|1500",
                "Besprechung|02.11.2027|08:30:00 Uhr|10:00:00 Uhr|01:30:00|90",
                "Hinein|31.10.2027|01:45:00 Uhr|02:15:00 Uhr|00:30:00|30",
                "Zweiter Durchgang|31.10.2027|02:30:00 Uhr|03:00:00 Uhr|00:30:00|30",
                "Hinaus|31.10.2027|02:45:00 Uhr|03:15:00 Uhr|00:30:00|30",
                "New Yorker Umstellung|07.11.2027|01:30:00 Uhr|03:30:00 Uhr|02:00:00|120"},
               {"Stoppuhr: 20270328T005900Z 20270328T010100Z 00:02:00",
                "März: 20270328T003000Z 20270328T022414Z 01:54:14",
                "Doppelte Stunde: 20271031T005913Z 20271031T010145Z 00:02:32",
                "Hinein: 20271030T234500Z 20271031T001500Z 00:30:00",
                "Oktober: 20271030T233900Z 20271031T015021Z 02:11:21",
                "Zweiter Durchgang: 20271031T013000Z 20271031T020000Z 00:30:00",
                "Hinaus: 20271031T014500Z 20271031T021500Z 00:30:00",
                "Ganzer Tag: 20271030T220000Z 20271031T230000Z 25:00:00",
                "Besprechung: 20271102T083000 20271102T100000 01:30:00",
                "Bis Mitternacht: 20271102T210000Z 20271102T230000Z 02:00:00",
                "New Yorker Umstellung: 20271107T013000 20271107T033000 02:00:00"}},
          Case{"America/New_York",
               {"Europe/Berlin"},
               {"November|07.11.2027|00:39:00 Uhr|01:50:21 Uhr|02:11:21|131.35",
                "März|14.03.2027|01:30:00 Uhr|04:24:14 Uhr|01:54:14|114.23",
                "Bis Mitternacht|06.11.2027|22:00:00 Uhr|23:59:59 Uhr|02:00:00|120",
                "Besprechung|08.11.2027|08:30:00 Uhr|10:00:00 Uhr|01:30:00|90",
                "Wiederholte Stunde|07.11.2027|01:30:00 Uhr|01:45:00 Uhr|00:15:00|15",
                "Berliner Umstellung|31.10.2027|01:30:00 Uhr|03:30:00 Uhr|02:00:00|120"},
               {"März: 20270314T063000Z 20270314T082414Z 01:54:14",
                "Berliner Umstellung: 20271031T013000 20271031T033000 02:00:00",
                "Bis Mitternacht: 20271107T020000Z 20271107T040000Z 02:00:00",
                "Wiederholte Stunde: 20271107T053000Z 20271107T054500Z 00:15:00",
                "November: 20271107T043900Z 20271107T065021Z 02:11:21",
                "Besprechung: 20271108T083000 20271108T100000 01:30:00"}},
          Case{":" + copies.filePath("localtime").toUtf8(),
               {"America/New_York", "Australia/Sydney"},
               berlinClock,
               berlinEvents,
               "Europe/Berlin"},
          Case{"CET-1CEST,M3.5.0,M10.5.0/3",
               {"America/New_York", "Australia/Sydney"},
               berlinClock,
               berlinEvents,
               "*"},
          Case{noZonesClock, {noZonesClock}, noZonesRows, noZonesEvents, "-"},
          // The same file on another desktop: the moments on its clock, each as long as before.
          Case{noZonesClock,
               {"America/New_York"},
               noZonesRows,
               noZonesEvents,
               "-",
               {"März|27.03.2027|20:00:00 Uhr|21:54:14 Uhr|01:54:14|114.23",
                "Besprechung|02.11.2027|03:00:00 Uhr|04:30:00 Uhr|01:30:00|90",
                "Bis Mitternacht|02.11.2027|16:30:00 Uhr|18:30:00 Uhr|02:00:00|120"}},
          Case{"Europe/Berlin",
               {"America/New_York"},
               {"Beginn übersprungen|28.03.2027|02:30:00 Uhr|04:00:00 Uhr|00:30:00|30",
                "Ende übersprungen|28.03.2027|01:30:00 Uhr|02:30:00 Uhr|01:00:00|60",
                "Ganz übersprungen|28.03.2027|02:10:00 Uhr|02:40:00 Uhr|00:30:00|30"},
               {"Ende übersprungen: 20270328T003000Z 20270328T013000Z 01:00:00",
                "Ganz übersprungen: 20270328T011000Z 20270328T014000Z 00:30:00",
                "Beginn übersprungen: 20270328T013000Z 20270328T020000Z 00:30:00"},
               {},
               {"Beginn übersprungen|28.03.2027|03:30:00 Uhr|04:00:00 Uhr|00:30:00|30",
                "Ende übersprungen|28.03.2027|01:30:00 Uhr|03:30:00 Uhr|01:00:00|60",
                "Ganz übersprungen|28.03.2027|03:10:00 Uhr|03:40:00 Uhr|00:30:00|30"}},
          // Santiago's clock skips the first hour of the day: the whole day begins at 01:00.
          Case{"America/Santiago",
               {"Europe/Berlin"},
               {"Mitternacht übersprungen|05.09.2027|00:30:00 Uhr|01:30:00 Uhr|00:30:00|30",
                "Ganzer Tag|05.09.2027|00:00:00 Uhr|23:59:59 Uhr|23:00:00|1380"},
               {"Mitternacht übersprungen: 20270905T040000Z 20270905T043000Z 00:30:00",
                "Ganzer Tag: 20270905T040000Z 20270906T030000Z 23:00:00"},
               {},
               {"Mitternacht übersprungen|05.09.2027|01:00:00 Uhr|01:30:00 Uhr|00:30:00|30",
                "Ganzer Tag|05.09.2027|01:00:00 Uhr|23:59:59 Uhr|23:00:00|1380"}}}) {
        SCOPED_TRACE(c.zone.toStdString());
        std::optional<LocalZone> zone(std::in_place, c.zone);
        db().execute("DELETE FROM T_SysActionLog");
        for (const QString& row : c.rows) {
            const QStringList f = row.split('|');
            book(f[0], f[1], f[2], f[3], f[4], f[5].toDouble(), true);
        }
        target = folder + "Kalender.ics";
        SetActiveProject("Export", QString());
        frmMainMenu::instance().FillLog(true, "", "", "");
        ExportActualView("ICS", false, false);
        const QByteArray file = read(target);
        EXPECT_EQ(eventsOf(QString::fromUtf8(file)), c.events);
        const QStringList zoneLine = QString::fromUtf8(file).split("\r\n").filter("X-WR-TIMEZONE:");
        const QByteArray named = zoneLine.isEmpty() ? "-" : zoneLine[0].mid(14).toUtf8();
        if (c.named == "*")
            EXPECT_TRUE(QTimeZone::isTimeZoneIdAvailable(named)) << named.toStdString();
        else
            EXPECT_EQ(named, c.named.isEmpty() ? c.zone : c.named);

        QStringList back = bookings("Export");
        for (const QString& row : c.returned)
            for (QString& booked : back)
                if (booked.section('|', 0, 0) == row.section('|', 0, 0))
                    booked = row + "|T";
        back.sort();
        for (const QByteArray& importer : c.importedIn) {
            SCOPED_TRACE(importer.toStdString());
            zone.emplace(importer);
            select("Kalender.ics");
            frmImport& w = frmImport::instance();
            w.cmbProjects->setCurrentText("Ziel");
            w.optComplete->setChecked(true);
            EXPECT_EQ(press(), "Die Daten wurden erfolgreich importiert!");
            EXPECT_EQ(bookings("Ziel"), back);
        }
    }
}

// What a user did: a booking file with rows in the hour the clock skips, a break, rows of the
// clock's difference over the nights it is set forward or back, rows on the nights the other
// zone's clock changes and a night shift over midnight, imported through the window into a project
// priced by the hour, the project exported as a calendar and that calendar synchronised back into
// it, twice, on the desktop in Berlin, New York or Santiago it was made on and, for Berlin's, on
// one in New York and one in Sydney, for New York's on one in Berlin: each booking holds the event
// it came back as, whatever time it stores, and the bookings and their total stay as they were.
TEST_F(ImportWindow, OurCalendarSynchronisedBackAddsNothing) {
    fw::Desktop::setOpener([](const QUrl&) { return true; });
    const auto noOpener = qScopeGuard([] { fw::Desktop::setOpener({}); });
    SaveOption(project, "ProjectPrice", "Null", "Null", "60");
    for (const SkippedHourFile& c : kSkippedHourFiles) {
        SCOPED_TRACE(c.zone.toStdString());
        const LocalZone zone(c.zone);
        importOnce(c);
        target = folder + "Kalender.ics";
        SetActiveProject("Export", QString());
        frmMainMenu::instance().FillLog(true, "", "", "");
        ExportActualView("ICS", false, false);
        for (const QByteArray& desktop : QList<QByteArray>{c.zone} + c.otherDesktops) {
            SCOPED_TRACE(desktop.toStdString());
            const LocalZone there(desktop);
            expectSynchronisedTwiceUnchanged("Kalender.ics");
        }
    }
}

// What the tester did: a booking file of night shifts over midnight, their ends before their
// starts, imported through the window into a project at 60 an hour on a desktop in Berlin, the
// project exported as a calendar and as a booking file, each synchronised back twice. Each event
// ends on the next day: at its clock times where they tell its length (or its length is a break's),
// also across the night the clock skips an hour, else at its moments in UTC, an end in the skipped
// hour as long after its start as it lasted; the calendar imported
// into another project at that price books each as one booking, a break as long as the clock ran,
// an end in the skipped hour at the time the clock showed then; a synchronisation adds nothing.
TEST_F(ImportWindow, NightShiftsComeBackFromOurExportsAsTheyAreStored) {
    const BerlinTime berlin;
    fw::Desktop::setOpener([](const QUrl&) { return true; });
    const auto noOpener = qScopeGuard([] { fw::Desktop::setOpener({}); });
    SaveOption(project, "ProjectPrice", "Null", "Null", "60");
    SaveOption(ziel, "ProjectPrice", "Null", "Null", "60");
    importOnce({"Europe/Berlin",
                {"Nachtschicht;29.03.2027;22:00:00;02:00:00;04:00:00;0;T",
                 "Mit Pause;30.03.2027;21:00;01:00;03:00:00;0;T",
                 "Vor dem Sprung;27.03.2027;23:00;03:30;03:30:00;0;T",
                 "Im Sprung;27.03.2027;22:00;02:30;04:30:00;0;T",
                 "Vor der Umstellung;30.10.2027;23:00;02:30;04:30:00;0;T"}});
    const QStringList stored{
        "Im Sprung|27.03.2027|22:00:00 Uhr|02:30:00 Uhr|04:30:00|270|T",
        "Mit Pause|30.03.2027|21:00:00 Uhr|01:00:00 Uhr|03:00:00|180|T",
        "Nachtschicht|29.03.2027|22:00:00 Uhr|02:00:00 Uhr|04:00:00|240|T",
        "Vor dem Sprung|27.03.2027|23:00:00 Uhr|03:30:00 Uhr|03:30:00|210|T",
        "Vor der Umstellung|30.10.2027|23:00:00 Uhr|02:30:00 Uhr|04:30:00|270|T"};
    ASSERT_EQ(bookings("Export"), stored);
    target = folder + "Kalender.ics";
    SetActiveProject("Export", QString());
    frmMainMenu::instance().FillLog(true, "", "", "");
    ExportActualView("ICS", false, false);
    QStringList events = eventsOf(QString::fromUtf8(read(target)));
    events.sort();
    EXPECT_EQ(events,
              (QStringList{"Im Sprung: 20270327T210000Z 20270328T013000Z 04:30:00",
                           "Mit Pause: 20270330T210000 20270331T010000 03:00:00",
                           "Nachtschicht: 20270329T220000 20270330T020000 04:00:00",
                           "Vor dem Sprung: 20270327T230000 20270328T033000 03:30:00",
                           "Vor der Umstellung: 20271030T210000Z 20271031T013000Z 04:30:00"}));
    expectSynchronisedTwiceUnchanged("Kalender.ics");
    target = folder + "Ansicht.csv";
    ExportActualView("Excel", false, true);
    expectSynchronisedTwiceUnchanged("Ansicht.csv");

    select("Kalender.ics");
    frmImport& w = frmImport::instance();
    w.cmbProjects->setCurrentText("Ziel");
    w.optComplete->setChecked(true);
    EXPECT_EQ(press(), "Die Daten wurden erfolgreich importiert!");
    QStringList back = stored;
    back[0] = "Im Sprung|27.03.2027|22:00:00 Uhr|03:30:00 Uhr|04:30:00|270|T";
    back[1] = "Mit Pause|30.03.2027|21:00:00 Uhr|01:00:00 Uhr|04:00:00|240|T";
    EXPECT_EQ(bookings("Ziel"), back) << "a break comes back as long as the clock ran";
}

// The same booking files synchronised into the project they were imported into, twice, on their
// desktop: each row is held by the booking it made, also in the hour the clock skips, and the
// bookings and their total stay as they were.
TEST_F(ImportWindow, ABookingFileSynchronisedAgainAddsNothingOnAClockChange) {
    SaveOption(project, "ProjectPrice", "Null", "Null", "60");
    for (const SkippedHourFile& c : kSkippedHourFiles) {
        SCOPED_TRACE(c.zone.toStdString());
        const LocalZone zone(c.zone);
        importOnce(c);
        expectSynchronisedTwiceUnchanged("Buchungen.csv");
    }
}

// A calendar as a calendar service writes it, naming New York as its zone, with events in UTC and
// in Berlin's zone, one over Berlin's midnight and one at dawn on the first of March, one without
// zone over the night Berlin's clock is set back, and two that start or end in the hour it skips,
// in Berlin's zone and without zone, imported on a desktop in Berlin. Another program's calendar
// is booked as it shows on the desktop: each moment on the desktop's clock, a time without zone
// at the clock time written, one the clock skips read with the offset before the skip (02:30 is
// 03:30), as long as it lasts; so is the program's own export that names no zone or one no
// database knows. The own export, known by its PRODID alone, is booked on the clock of
// the zone it names, by its name or its Windows name, as the desktop it was made on showed it; an
// event of it over midnight is the booking stored over midnight it was made of, and stays one.
TEST_F(ImportWindow, ACalendarIsBookedOnTheDesktopsClockOurOwnExportOnThatOfItsZone) {
    const BerlinTime berlin;
    const QStringList events{"BEGIN:VEVENT",
                             "DTSTART;TZID=Europe/Berlin:20270113T140000",
                             "DTEND;TZID=Europe/Berlin:20270113T153000",
                             "SUMMARY:Kunde B",
                             "END:VEVENT",
                             "BEGIN:VEVENT",
                             "DTSTART;TZID=Europe/Berlin:20270101T020000",
                             "DTEND;TZID=Europe/Berlin:20270101T030000",
                             "SUMMARY:Neujahrsdienst",
                             "END:VEVENT",
                             "BEGIN:VEVENT",
                             "DTSTART:20261231T223000Z",
                             "DTEND:20261231T233000Z",
                             "SUMMARY:Silvester",
                             "END:VEVENT",
                             "BEGIN:VEVENT",
                             "DTSTART:20270301T043000Z",
                             "DTEND:20270301T053000Z",
                             "SUMMARY:Frühbesprechung",
                             "END:VEVENT",
                             "BEGIN:VEVENT",
                             "DTSTART:20271031T013000",
                             "DTEND:20271031T033000",
                             "SUMMARY:Ohne Zone",
                             "END:VEVENT",
                             "BEGIN:VEVENT",
                             "DTSTART:20270314T063000Z",
                             "DTEND:20270314T073000Z",
                             "SUMMARY:UTC",
                             "END:VEVENT",
                             "BEGIN:VEVENT",
                             "DTSTART;TZID=Europe/Berlin:20270328T023000",
                             "DTEND;TZID=Europe/Berlin:20270328T043000",
                             "SUMMARY:Lücke",
                             "END:VEVENT",
                             "BEGIN:VEVENT",
                             "DTSTART:20270328T013000",
                             "DTEND:20270328T023000",
                             "SUMMARY:Lücke ohne Zone",
                             "END:VEVENT"};
    const QStringList desktop{"Frühbesprechung|01.03.2027|05:30:00 Uhr|06:30:00 Uhr|01:00:00|0|T",
                              "Kunde B|13.01.2027|14:00:00 Uhr|15:30:00 Uhr|01:30:00|0|T",
                              "Lücke ohne Zone|28.03.2027|01:30:00 Uhr|03:30:00 Uhr|01:00:00|0|T",
                              "Lücke|28.03.2027|03:30:00 Uhr|04:30:00 Uhr|01:00:00|0|T",
                              "Neujahrsdienst|01.01.2027|02:00:00 Uhr|03:00:00 Uhr|01:00:00|0|T",
                              "Ohne Zone|31.10.2027|01:30:00 Uhr|03:30:00 Uhr|03:00:00|0|T",
                              "Silvester|01.01.2027|00:00:00 Uhr|00:30:00 Uhr|00:30:00|0|T",
                              "Silvester|31.12.2026|23:30:00 Uhr|23:59:59 Uhr|00:30:00|0|T",
                              "UTC|14.03.2027|07:30:00 Uhr|08:30:00 Uhr|01:00:00|0|T"};
    const QStringList newYork{"Frühbesprechung|01.03.2027|00:00:00 Uhr|00:30:00 Uhr|00:30:00|0|T",
                              "Frühbesprechung|28.02.2027|23:30:00 Uhr|23:59:59 Uhr|00:30:00|0|T",
                              "Kunde B|13.01.2027|08:00:00 Uhr|09:30:00 Uhr|01:30:00|0|T",
                              "Lücke ohne Zone|28.03.2027|01:30:00 Uhr|02:30:00 Uhr|01:00:00|0|T",
                              "Lücke|27.03.2027|21:30:00 Uhr|22:30:00 Uhr|01:00:00|0|T",
                              "Neujahrsdienst|31.12.2026|20:00:00 Uhr|21:00:00 Uhr|01:00:00|0|T",
                              "Ohne Zone|31.10.2027|01:30:00 Uhr|03:30:00 Uhr|02:00:00|0|T",
                              "Silvester|31.12.2026|17:30:00 Uhr|18:30:00 Uhr|01:00:00|0|T",
                              "UTC|14.03.2027|01:30:00 Uhr|03:30:00 Uhr|01:00:00|0|T"};
    QStringList ownDesktop = desktop;
    ownDesktop.removeAll("Silvester|01.01.2027|00:00:00 Uhr|00:30:00 Uhr|00:30:00|0|T");
    ownDesktop.replace(
        ownDesktop.indexOf("Silvester|31.12.2026|23:30:00 Uhr|23:59:59 Uhr|00:30:00|0|T"),
        "Silvester|31.12.2026|23:30:00 Uhr|00:30:00 Uhr|01:00:00|0|T");
    QStringList ownNewYork = newYork;
    ownNewYork.removeAll("Frühbesprechung|01.03.2027|00:00:00 Uhr|00:30:00 Uhr|00:30:00|0|T");
    ownNewYork.replace(
        ownNewYork.indexOf("Frühbesprechung|28.02.2027|23:30:00 Uhr|23:59:59 Uhr|00:30:00|0|T"),
        "Frühbesprechung|28.02.2027|23:30:00 Uhr|00:30:00 Uhr|01:00:00|0|T");
    const QString ours = "PRODID:-//Korvane//KV-HT 2.0//EN";
    struct Case {
        QStringList header;
        QStringList bookings;
    };
    for (const Case& c :
         {Case{{"PRODID:-//Google Inc//Google Calendar 70.9054//EN", "CALSCALE:GREGORIAN",
                "METHOD:PUBLISH", "X-WR-CALNAME:Arbeit", "X-WR-TIMEZONE:America/New_York"},
               desktop},
          Case{{"X-WR-TIMEZONE:America/New_York"}, desktop},
          Case{{"PRODID:-//Beispiel//Abgleich mit -//Korvane//KV-HT 2.0//EN//DE",
                "X-WR-TIMEZONE:America/New_York"},
               desktop},
          Case{{ours, "X-WR-TIMEZONE:America/New_York"}, ownNewYork},
          Case{{ours, "X-WR-TIMEZONE:Eastern Standard Time"}, ownNewYork}, Case{{ours}, ownDesktop},
          Case{{ours, "X-WR-TIMEZONE:Mars/Olympus_Mons"}, ownDesktop}}) {
        SCOPED_TRACE(c.header.join(" ").toStdString());
        db().execute("DELETE FROM T_SysActionLog");
        put("Termine.ics", calendarOf(c.header + events));
        select("Termine.ics");
        frmImport& w = frmImport::instance();
        w.cmbProjects->setCurrentText("Ziel");
        w.optComplete->setChecked(true);
        EXPECT_EQ(press(), "Die Daten wurden erfolgreich importiert!");
        EXPECT_EQ(bookings("Ziel"), c.bookings);
    }
}

// Zones that only the calendar defines, named as Windows names them, with commas, and one with a
// backslash: the zone's TZID written as a text (commas and backslashes escaped) or, where it holds
// no backslash, as it stands, the events' TZID quoted. Each event is booked at its moment on the
// desktop's clock in Berlin, one that ends in the hour the zone's clock skips as long as it lasts.
TEST_F(ImportWindow, AZoneTheCalendarDefinesIsFoundByItsNameWrittenAsText) {
    const BerlinTime berlin;
    const auto zone = [](const QString& name, const QStringList& observances) {
        return QStringList{"BEGIN:VTIMEZONE", "TZID:" + name} + observances +
               QStringList{"END:VTIMEZONE"};
    };
    const auto observance = [](const char* kind, const char* start, const char* rule,
                               const char* from, const char* to) {
        QStringList lines{QString("BEGIN:") + kind, QString("DTSTART:") + start};
        if (*rule)
            lines << QString("RRULE:") + rule;
        return lines + QStringList{QString("TZOFFSETFROM:") + from, QString("TZOFFSETTO:") + to,
                                   QString("END:") + kind};
    };
    const QStringList centralEurope =
        observance("STANDARD", "16011028T030000", "FREQ=YEARLY;BYDAY=-1SU;BYMONTH=10", "+0200",
                   "+0100") +
        observance("DAYLIGHT", "16010325T020000", "FREQ=YEARLY;BYDAY=-1SU;BYMONTH=3", "+0100",
                   "+0200");
    struct Case {
        QString name; // as the events' TZID gives it
        QStringList observances;
        QString booking;
        QString start = "20270308T090000";
        QString end = "20270308T093000";
    };
    for (const Case& c :
         {Case{"(UTC+01:00) Amsterdam, Berlin, Bern, Rom, Stockholm, Wien", centralEurope,
               "Termin|08.03.2027|09:00:00 Uhr|09:30:00 Uhr|00:30:00|0|T"},
          // an end in the hour the zone's clock skips, read with the offset before the skip
          Case{"(UTC+01:00) Amsterdam, Berlin, Bern, Rom, Stockholm, Wien", centralEurope,
               "Termin|28.03.2027|01:30:00 Uhr|03:30:00 Uhr|01:00:00|0|T", "20270328T013000",
               "20270328T023000"},
          Case{"(UTC+10:00) Canberra, Melbourne, Sydney",
               observance("STANDARD", "16010401T030000", "FREQ=YEARLY;BYDAY=1SU;BYMONTH=4", "+1100",
                          "+1000") +
                   observance("DAYLIGHT", "16011007T020000", "FREQ=YEARLY;BYDAY=1SU;BYMONTH=10",
                              "+1000", "+1100"),
               "Termin|07.03.2027|23:00:00 Uhr|23:30:00 Uhr|00:30:00|0|T"},
          Case{"(UTC+05:30) Chennai, Kolkata, Mumbai, Neu-Delhi",
               observance("STANDARD", "16010101T000000", "", "+0530", "+0530"),
               "Termin|08.03.2027|04:30:00 Uhr|05:00:00 Uhr|00:30:00|0|T"},
          Case{"Zonen\\Berlin", centralEurope,
               "Termin|08.03.2027|09:00:00 Uhr|09:30:00 Uhr|00:30:00|0|T"}}) {
        // A backslash cannot stand unescaped in a text.
        QStringList forms{QString(c.name).replace("\\", "\\\\").replace(",", "\\,")};
        if (!c.name.contains('\\'))
            forms << c.name;
        for (const QString& written : forms) {
            SCOPED_TRACE(written.toStdString());
            db().execute("DELETE FROM T_SysActionLog");
            put("Termine.ics",
                calendarOf(zone(written, c.observances) +
                           QStringList{"BEGIN:VEVENT", "DTSTART;TZID=\"" + c.name + "\":" + c.start,
                                       "DTEND;TZID=\"" + c.name + "\":" + c.end, "SUMMARY:Termin",
                                       "END:VEVENT"}));
            select("Termine.ics");
            frmImport& w = frmImport::instance();
            w.cmbProjects->setCurrentText("Ziel");
            w.optComplete->setChecked(true);
            EXPECT_EQ(press(), "Die Daten wurden erfolgreich importiert!");
            EXPECT_EQ(bookings("Ziel"), QStringList{c.booking});
        }
    }
}

// A calendar of three events whose middle one has no start, a date, time, length, zone or
// repetition that cannot be read, or an end before its start, and a calendar that breaks off
// inside its last event: the import through the window refuses it, naming the event and the
// calendar's line where it begins, and books nothing of it.
TEST_F(ImportWindow, ACalendarEventThatCannotBeReadRefusesTheCalendar) {
    book("Alt", "01.09.2027", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 0, true, ziel);
    const QStringList before = bookings("Ziel");
    const QString date = "Es wurde ein Datum im falschen Format erkannt!";
    const QString time = "Es wurde ein Start- bzw. Endzeit im falschen Format erkannt!";
    const QString length = "Es wurde ein Zeit im falschen Format erkannt!";
    const QString rule = "Es wurde eine Wiederholung im falschen Format erkannt!";
    const QString cut = "Es wurde ein unvollständiger Termin erkannt!";
    const QString endsBefore = "Es wurde ein Termin erkannt, der vor seinem Beginn endet!";
    struct Case {
        QStringList middle;
        QString found;
        QString value;
        QString named = "Abstimmung";
        // The calendar ends after the middle event's lines, as written.
        const char* cutAfter = nullptr;
    };
    for (const Case& c :
         {Case{{"DTSTART:20271301T100000", "DTEND:20271301T110000", "SUMMARY:Abstimmung"},
               date,
               "Datum: 20271301T100000"},
          Case{{"DTSTART:20270902T250000", "DTEND:20270902T260000", "SUMMARY:Abstimmung"},
               time,
               "Startzeit: 20270902T250000"},
          Case{{"DTSTART:20270902T100000", "DTEND:20270902T106000", "SUMMARY:Abstimmung"},
               time,
               "Endzeit: 20270902T106000"},
          Case{{"DTSTART;VALUE=DATE:20270902", "DTEND;VALUE=DATE:20270931", "SUMMARY:Abstimmung"},
               date,
               "Datum: 20270931"},
          Case{{"DTSTART:20270902T100000", "DURATION:PT1X", "SUMMARY:Abstimmung"},
               length,
               "Zeit: PT1X"},
          Case{{"DTSTART:20270902T100000", "DURATION:-PT1H", "SUMMARY:Abstimmung"},
               length,
               "Zeit: -PT1H"},
          Case{{"DTSTART:20270902T100000", "DTEND:20270902T095959", "SUMMARY:Abstimmung"},
               endsBefore,
               "Startzeit: 20270902T100000 Endzeit: 20270902T095959"},
          Case{{"DTSTART;VALUE=DATE:20270902", "DTEND;VALUE=DATE:20270901", "SUMMARY:Abstimmung"},
               endsBefore,
               "Startzeit: 20270902 Endzeit: 20270901"},
          Case{{"DTSTART;TZID=(UTC-05:00) Eastern Time (US & Canada):20270902T100000",
                "DTEND;TZID=(UTC-05:00) Eastern Time (US & Canada):20270902T110000",
                "SUMMARY:Abstimmung"},
               "Es wurde eine unbekannte Zeitzone erkannt!",
               "Zeitzone: (UTC-05:00) Eastern Time (US & Canada)"},
          Case{{"DTSTART:20270902T100000", "RRULE:FREQ=HOURLY;COUNT=3", "SUMMARY:Abstimmung"},
               rule,
               "Wiederholung: FREQ=HOURLY;COUNT=3"},
          Case{
              {"DTSTART:20270902T100000", "RRULE:FREQ=WEEKLY;UNTIL=20271301", "SUMMARY:Abstimmung"},
              rule,
              "Wiederholung: FREQ=WEEKLY;UNTIL=20271301"},
          Case{{"DTSTART:20270902T100000", "RRULE:FREQ=DAILY;COUNT=3",
                "EXDATE:20270903T100000,20270931T100000", "SUMMARY:Abstimmung"},
               rule,
               "Ausnahme: 20270931T100000"},
          Case{{"DTEND:20270902T110000", "SUMMARY:Abstimmung"}, date, "Datum: "},
          Case{{"DTSTART:20271301T100000"}, date, "Datum: 20271301T100000", "Termin ohne Titel"},
          // broken off where the next event begins
          Case{{"SUMMARY:Abstimmung", "DTSTART:20270902T100000", "BEGIN:VEVENT",
                "DTSTART:20270902T120000", "SUMMARY:Danach"},
               cut,
               "Letzte Zeile: DTSTART:20270902T100000"},
          Case{{"SUMMARY:Abstimmung", "DTSTART:20270919T080000", "DTEND:20270919T1"},
               cut,
               "Letzte Zeile: DTEND:20270919T1",
               "Abstimmung",
               ""},
          Case{{"SUMMARY:Abstimmung", "DTSTART:20270919T080000", "DTEND:20270919T090000"},
               cut,
               "Letzte Zeile: DTEND:20270919T090000",
               "Abstimmung",
               "\r\n"}}) {
        SCOPED_TRACE(c.value.toStdString());
        const QStringList first{"BEGIN:VEVENT", "DTSTART:20270902T080000", "DTEND:20270902T090000",
                                "SUMMARY:Vorher", "END:VEVENT"};
        const QStringList last{"BEGIN:VEVENT", "DTSTART:20270903T080000", "DTEND:20270903T090000",
                               "SUMMARY:Nachher", "END:VEVENT"};
        const QStringList begun = first + QStringList{"BEGIN:VEVENT"} + c.middle;
        put("Termine.ics", c.cutAfter ? "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n" +
                                            begun.join("\r\n").toUtf8() + c.cutAfter
                                      : calendarOf(begun + QStringList{"END:VEVENT"} + last));
        select("Termine.ics");
        frmImport& w = frmImport::instance();
        w.cmbProjects->setCurrentText("Ziel");
        w.optComplete->setChecked(true);
        EXPECT_EQ(press(), "Mit dieser Datei gibt es ein Problem beim Import! " + c.found +
                               " Bitte prüfen Sie die Datei:\r" + folder + "Termine.ics\r" +
                               c.value + "\rTermin: " + c.named + "\rZeile: 8");
        EXPECT_TRUE(bgImportError);
        EXPECT_EQ(bookings("Ziel"), before);
    }
}

// Among timed events, one without a title and all-day events of one, two and three days, the
// second over the night the clock is set back, through the window into a project priced by the
// hour: the untitled one is booked as "Termin ohne Titel", an all-day event on each of its days
// from 00:00:00 to 23:59:59 with the time that passed between them.
TEST_F(ImportWindow, CalendarEventsWithoutTitleOrOverWholeDaysAreBooked) {
    const BerlinTime berlin;
    SaveOption(ziel, "ProjectPrice", "Null", "Null", "60");
    put("Termine.ics", calendarOf({"BEGIN:VEVENT",
                                   "DTSTART:20270902T080000",
                                   "DTEND:20270902T090000",
                                   "SUMMARY:Vorher",
                                   "END:VEVENT",
                                   "BEGIN:VEVENT",
                                   "DTSTART:20270902T100000",
                                   "DTEND:20270902T103000",
                                   "END:VEVENT",
                                   "BEGIN:VEVENT",
                                   "DTSTART;VALUE=DATE:20270903",
                                   "SUMMARY:Feiertag",
                                   "END:VEVENT",
                                   "BEGIN:VEVENT",
                                   "DTSTART;VALUE=DATE:20271030",
                                   "DURATION:P2D",
                                   "SUMMARY:Umstellung",
                                   "END:VEVENT",
                                   "BEGIN:VEVENT",
                                   "DTSTART;VALUE=DATE:20270906",
                                   "DTEND;VALUE=DATE:20270909",
                                   "SUMMARY:Messe",
                                   "END:VEVENT"}));
    select("Termine.ics");
    frmImport& w = frmImport::instance();
    w.cmbProjects->setCurrentText("Ziel");
    w.optComplete->setChecked(true);
    EXPECT_EQ(press(), "Die Daten wurden erfolgreich importiert!");
    EXPECT_EQ(bookings("Ziel"),
              (QStringList{"Feiertag|03.09.2027|00:00:00 Uhr|23:59:59 Uhr|23:59:59|1439.98|T",
                           "Messe|06.09.2027|00:00:00 Uhr|23:59:59 Uhr|23:59:59|1439.98|T",
                           "Messe|07.09.2027|00:00:00 Uhr|23:59:59 Uhr|23:59:59|1439.98|T",
                           "Messe|08.09.2027|00:00:00 Uhr|23:59:59 Uhr|23:59:59|1439.98|T",
                           "Termin ohne Titel|02.09.2027|10:00:00 Uhr|10:30:00 Uhr|00:30:00|30|T",
                           "Umstellung|30.10.2027|00:00:00 Uhr|23:59:59 Uhr|23:59:59|1439.98|T",
                           "Umstellung|31.10.2027|00:00:00 Uhr|23:59:59 Uhr|24:59:59|1499.98|T",
                           "Vorher|02.09.2027|08:00:00 Uhr|09:00:00 Uhr|01:00:00|60|T"}));
}

// Regular meetings as calendar programs write them: rules by COUNT, UNTIL, INTERVAL and BYDAY,
// monthly and yearly, across the clock change, with an exception and a start moved by an event of
// its own, rules without end (one begun before the day of the import, one on the third day
// before it at 08:00, the import being at 12:00, one beginning after it), a zone that only the
// calendar defines with a start in the hour its clock skips (02:30 read as 03:30), a title of
// blanks and an all-day event of two days over the night the clock skips, in a calendar without
// END:VCALENDAR. Each start is booked once, those of a rule without end up to the day of the
// import, that day included; the message names each such rule with the starts it booked of it, and
// the day one begins that begins later. Synchronised again it books nothing and counts 0; a week
// later only the starts of that week.
TEST_F(ImportWindow, ARepeatingEventIsBookedAtEachOfItsStarts) {
    const BerlinTime berlin;
    fw::Clock::setSource([] { return QDateTime(QDate(2027, 9, 20), QTime(12, 0)); });
    const auto systemClock = qScopeGuard([] { fw::Clock::setSource({}); });
    SaveOption(ziel, "ProjectPrice", "Null", "Null", "60");
    const QString eastern = "(UTC-05:00) Eastern Time (US & Canada)";
    const auto event = [](const QStringList& properties) {
        return QStringList{"BEGIN:VEVENT"} + properties + QStringList{"END:VEVENT"};
    };
    QStringList lines{"BEGIN:VCALENDAR",
                      "VERSION:2.0",
                      "BEGIN:VTIMEZONE",
                      "TZID:" + eastern,
                      "BEGIN:STANDARD",
                      "DTSTART:16011104T020000",
                      "RRULE:FREQ=YEARLY;BYDAY=1SU;BYMONTH=11",
                      "TZOFFSETFROM:-0400",
                      "TZOFFSETTO:-0500",
                      "END:STANDARD",
                      "BEGIN:DAYLIGHT",
                      "DTSTART:16010311T020000",
                      "RRULE:FREQ=YEARLY;BYDAY=2SU;BYMONTH=3",
                      "TZOFFSETFROM:-0500",
                      "TZOFFSETTO:-0400",
                      "END:DAYLIGHT",
                      "END:VTIMEZONE"};
    lines << event({"DTSTART;TZID=Europe/Berlin:20271018T100000",
                    "DTEND;TZID=Europe/Berlin:20271018T110000", "RRULE:FREQ=WEEKLY;COUNT=3",
                    "UID:woche@test", "SUMMARY:Wöchentlich"})
          << event({"DTSTART:20270906T080000", "DURATION:PT30M", "RRULE:FREQ=DAILY;COUNT=5",
                    "EXDATE:20270908T080000", "SUMMARY:Täglich"})
          << event({"DTSTART:20270906T090000", "DTEND:20270906T091500",
                    "RRULE:FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE;UNTIL=20270920T070000Z",
                    "SUMMARY:Zweiwöchentlich"})
          // its first start not one of the rule's
          << event({"DTSTART:20270929T160000", "DTEND:20270929T170000",
                    "RRULE:FREQ=MONTHLY;BYDAY=-1TH;COUNT=3", "SUMMARY:Monatlich"})
          << event({"DTSTART:20250905T100000", "DTEND:20250905T103000", "RRULE:FREQ=YEARLY;COUNT=3",
                    "SUMMARY:Jährlich"})
          // its second start in the hour New York's clock skips
          << event({"DTSTART;TZID=\"" + eastern + "\":20270313T023000",
                    "DTEND;TZID=\"" + eastern + "\":20270313T030000", "RRULE:FREQ=DAILY;COUNT=2",
                    "SUMMARY:Nachtwache"});
    const int endless = int(lines.size()) + 1;
    lines << event({"DTSTART:20270901T150000", "DTEND:20270901T160000", "RRULE:FREQ=WEEKLY",
                    "SUMMARY:Jour fixe"})
          << event({"DTSTART:20270918T080000", "DTEND:20270918T083000", "RRULE:FREQ=DAILY",
                    "SUMMARY:Frühdienst"})
          << event({"DTSTART:20280111T093000", "DTEND:20280111T094500", "RRULE:FREQ=WEEKLY",
                    "SUMMARY:Standup"})
          << event({"DTSTART;TZID=\"" + eastern + "\":20271101T090000",
                    "DTEND;TZID=" + eastern + ":20271101T100000", "RRULE:FREQ=WEEKLY;COUNT=2",
                    "SUMMARY:New York"})
          << event({"DTSTART:20270903T100000", "DTEND:20270903T103000", "SUMMARY:   "})
          << event({"DTSTART;VALUE=DATE:20270327", "DURATION:P2D", "SUMMARY:Wochenende"})
          // the start of the weekly rule of 25.10. a day later
          << event({"UID:woche@test", "RECURRENCE-ID;TZID=Europe/Berlin:20271025T100000",
                    "DTSTART;TZID=Europe/Berlin:20271026T140000",
                    "DTEND;TZID=Europe/Berlin:20271026T150000", "SUMMARY:Verschoben"});
    put("Termine.ics", (lines.join("\r\n") + "\r\n").toUtf8());
    select("Termine.ics");
    frmImport& w = frmImport::instance();
    w.cmbProjects->setCurrentText("Ziel");
    w.optComplete->setChecked(true);
    const auto note = [&](int jourFixe, int fruehdienst) {
        return "Die Daten wurden erfolgreich importiert!\rSerientermine ohne Ende wurden bis "
               "heute übernommen:\rJour fixe (Zeile " +
               QString::number(endless) + "): " + QString::number(jourFixe) +
               (jourFixe == 1 ? " Termin" : " Termine") + "\rFrühdienst (Zeile " +
               QString::number(endless + 6) + "): " + QString::number(fruehdienst) +
               " Termine\rStandup (Zeile " + QString::number(endless + 12) +
               "): 0 Termine, beginnt am 11.01.2028";
    };
    EXPECT_EQ(press(), note(3, 3));
    const QStringList booked = bookings("Ziel");
    EXPECT_EQ(booked,
              (QStringList{"Frühdienst|18.09.2027|08:00:00 Uhr|08:30:00 Uhr|00:30:00|30|T",
                           "Frühdienst|19.09.2027|08:00:00 Uhr|08:30:00 Uhr|00:30:00|30|T",
                           "Frühdienst|20.09.2027|08:00:00 Uhr|08:30:00 Uhr|00:30:00|30|T",
                           "Jour fixe|01.09.2027|15:00:00 Uhr|16:00:00 Uhr|01:00:00|60|T",
                           "Jour fixe|08.09.2027|15:00:00 Uhr|16:00:00 Uhr|01:00:00|60|T",
                           "Jour fixe|15.09.2027|15:00:00 Uhr|16:00:00 Uhr|01:00:00|60|T",
                           "Jährlich|05.09.2025|10:00:00 Uhr|10:30:00 Uhr|00:30:00|30|T",
                           "Jährlich|05.09.2026|10:00:00 Uhr|10:30:00 Uhr|00:30:00|30|T",
                           "Jährlich|05.09.2027|10:00:00 Uhr|10:30:00 Uhr|00:30:00|30|T",
                           "Monatlich|28.10.2027|16:00:00 Uhr|17:00:00 Uhr|01:00:00|60|T",
                           "Monatlich|29.09.2027|16:00:00 Uhr|17:00:00 Uhr|01:00:00|60|T",
                           "Monatlich|30.09.2027|16:00:00 Uhr|17:00:00 Uhr|01:00:00|60|T",
                           "Nachtwache|13.03.2027|08:30:00 Uhr|09:00:00 Uhr|00:30:00|30|T",
                           "Nachtwache|14.03.2027|08:30:00 Uhr|09:00:00 Uhr|00:30:00|30|T",
                           "New York|01.11.2027|14:00:00 Uhr|15:00:00 Uhr|01:00:00|60|T",
                           "New York|08.11.2027|15:00:00 Uhr|16:00:00 Uhr|01:00:00|60|T",
                           "Termin ohne Titel|03.09.2027|10:00:00 Uhr|10:30:00 Uhr|00:30:00|30|T",
                           "Täglich|06.09.2027|08:00:00 Uhr|08:30:00 Uhr|00:30:00|30|T",
                           "Täglich|07.09.2027|08:00:00 Uhr|08:30:00 Uhr|00:30:00|30|T",
                           "Täglich|09.09.2027|08:00:00 Uhr|08:30:00 Uhr|00:30:00|30|T",
                           "Täglich|10.09.2027|08:00:00 Uhr|08:30:00 Uhr|00:30:00|30|T",
                           "Verschoben|26.10.2027|14:00:00 Uhr|15:00:00 Uhr|01:00:00|60|T",
                           "Wochenende|27.03.2027|00:00:00 Uhr|23:59:59 Uhr|23:59:59|1439.98|T",
                           "Wochenende|28.03.2027|00:00:00 Uhr|23:59:59 Uhr|22:59:59|1379.98|T",
                           "Wöchentlich|01.11.2027|10:00:00 Uhr|11:00:00 Uhr|01:00:00|60|T",
                           "Wöchentlich|18.10.2027|10:00:00 Uhr|11:00:00 Uhr|01:00:00|60|T",
                           "Zweiwöchentlich|06.09.2027|09:00:00 Uhr|09:15:00 Uhr|00:15:00|15|T",
                           "Zweiwöchentlich|08.09.2027|09:00:00 Uhr|09:15:00 Uhr|00:15:00|15|T",
                           "Zweiwöchentlich|20.09.2027|09:00:00 Uhr|09:15:00 Uhr|00:15:00|15|T"}));

    EXPECT_EQ(synchronise("Termine.ics", "Ziel"), note(0, 0));
    EXPECT_EQ(bookings("Ziel"), booked);
    fw::Clock::setSource([] { return QDateTime(QDate(2027, 9, 27), QTime(12, 0)); });
    EXPECT_EQ(synchronise("Termine.ics", "Ziel"), note(1, 7));
    EXPECT_EQ(bookings("Ziel").size(), booked.size() + 8);
    EXPECT_TRUE(
        bookings("Ziel").contains("Jour fixe|22.09.2027|15:00:00 Uhr|16:00:00 Uhr|01:00:00|60|T"));
}

// A calendar whose one event repeats without end from a day after the import is no calendar
// without events: its rule is named with no start and the day it begins, and nothing is booked.
TEST_F(ImportWindow, ACalendarOfARuleThatBeginsLaterIsNamedNotEmpty) {
    const BerlinTime berlin;
    fw::Clock::setSource([] { return QDateTime(QDate(2026, 12, 16), QTime(17, 0)); });
    const auto systemClock = qScopeGuard([] { fw::Clock::setSource({}); });
    book("Alt", "01.12.2026", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 0, true, ziel);
    const QStringList before = bookings("Ziel");
    put("Standup.ics",
        calendarOf({"BEGIN:VEVENT", "DTSTART:20270111T093000", "DTEND:20270111T094500",
                    "RRULE:FREQ=WEEKLY", "SUMMARY:Standup", "END:VEVENT"}));
    EXPECT_EQ(synchronise("Standup.ics", "Ziel"),
              "Die Daten wurden erfolgreich importiert!\rSerientermine ohne Ende wurden bis heute "
              "übernommen:\rStandup (Zeile 3): 0 Termine, beginnt am 11.01.2027");
    EXPECT_FALSE(bgImportError);
    EXPECT_EQ(bookings("Ziel"), before);
}

// Rules without end read late in the evening and just after midnight in Berlin, of calendars that
// name Sydney or New York: another program's, whose starts are booked on the desktop's clock, and
// the program's own export (with a rule written into it by hand), booked on the clock of the zone
// it names. Each is booked up to the day of the import on the clock its starts are booked on: a
// start that happened an hour ago is booked, one a day ahead on that clock is not, and a rule is
// said to begin later only where its first start lies after that day.
TEST_F(ImportWindow, ARuleWithoutEndIsBookedUpToTheDayOnTheClockOfItsStarts) {
    const BerlinTime berlin;
    QDateTime now;
    fw::Clock::setSource([&now] { return now; });
    const auto systemClock = qScopeGuard([] { fw::Clock::setSource({}); });
    const auto rule = [](const char* summary, const QString& start, const char* length) {
        return QStringList{
            "BEGIN:VEVENT", start, length, "RRULE:FREQ=DAILY", QString("SUMMARY:") + summary,
            "END:VEVENT"};
    };
    const QStringList abendrunde{"BEGIN:VEVENT",           "DTSTART:20261210T210000Z",
                                 "DTEND:20261210T220000Z", "RRULE:FREQ=WEEKLY",
                                 "SUMMARY:Abendrunde",     "END:VEVENT"};
    const QString google = "PRODID:-//Google Inc//Google Calendar 70.9054//EN";
    const QString ours = "PRODID:-//Korvane//KV-HT 2.0//EN";
    const QDateTime evening(QDate(2026, 12, 17), QTime(23, 15));
    const QDateTime night(QDate(2026, 12, 18), QTime(0, 20));
    struct Case {
        QDateTime now;
        QStringList calendar;
        QStringList bookings;
        QString note; // the lines of the rules without end
    };
    for (const Case& c :
         {Case{evening,
               QStringList{google, "X-WR-TIMEZONE:Australia/Sydney"} + abendrunde +
                   rule("Spätdienst", "DTSTART;TZID=Australia/Sydney:20261218T080000",
                        "DURATION:PT30M") +
                   rule("Frühstück", "DTSTART:20261218T073000", "DURATION:PT30M"),
               {"Abendrunde|10.12.2026|22:00:00 Uhr|23:00:00 Uhr|01:00:00|0|T",
                "Abendrunde|17.12.2026|22:00:00 Uhr|23:00:00 Uhr|01:00:00|0|T",
                "Spätdienst|17.12.2026|22:00:00 Uhr|22:30:00 Uhr|00:30:00|0|T"},
               "Abendrunde (Zeile 5): 2 Termine\rSpätdienst (Zeile 11): 1 Termin\rFrühstück "
               "(Zeile 17): 0 Termine, beginnt am 18.12.2026"},
          Case{night,
               QStringList{google, "X-WR-TIMEZONE:America/New_York"} + abendrunde +
                   rule("Spätschicht", "DTSTART;TZID=America/New_York:20261218T200000",
                        "DURATION:PT1H") +
                   rule("Frühstück", "DTSTART:20261218T000000", "DURATION:PT15M"),
               {"Abendrunde|10.12.2026|22:00:00 Uhr|23:00:00 Uhr|01:00:00|0|T",
                "Abendrunde|17.12.2026|22:00:00 Uhr|23:00:00 Uhr|01:00:00|0|T",
                "Frühstück|18.12.2026|00:00:00 Uhr|00:15:00 Uhr|00:15:00|0|T"},
               "Abendrunde (Zeile 5): 2 Termine\rSpätschicht (Zeile 11): 0 Termine, beginnt am "
               "19.12.2026\rFrühstück (Zeile 17): 1 Termin"},
          Case{evening,
               QStringList{ours, "X-WR-TIMEZONE:Australia/Sydney"} +
                   rule("Frühstück", "DTSTART:20261217T073000", "DURATION:PT30M"),
               {"Frühstück|17.12.2026|07:30:00 Uhr|08:00:00 Uhr|00:30:00|0|T",
                "Frühstück|18.12.2026|07:30:00 Uhr|08:00:00 Uhr|00:30:00|0|T"},
               "Frühstück (Zeile 5): 2 Termine"},
          Case{night,
               QStringList{ours, "X-WR-TIMEZONE:America/New_York"} +
                   rule("Frühstück", "DTSTART:20261217T073000", "DURATION:PT30M") +
                   rule("Standup", "DTSTART:20261218T090000", "DURATION:PT15M"),
               {"Frühstück|17.12.2026|07:30:00 Uhr|08:00:00 Uhr|00:30:00|0|T"},
               "Frühstück (Zeile 5): 1 Termin\rStandup (Zeile 11): 0 Termine, beginnt am "
               "18.12.2026"}}) {
        SCOPED_TRACE(c.calendar.mid(0, 2).join(" ").toStdString());
        now = c.now;
        db().execute("DELETE FROM T_SysActionLog");
        put("Termine.ics", calendarOf(c.calendar));
        select("Termine.ics");
        frmImport& w = frmImport::instance();
        w.cmbProjects->setCurrentText("Ziel");
        w.optComplete->setChecked(true);
        EXPECT_EQ(press(), "Die Daten wurden erfolgreich importiert!\rSerientermine ohne Ende "
                           "wurden bis heute übernommen:\r" +
                               c.note);
        EXPECT_EQ(bookings("Ziel"), c.bookings);
    }
}

// Money that a file gives without a time of day is booked at the moment of the import; a later
// synchronising finds it by text, day and amount, whatever its start. A cost with a time of day
// is found at that time only.
TEST_F(ImportWindow, SynchronisingFindsMoneyWithoutATimeWhateverItsStart) {
    QDateTime now(QDate(2026, 3, 9), QTime(10, 15));
    fw::Clock::setSource([&now] { return now; });
    const auto systemClock = qScopeGuard([] { fw::Clock::setSource({}); });
    put("Geld.csv", typedFile({"Taxi;30.05.2003;00:00:00 Uhr;00:00:00 Uhr;00:00:00;12,00;K",
                               "Zahlung;30.05.2003;-;-;00:00:00;-9,50;E",
                               "Porto;30.05.2003;-;00:00:00;00:00:00;1,45;K",
                               "Kabel;30.05.2003;11:00:00 Uhr;-;00:00:00;5,00;K"}));
    put("Stundenzettel.csv", fw::encode("Tätigkeit;Datum;Startzeit;Endzeit;Zeit;Betrag\r\n"
                                        "Hotel;30.05.2003;00:00:00;00:00:00;00:00:00;80,00\r\n",
                                        fw::Encoding::WindowsAnsi));
    put("Abweichend.csv", typedFile({"Taxi;30.05.2003;00:00:00 Uhr;00:00:00 Uhr;00:00:00;12,50;K",
                                     "Taxi 2;30.05.2003;00:00:00 Uhr;00:00:00 Uhr;00:00:00;12,00;K",
                                     "Taxi;31.05.2003;00:00:00 Uhr;00:00:00 Uhr;00:00:00;12,00;K",
                                     "Kabel;30.05.2003;11:30:00 Uhr;-;00:00:00;5,00;K",
                                     // held by the cost at 11:00
                                     "Kabel;30.05.2003;-;-;00:00:00;5,00;K"}));
    const QString ok = "Die Daten wurden erfolgreich importiert!";
    EXPECT_EQ(synchronise("Geld.csv", "Ziel"), ok);
    EXPECT_EQ(synchronise("Stundenzettel.csv", "Ziel"), ok);
    const QStringList taken{"Hotel|30.05.2003|10:15:00 Uhr|-|00:00:00|80|-",
                            "Kabel|30.05.2003|11:00:00 Uhr|-|00:00:00|5|-",
                            "Porto|30.05.2003|10:15:00 Uhr|-|00:00:00|1.45|-",
                            "Taxi|30.05.2003|10:15:00 Uhr|-|00:00:00|12|-",
                            "Zahlung|30.05.2003|10:15:00 Uhr|-|00:00:00|-9.5|-"};
    EXPECT_EQ(bookings("Ziel"), taken);

    now = now.addSecs(4 * 3600 + 25 * 60 + 7);
    EXPECT_EQ(synchronise("Geld.csv", "Ziel"), ok);
    EXPECT_EQ(synchronise("Stundenzettel.csv", "Ziel"), ok);
    EXPECT_EQ(bookings("Ziel"), taken) << "a later synchronising takes nothing";

    EXPECT_EQ(synchronise("Abweichend.csv", "Ziel"), ok);
    QStringList differing = taken;
    differing << "Kabel|30.05.2003|11:30:00 Uhr|-|00:00:00|5|-"
              << "Taxi 2|30.05.2003|14:40:07 Uhr|-|00:00:00|12|-"
              << "Taxi|30.05.2003|14:40:07 Uhr|-|00:00:00|12.5|-"
              << "Taxi|31.05.2003|14:40:07 Uhr|-|00:00:00|12|-";
    differing.sort();
    EXPECT_EQ(bookings("Ziel"), differing) << "a row differing in amount, text or date is taken";
    now = now.addDays(1);
    EXPECT_EQ(synchronise("Abweichend.csv", "Ziel"), ok);
    EXPECT_EQ(bookings("Ziel"), differing);
}

// A cost or revenue that differs from one the project holds only in its amount is taken; within a
// cent of it (80,004, as an earlier version stored it) it is held, with a time of day or without.
// Program time and an activity are held whatever amount the file gives, the writer prices them;
// a cost without a time of day is not held by program time of its text, day and amount.
TEST_F(ImportWindow, SynchronisingTakesMoneyThatDiffersOnlyInItsAmount) {
    fw::Clock::setSource([] { return QDateTime(QDate(2026, 3, 9), QTime(10, 15)); });
    const auto systemClock = qScopeGuard([] { fw::Clock::setSource({}); });
    put("Bestand.csv", typedFile({"Hotel;10.01.2020;14:00:00 Uhr;-;00:00:00;89,99;K",
                                  "Porto;10.01.2020;00:00:00 Uhr;-;00:00:00;3,20;K",
                                  "Zahlung;10.01.2020;00:00:00 Uhr;-;00:00:00;-9,50;E",
                                  "Kopie;10.01.2020;15:00:00 Uhr;15:30:00 Uhr;00:30:00;12,00;P",
                                  "Beratung;10.01.2020;16:00:00 Uhr;17:00:00 Uhr;01:00:00;60,00;T",
                                  "Kabel;10.01.2020;11:00:00 Uhr;11:05:00 Uhr;00:05:00;1,45;P"}));
    put("Neu.csv", typedFile({"Hotel;10.01.2020;14:00:00 Uhr;-;00:00:00;90,00;K",
                              "Porto;10.01.2020;00:00:00 Uhr;-;00:00:00;3,30;K",
                              "Zahlung;10.01.2020;00:00:00 Uhr;-;00:00:00;-19,00;E",
                              "Taxi;10.01.2020;09:00:00 Uhr;-;00:00:00;80,00;K",
                              "Parken;10.01.2020;00:00:00 Uhr;00:00:00 Uhr;00:00:00;5,00;K",
                              "Kopie;10.01.2020;15:00:00 Uhr;15:30:00 Uhr;00:30:00;99,00;P",
                              "Beratung;10.01.2020;16:00:00 Uhr;17:00:00 Uhr;01:00:00;75,00;T",
                              "Kabel;10.01.2020;00:00:00 Uhr;00:00:00 Uhr;00:00:00;1,45;K"}));
    select("Bestand.csv");
    frmImport& w = frmImport::instance();
    w.cmbProjects->setCurrentText("Ziel");
    w.optComplete->setChecked(true);
    const QString ok = "Die Daten wurden erfolgreich importiert!";
    ASSERT_EQ(press(), ok);
    book("Taxi", "10.01.2020", "09:00:00 Uhr", "-", "00:00:00", 80.004, false, ziel);
    book("Parken", "10.01.2020", "08:12:00 Uhr", "-", "00:00:00", 5.004, false, ziel);
    const QStringList held = bookings("Ziel");

    EXPECT_EQ(synchronise("Neu.csv", "Ziel"), ok);
    QStringList taken = held;
    taken << "Hotel|10.01.2020|14:00:00 Uhr|-|00:00:00|90|-"
          << "Porto|10.01.2020|00:00:00 Uhr|-|00:00:00|3.3|-"
          << "Zahlung|10.01.2020|00:00:00 Uhr|-|00:00:00|-19|-"
          << "Kabel|10.01.2020|10:15:00 Uhr|-|00:00:00|1.45|-";
    taken.sort();
    EXPECT_EQ(bookings("Ziel"), taken);
    EXPECT_EQ(synchronise("Neu.csv", "Ziel"), ok);
    EXPECT_EQ(bookings("Ziel"), taken) << "the second synchronising takes nothing";
}

namespace {

// Imports as the user does: a click on the file's row, the project chosen in the popup (or
// "Projekt erstellen" ticked with a click), a click on the way to import and on "Import".
class ImportByClicks : public ImportWindow {
protected:
    void SetUp() override {
        ImportWindow::SetUp();
        fw::Clock::setSource([] { return QDateTime(QDate(2026, 3, 9), QTime(10, 15)); });
    }
    void TearDown() override {
        fw::Clock::setSource({});
        ImportWindow::TearDown();
    }
    // project: empty to make one for the file.
    QString importByClicks(const QString& file, const QString& project, bool sync) {
        frmImport& w = window();
        fw::ListBox& files = *w.lstImportFiles;
        QTest::mouseClick(files.viewport(), Qt::LeftButton, {},
                          pointOf(files, rows().indexOf(file)));
        const auto tick = [](QAbstractButton* button) {
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        };
        if (project.isEmpty() != w.chkCreateProject->isChecked())
            tick(w.chkCreateProject);
        if (!project.isEmpty())
            w.cmbProjects->setCurrentText(project);
        tick(sync ? w.optSync : w.optComplete);
        newAnswers();
        QTest::mouseClick(w.cmdImport, Qt::LeftButton);
        return messages();
    }
};

const QString kImported = "Die Daten wurden erfolgreich importiert!";

} // namespace

// A file with two equal costs without a time of day and two equal ones at noon, synchronised into
// a project that holds none of them: each row is booked, as "Projekt erstellen" books them; into
// a project that holds one of each, one more of each; once more, none.
TEST_F(ImportByClicks, SynchronisingCountsEqualRowsAgainstWhatTheProjectHeldBefore) {
    const QString kaffee = "Kaffee;10.01.2020;-;-;00:00:00;3,50;K";
    const QString parken = "Parken;10.01.2020;12:00:00 Uhr;-;00:00:00;2,00;K";
    put("Doppelt.csv", typedFile({kaffee, kaffee, parken, parken}));
    put("Einmal.csv", typedFile({kaffee, parken}));
    const QStringList one{"Kaffee|10.01.2020|10:15:00 Uhr|-|00:00:00|3.5|-",
                          "Parken|10.01.2020|12:00:00 Uhr|-|00:00:00|2|-"};
    const QStringList two{one[0], one[0], one[1], one[1]};

    EXPECT_EQ(importByClicks("Doppelt.csv", "Ziel", true), kImported);
    EXPECT_EQ(bookings("Ziel"), two);
    EXPECT_EQ(importByClicks("Doppelt.csv", "", false), kImported);
    EXPECT_EQ(bookings("Doppelt"), two);

    EXPECT_EQ(importByClicks("Einmal.csv", "", false), kImported);
    ASSERT_EQ(bookings("Einmal"), one);
    EXPECT_EQ(importByClicks("Doppelt.csv", "Einmal", true), kImported);
    EXPECT_EQ(bookings("Einmal"), two);
    EXPECT_EQ(importByClicks("Doppelt.csv", "Einmal", true), kImported);
    EXPECT_EQ(bookings("Einmal"), two);
}

// Amounts stored as a file gave them, with three or four decimals, against the file's amounts
// synchronised: money is held where both amounts are shown alike, each rounded once to the cent
// (80,005 and 80,01; 2,675 and 1,005, whose doubles lie a hair below the half cent, and 2,68 and
// 1,01; -19,995 and -20,00), and booked where they are shown apart, however close (80,0051 and
// 80,0049).
TEST_F(ImportByClicks, SynchronisingComparesAmountsAsTheyAreShown) {
    put("Bestand.csv", typedFile({"Taxi;10.01.2020;09:00:00 Uhr;-;00:00:00;80,005;K",
                                  "Bus;10.01.2020;09:00:00 Uhr;-;00:00:00;2,675;K",
                                  "Hotel;10.01.2020;09:00:00 Uhr;-;00:00:00;80,01;K",
                                  "Kaffee;10.01.2020;-;-;00:00:00;1,005;K",
                                  "Zahlung;10.01.2020;09:00:00 Uhr;-;00:00:00;-19,995;E",
                                  "Porto;10.01.2020;09:00:00 Uhr;-;00:00:00;80,0051;K"}));
    put("Neu.csv", typedFile({"Taxi;10.01.2020;09:00:00 Uhr;-;00:00:00;80,01;K",
                              "Bus;10.01.2020;09:00:00 Uhr;-;00:00:00;2,68;K",
                              "Hotel;10.01.2020;09:00:00 Uhr;-;00:00:00;80,005;K",
                              "Kaffee;10.01.2020;-;-;00:00:00;1,01;K",
                              "Zahlung;10.01.2020;09:00:00 Uhr;-;00:00:00;-20,00;E",
                              "Porto;10.01.2020;09:00:00 Uhr;-;00:00:00;80,0049;K"}));
    ASSERT_EQ(importByClicks("Bestand.csv", "Ziel", false), kImported);
    QStringList held = bookings("Ziel");
    ASSERT_TRUE(held.contains("Taxi|10.01.2020|09:00:00 Uhr|-|00:00:00|80.005|-"));

    EXPECT_EQ(importByClicks("Neu.csv", "Ziel", true), kImported);
    held << "Porto|10.01.2020|09:00:00 Uhr|-|00:00:00|80.0049|-";
    held.sort();
    EXPECT_EQ(bookings("Ziel"), held);
    EXPECT_EQ(importByClicks("Neu.csv", "Ziel", true), kImported);
    EXPECT_EQ(bookings("Ziel"), held);
}

// A cost twice without a time of day and once at 18:30, in each order of the rows, synchronised
// four times into a project without it: the first time books the three rows, each later time
// none, wherever the timed row stands.
TEST_F(ImportByClicks, SynchronisingAgainAddsNothingInAnyOrderOfTimedAndUntimedRows) {
    const struct {
        QString text;
        QString amount; // as the file gives it
        QString stored; // as the list reads it back
    } costs[] = {{"Taxi", "9,00", "9"}, {"Bus", "2,80", "2.8"}};
    for (const auto& cost : costs)
        for (const int timedAt : {0, 1, 2}) {
            SCOPED_TRACE(cost.text.toStdString() + ", the timed row at " + std::to_string(timedAt));
            db().execute("DELETE FROM T_SysActionLog WHERE dProjectKey = ?", {ziel});
            QStringList rows(3, cost.text + ";13.01.2020;-;-;00:00:00;" + cost.amount + ";K");
            rows[timedAt] = cost.text + ";13.01.2020;18:30:00 Uhr;-;00:00:00;" + cost.amount + ";K";
            put("Kosten.csv", typedFile(rows));
            const QString untimed = cost.text + "|13.01.2020|10:15:00 Uhr|-|00:00:00|";
            const QString amount = cost.stored + "|-";
            const QStringList booked{untimed + amount, untimed + amount,
                                     cost.text + "|13.01.2020|18:30:00 Uhr|-|00:00:00|" + amount};
            for (int time = 1; time <= 4; ++time) {
                EXPECT_EQ(importByClicks("Kosten.csv", "Ziel", true), kImported);
                EXPECT_EQ(bookings("Ziel"), booked) << "synchronised " << time << " times";
            }
        }
}

namespace {

// How the import is chosen in the window.
enum class Way { Replacing, Adding, SynchronisingACalendar, IntoANewProject, WholeFolder };

struct NoWrites {
    const char* name;
    Way way;
    bool diskFull; // else the folder lost its write access
    bool changeWaits;
    // The disk runs full when the import inserts its first booking, else before "Import".
    bool atAnInsert = false;
    // The disk takes the start of the import and runs full when the import is kept at its end.
    bool atTheEnd = false;
};

void PrintTo(const NoWrites& c, std::ostream* os) {
    *os << c.name;
}

// The database moved onto a disk of its own, which runs full or whose folder loses its write
// access; the project "Ziel" holds a booking, committed.
class ImportOnADiskOfItsOwn : public ImportByClicks {
protected:
    void SetUp() override {
        ImportByClicks::SetUp();
        book("Alt", "01.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 5, true, ziel);
        db().commit();
        ASSERT_TRUE(QDir().mkpath(databaseFolder()));
        disk = std::make_unique<FullFolder>(databaseFolder(), 16 * 1024);
        if (!disk->active())
            GTEST_SKIP() << "the machine does not allow mounting";
        const QString earlier = db().databaseFile;
        gActiveProjectsDB.reset();
        ASSERT_TRUE(QFile::copy(earlier, databaseFile()));
        ASSERT_TRUE(CProjects().CreateProjectsDB(databaseFolder(), false));
        ASSERT_TRUE(ActionLog::PrepareViews(db()));
    }
    void TearDown() override {
        readOnly.reset();
        ImportByClicks::TearDown();
    }

    QString databaseFolder() const { return path("Platte/"); }
    QString databaseFile() const { return databaseFolder() + "HortalProjects.ht"; }
    // onMessage: what is done as each message shows, before it is answered.
    QString importAs(Way way, const QString& file, const std::function<void()>& onMessage = {}) {
        if (way != Way::WholeFolder)
            return importByClicks(file, way == Way::IntoANewProject ? "" : "Ziel",
                                  way == Way::Adding || way == Way::SynchronisingACalendar);
        frmImport& w = window();
        if (!w.chkComplete->isChecked())
            QTest::mouseClick(w.chkComplete, Qt::LeftButton, {},
                              QPoint(6, w.chkComplete->height() / 2));
        newAnswers(onMessage);
        QTest::mouseClick(w.cmdImport, Qt::LeftButton);
        return messages();
    }

    std::unique_ptr<FullFolder> disk;
    std::unique_ptr<ReadOnlyFolder> readOnly;
};

// Room on the disk for the start of an import of 300 bookings, and too little to keep it.
constexpr qint64 kRoomForTheStart = 384 * 1024;

class ImportOnAFolderThatTakesNoWrites : public ImportOnADiskOfItsOwn,
                                         public ::testing::WithParamInterface<NoWrites> {};

} // namespace

// "Import" while the database's folder takes no writes (its disk has run full before the import,
// at a booking or when the import is kept at its end, or it lost its write access), replacing,
// adding, synchronising a calendar, into a new project or the whole folder, whether or not a
// change since the last commit waits to be written: the file is not called faulty, the message
// names the folder and the cause and says that nothing was imported; the database holds what it
// held, in memory and in its file, the change that waited goes on waiting and nothing else
// waits. Once the folder takes writes again, the change is written and the same file imports.
TEST_P(ImportOnAFolderThatTakesNoWrites, IsRefusedAndWhatWaitsIsKept) {
    const NoWrites c = GetParam();
    const bool calendar = c.way == Way::SynchronisingACalendar;
    const QString name = c.way == Way::IntoANewProject ? "Neu.csv"
                         : calendar                    ? "Ziel.ics"
                                                       : "Ziel.csv";
    QStringList rows;
    for (int row = 0; row < 300; ++row)
        rows << (calendar ? QString("BEGIN:VEVENT\r\nDTSTART:%1T080000\r\nDTEND:%1T093000\r\n"
                                    "SUMMARY:Besprechung %2\r\nEND:VEVENT")
                                .arg(QDate(2003, 1, 1).addDays(row).toString("yyyyMMdd"))
                                .arg(row)
                          : QString("Besprechung %1;30.05.2003;08:00:00 Uhr;09:30:00 Uhr;01:30:00;"
                                    "75,00;T")
                                .arg(row));
    put(name, calendar ? calendarOf(rows) : typedFile(rows));
    if (c.changeWaits) {
        ASSERT_TRUE(CProjects().AddNewProject("Danach"));
    }
    const QStringList held = bookings("Ziel");
    const QStringList stored = tableDumpOf(databaseFile());
    std::optional<FillAtABooking> fill;
    if (c.atAnInsert) {
        fill.emplace(db(), *disk);
    } else if (c.atTheEnd) {
        disk->fillLeaving(kRoomForTheStart);
    } else if (c.diskFull) {
        disk->fill();
    } else {
        readOnly = std::make_unique<ReadOnlyFolder>(databaseFolder());
        if (!readOnly->active())
            GTEST_SKIP() << "the write access cannot be taken here";
    }

    const QString told = importAs(c.way, name);
    if (c.atAnInsert) {
        EXPECT_TRUE(fill->filled());
    }
    const QString notSaved = "Es wurde nichts importiert. KV-Horatally kann im Ordner „" +
                             databaseFolder().chopped(1) + "“ nicht speichern: ";
    const QString dataStays =
        QString(" Ihre Daten bleiben, wie sie vor dem Import waren. Die Datei lässt sich "
                "importieren, sobald %1:\r")
            .arg(c.diskFull ? "wieder Platz frei ist" : "dort wieder geschrieben werden kann") +
        out.filePath("import/" + name) +
        (c.way == Way::WholeFolder ? "\nDiese Dateien konnten nicht importiert werden:\r" + name
                                   : QString());
    if (c.diskFull) {
        EXPECT_EQ(told, notSaved + "Auf dem Laufwerk ist kein Platz mehr frei." + dataStays);
    } else {
        EXPECT_TRUE(told.startsWith(notSaved)) << told.toStdString();
        EXPECT_TRUE(told.endsWith(dataStays)) << told.toStdString();
    }
    EXPECT_EQ(bookings("Ziel"), held);
    EXPECT_FALSE(CProjects().IsProjectAvailable("Neu"));
    EXPECT_EQ(CProjects().IsProjectAvailable("Danach"), c.changeWaits);
    // Nothing of the import waits to be written. (Where the folder lost its write access, the
    // active project set back after a refused new project waits, as any change does.)
    if (c.diskFull || c.changeWaits) {
        EXPECT_EQ(db().keepsChangesInMemory(), c.changeWaits);
    }

    // The folder takes writes again: the file holds what it held; the next commit writes what
    // waited, and the file imports.
    fill.reset();
    readOnly.reset();
    disk->free();
    EXPECT_EQ(tableDumpOf(databaseFile()), stored);
    db().commit();
    EXPECT_FALSE(db().keepsChangesInMemory());
    EXPECT_EQ(CProjects().IsProjectAvailable("Danach"), c.changeWaits);
    EXPECT_EQ(importAs(c.way, name),
              c.way == Way::WholeFolder
                  ? "Alle Projektdaten wurden erfolgreich importiert\n" + kImported
                  : kImported);
    EXPECT_EQ(bookings(c.way == Way::IntoANewProject ? "Neu" : "Ziel").size(),
              c.way == Way::Adding || calendar ? 301 : 300);
}

INSTANTIATE_TEST_SUITE_P(
    Import, ImportOnAFolderThatTakesNoWrites,
    ::testing::Values(
        NoWrites{"DiskFullReplacing", Way::Replacing, true, false},
        NoWrites{"DiskFullAdding", Way::Adding, true, false},
        NoWrites{"DiskFullIntoANewProject", Way::IntoANewProject, true, false},
        NoWrites{"DiskFullWholeFolder", Way::WholeFolder, true, false},
        NoWrites{"DiskFullWithAChangeWaiting", Way::Replacing, true, true},
        NoWrites{"DiskFullAtAnInsert", Way::Replacing, true, false, true},
        NoWrites{"DiskFullAddingAtAnInsert", Way::Adding, true, false, true},
        NoWrites{"DiskFullSynchronisingACalendar", Way::SynchronisingACalendar, true, false},
        NoWrites{"DiskFullSynchronisingACalendarAtAnInsert", Way::SynchronisingACalendar, true,
                 false, true},
        NoWrites{"DiskFullAtTheEnd", Way::Replacing, true, false, false, true},
        NoWrites{"DiskFullAtTheEndIntoANewProject", Way::IntoANewProject, true, false, false, true},
        NoWrites{"DiskFullAtTheEndSynchronisingACalendar", Way::SynchronisingACalendar, true, false,
                 false, true},
        NoWrites{"NoWriteAccessReplacing", Way::Replacing, false, false},
        NoWrites{"NoWriteAccessIntoANewProject", Way::IntoANewProject, false, false},
        NoWrites{"NoWriteAccessWithAChangeWaiting", Way::Adding, false, true}),
    [](const ::testing::TestParamInfo<NoWrites>& info) { return std::string(info.param.name); });

// The whole folder, two files of 3,000 rows (one of them for a new project), on a disk with
// 256 KB left: the disk takes the start of the import and runs full when the change is kept at
// its end. The import is refused naming the disk and both files, and nothing of it is kept, the
// new project neither; nothing waits to be written, and no message says that anything will be
// saved later. Once there is room the same files import.
TEST_F(ImportOnADiskOfItsOwn, AFolderImportTheDiskStopsAtItsEndIsRefusedNamingTheDisk) {
    QStringList rows;
    for (int row = 0; row < 3000; ++row)
        rows << QString("Besprechung %1;30.05.2003;08:00:00 Uhr;09:30:00 Uhr;01:30:00;75,00;T")
                    .arg(row);
    put("Neu.csv", typedFile(rows));
    put("Ziel.csv", typedFile(rows));
    const QStringList held = bookings("Ziel");
    // What the file holds of the tables an import writes; the window places the navigator keeps
    // are saved beside the import.
    const auto bookingsAndProjectsIn = [](const QString& file) {
        QStringList rows = tableDumpOf(file);
        rows.removeIf([](const QString& row) {
            return !row.startsWith("T_SysActionLog|") && !row.startsWith("T_SysProjects|");
        });
        return rows;
    };
    const QStringList stored = bookingsAndProjectsIn(databaseFile());
    QStringList laterSaved;
    fw::WriteProblems::setListener(
        [&](const QString& file, fw::WriteProblems::Cause) { laterSaved << file; });
    const auto noListener = qScopeGuard([] { fw::WriteProblems::setListener({}); });
    disk->fillLeaving(256 * 1024);
    window();
    FillProjectSwitcher();
    const QStringList before = state();
    QList<QStringList> whileTold;

    const QString told = importAs(Way::WholeFolder, QString(), [&] { whileTold << state(); });
    QCoreApplication::processEvents();
    // The navigator lists no project made for the import while the messages say why.
    EXPECT_EQ(whileTold, QList<QStringList>(2, before));
    EXPECT_EQ(told, "Es wurde nichts importiert. KV-Horatally kann im Ordner „" +
                        databaseFolder().chopped(1) +
                        "“ nicht speichern: Auf dem Laufwerk ist kein Platz mehr frei. Ihre Daten "
                        "bleiben, wie sie vor dem Import waren. Die Dateien lassen sich "
                        "importieren, sobald wieder Platz frei ist:\r" +
                        out.filePath("import/Neu.csv") + "\r" + out.filePath("import/Ziel.csv") +
                        "\nDiese Dateien konnten nicht importiert werden:\rNeu.csv\rZiel.csv");
    EXPECT_EQ(bookings("Ziel"), held);
    EXPECT_FALSE(CProjects().IsProjectAvailable("Neu"));
    EXPECT_FALSE(db().keepsChangesInMemory());
    EXPECT_EQ(laterSaved, QStringList());
    EXPECT_EQ(bookingsAndProjectsIn(databaseFile()), stored);

    disk->free();
    EXPECT_EQ(importAs(Way::WholeFolder, QString()),
              "Alle Projektdaten wurden erfolgreich importiert\n" + kImported);
    EXPECT_EQ(bookings("Neu").size(), 3000);
    EXPECT_EQ(bookings("Ziel").size(), 3000);
}

// A cost and a revenue keep their amounts in a project whose list prices a program of their
// text (letter case ignored), replacing and synchronising; a program row takes the price.
TEST_F(ImportWindow, CostsAndRevenuesKeepTheirAmountsWhereTheirTextIsPriced) {
    db().execute("INSERT INTO T_SysPrograms (TKey, dProjectKey, sProgram, dPrice) VALUES (900, ?, "
                 "'Excel', 60), (901, ?, 'Word', 80)",
                 {ziel, ziel});
    put("Geld.csv", kTyped + "excel;30.05.2003;11:00:00 Uhr;-;00:00:00;49,90;K\r"
                             "Word;30.05.2003;12:00:00 Uhr;-;00:00:00;250,00;E\r"
                             "Excel;30.05.2003;08:00:00 Uhr;09:30:00 Uhr;01:30:00;10,00;P\r");
    for (const bool sync : {false, true}) {
        SCOPED_TRACE(sync ? "synchronising" : "replacing");
        db().execute("DELETE FROM T_SysActionLog WHERE dProjectKey = ?", {ziel});
        select("Geld.csv");
        frmImport& w = frmImport::instance();
        w.cmbProjects->setCurrentText("Ziel");
        (sync ? w.optSync : w.optComplete)->setChecked(true);
        EXPECT_EQ(press(), "Die Daten wurden erfolgreich importiert!");
        EXPECT_EQ(bookings("Ziel"),
                  (QStringList{"Excel|30.05.2003|08:00:00 Uhr|09:30:00 Uhr|01:30:00|90|-",
                               "Word|30.05.2003|12:00:00 Uhr|-|00:00:00|-250|-",
                               "excel|30.05.2003|11:00:00 Uhr|-|00:00:00|49.9|-"}));
    }
}

// A name longer than the list is wide is elided and shown whole as the row's tip.
TEST_F(ImportWindow, TheFileListShowsWholeNames) {
    const QString name = "Kundenprojekt Müller Nord – Abrechnung März 2025 und April 2025.csv";
    put(name, "");
    put("Kurz.csv", "");
    fw::ListBox& list = *window().lstImportFiles;
    ASSERT_EQ(rows().size(), 2);
    EXPECT_GE(list.columnWidth(0), list.viewport()->width());
    for (int row = 0; row < list.ListCount(); ++row) {
        QTreeWidgetItem& item = *list.topLevelItem(row);
        const bool fits =
            list.fontMetrics().horizontalAdvance(item.text(0)) < list.columnWidth(0) - 8;
        EXPECT_TRUE(fits || item.toolTip(0) == item.text(0)) << item.text(0).toStdString();
    }
    EXPECT_EQ(list.topLevelItem(rows().indexOf(name))->toolTip(0), name);
}

// A user exports every project into the import folder, loses the bookings and imports the
// folder again, replacing: each project holds its bookings again, a cost booked without times at
// the moment the list showed for it, and a second export writes the same files.
TEST_F(ImportWindow, ReimportsAFolderOfExportedProjects) {
    for (const bool windows : {false, true}) {
        SCOPED_TRACE(windows ? "Windows" : "Macintosh");
        db().execute("DELETE FROM T_SysActionLog");
        book("Word – Bericht", "01.03.2025", "09:00:00 Uhr", "10:30:00 Uhr", "01:30:00", 75.5,
             false);
        book("Planung für Kunde\rzweite Zeile; Phase ä", "02.03.2025", "10:00:00 Uhr",
             "12:00:00 Uhr", "02:00:00", 1234.5, true);
        book("Angebot \"Nord\"; Größe 5\" C:\\Daten\\neu\\\rzweite \"Zeile\"", "02.03.2025",
             "13:00:00 Uhr", "14:00:00 Uhr", "01:00:00", 10, true);
        book("Material € Uhr", "03.03.2025", "12:00:00 Uhr", "-", "00:00:00", 49.99, false);
        book("Zahlung", "04.03.2025", "13:00:00 Uhr", "-", "00:00:00", -2000, false);
        // A cost as the costs window books it: without date and times.
        ASSERT_TRUE(
            CProjects().AddInProgramLog("Ziel", 0, "Porto", "-", "-", "-", "-", 5, false, false));
        const QStringList exported = bookings("Export");
        target = out.filePath("import");
        newAnswers();
        ExportAllProjects(false, windows);
        const QByteArray exportFile = read(folder + "Export.csv");
        const QByteArray zielFile = read(folder + "Ziel.csv");
        ASSERT_FALSE(zielFile.isEmpty());

        db().execute("DELETE FROM T_SysActionLog");
        db().commit();
        frmImport& w = window();
        w.chkComplete->setChecked(true);
        EXPECT_EQ(press(), "Alle Projektdaten wurden erfolgreich importiert\nDie Daten wurden "
                           "erfolgreich importiert!");
        EXPECT_EQ(bookings("Export"), exported);
        EXPECT_EQ(bookings("Ziel"), QStringList{"Porto|02.06.2025|08:00:00 Uhr|-|00:00:00|5|-"});
        expectKeptSumsAgree();

        QDir(out.path()).mkpath("wieder");
        target = out.filePath("wieder");
        newAnswers();
        ExportAllProjects(false, windows);
        EXPECT_EQ(read(target + "/Export.csv"), exportFile);
        EXPECT_EQ(read(target + "/Ziel.csv"), zielFile);
        w.close();
    }
}

TEST_F(ImportWindow, TheFolderButtonStoresTheChosenFolder) {
    QDir(out.path()).mkpath("anders");
    file("anders/Mehr.csv", "");
    target = out.filePath("anders");
    newAnswers();
    window().cmdChangeImportFolder->click();
    EXPECT_EQ(LoadOptionString(0, "ImportPath"), target + "/");
    EXPECT_EQ(rows(), QStringList{"Mehr.csv"});
    target.clear();
    newAnswers();
    window().cmdChangeImportFolder->click();
    EXPECT_EQ(LoadOptionString(0, "ImportPath"), out.filePath("anders") + "/");
}

TEST_F(ImportWindow, EscapeAndReturnCloseTheWindow) {
    for (const int key : {Qt::Key_Escape, Qt::Key_Return}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&window(), &press);
        EXPECT_FALSE(frmImport::exists());
    }
}

TEST_F(ImportWindow, TheMenuOpensTheWindow) {
    ShowImport();
    ASSERT_TRUE(frmImport::exists());
    EXPECT_TRUE(frmImport::instance().isVisible());
    EXPECT_EQ(frmImport::instance().windowTitle(), "Import");
}

// Clicks "Abbrechen" in the import's progress window once it shows the stage, as a user would,
// or asks the program to quit from outside there, as the desktop's SIGTERM does; the import
// processes posted calls while it runs, not timers. With atLastStep only once the stage's bar is
// full: every row written, the import's last step under way. How often it was found.
class CancelAt {
public:
    explicit CancelAt(const QString& stage, bool byQuit = false, bool atLastStep = false)
        : m_stage(stage), m_byQuit(byQuit), m_atLastStep(atLastStep) {
        post();
    }
    int clicks = 0;
    QString seen;

private:
    void post() {
        QMetaObject::invokeMethod(
            qApp, [this] { look(); }, Qt::QueuedConnection);
    }
    void look() {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* cancel = window->findChild<QPushButton*>("cmdCancel");
            auto* label = window->findChild<QLabel*>();
            if (!cancel || !window->isVisible() || !label || !label->text().contains(m_stage))
                continue;
            auto* bar = window->findChild<QProgressBar*>();
            if (m_atLastStep && (!bar || bar->value() < bar->maximum()))
                continue;
            seen = label->text();
            ++clicks;
            if (m_byQuit)
                fw::QuitRequest::raise();
            else
                QTest::mouseClick(cancel, Qt::LeftButton);
            return;
        }
        post();
    }
    QString m_stage;
    bool m_byQuit;
    bool m_atLastStep;
};

// A booking file of 2000 rows.
QByteArray longFile() {
    QByteArray csv = kTyped;
    for (int i = 0; i < 2000; ++i)
        csv += "Zeile " + QByteArray::number(i) + ";30.05.2003;08:00;09:30;01:30:00;75,00;T\r";
    return csv;
}

// A file of 2000 bookings into "Ziel", and the same as a calendar.
void putLongFiles(const std::function<void(const QString&, const QByteArray&)>& put) {
    QByteArray ics = "BEGIN:VCALENDAR\r\n";
    for (int i = 0; i < 2000; ++i)
        ics += "BEGIN:VEVENT\r\nDTSTART:20250301T080000\r\nDTEND:20250301T090000\r\nSUMMARY:"
               "Termin\r\nEND:VEVENT\r\n";
    put("Ziel.csv", longFile());
    put("Ziel.ics", ics + "END:VCALENDAR\r\n");
}

// An import that runs for a while shows its progress, stage by stage; "Abbrechen" in any stage
// ends it with nothing imported, also in a replacing import, and says so.
TEST_F(ImportWindow, ALongImportShowsItsProgressAndItsCancelChangesNothing) {
    book("Alt", "01.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 5, true, ziel);
    const QStringList before = bookings("Ziel");
    const QStringList elsewhere = bookings("Export");
    putLongFiles([this](const QString& name, const QByteArray& bytes) { put(name, bytes); });
    ImportProgress::setShowAfter(0);
    struct Case {
        const char* file;
        const char* stage;
    };
    for (const Case& c :
         {Case{"Ziel.ics", "Der Kalender wird gelesen"}, Case{"Ziel.csv", "Die Datei wird geprüft"},
          Case{"Ziel.csv", "Die Buchungen werden gespeichert"},
          Case{"Ziel.ics", "Die Buchungen werden gespeichert"}}) {
        SCOPED_TRACE(std::string(c.file) + " " + c.stage);
        frmImport& w = window();
        w.cmbProjects->setCurrentText("Ziel");
        w.optComplete->setChecked(true);
        w.lstImportFiles->setListIndex(rows().indexOf(c.file));
        const CancelAt user(QString::fromUtf8(c.stage));
        EXPECT_EQ(press(), "Der Import wurde abgebrochen, es wurde nichts importiert.");
        EXPECT_EQ(user.clicks, 1);
        EXPECT_TRUE(user.seen.startsWith(QStringLiteral("Import: ") + c.file))
            << user.seen.toStdString();
        EXPECT_EQ(bookings("Ziel"), before);
        EXPECT_EQ(bookings("Export"), elsewhere);
    }
    // Not cancelled, the same file is imported.
    frmImport& w = window();
    w.cmbProjects->setCurrentText("Ziel");
    w.optComplete->setChecked(true);
    w.lstImportFiles->setListIndex(rows().indexOf("Ziel.csv"));
    EXPECT_EQ(press(), "Die Daten wurden erfolgreich importiert!");
    EXPECT_EQ(bookings("Ziel").size(), 2000);
    ImportProgress::setShowAfter(2000);
}

// The desktop asks the program to quit (SIGTERM at a logout) while the bookings are written: the
// import ends as its cancel would, with nothing imported, and asks nothing, as nobody is there
// to answer; the quit follows once it has ended.
TEST_F(ImportWindow, AQuitFromOutsideEndsTheImportAsItsCancelDoes) {
    book("Alt", "01.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 5, true, ziel);
    const QStringList before = bookings("Ziel");
    putLongFiles([this](const QString& name, const QByteArray& bytes) { put(name, bytes); });
    ImportProgress::setShowAfter(0);
    frmImport& w = window();
    w.cmbProjects->setCurrentText("Ziel");
    w.lstImportFiles->setListIndex(rows().indexOf("Ziel.csv"));
    const CancelAt desktop(QStringLiteral("Die Buchungen werden gespeichert"), true);
    EXPECT_EQ(press(), "");
    EXPECT_EQ(desktop.clicks, 1);
    EXPECT_EQ(bookings("Ziel"), before);
    fw::QuitRequest::clear();
    ImportProgress::setShowAfter(2000);
}

// Whether the status window covered a message: it shows while the message does.
class StatusUnderMessages {
public:
    explicit StatusUnderMessages(std::unique_ptr<DialogAnswers>& answers) {
        answers.reset();
        answers = std::make_unique<DialogAnswers>([this](QDialog& dialog) {
            covered =
                covered || (frmImportState::exists() && frmImportState::instance().isVisible());
            DialogAnswers::pressDefault(dialog);
        });
    }
    bool covered = false;
};

// A user imports a long file into a project made for it and cancels while the bookings are
// written, or the desktop ends the program there: the project is gone with the bookings, the
// program and its navigator show the project active before, the message of the cancel lies above
// the status window, and the same import runs again.
TEST_F(ImportWindow, ACancelledImportLeavesNoProjectItMade) {
    SaveOption(0, "ShowProjectSwitch", "Null", "-1", "Null");
    FillProjectSwitcher();
    book("Alt", "01.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 5, true, ziel);
    put("Neu.csv", longFile());
    ImportProgress::setShowAfter(0);
    const QStringList before = state();
    ASSERT_TRUE(before.contains("Navigator: Ziel")) << before.join('\n').toStdString();
    for (const bool byQuit : {false, true}) {
        SCOPED_TRACE(byQuit ? "a quit from outside" : "Abbrechen");
        frmImport& w = window();
        w.chkCreateProject->setChecked(true);
        select("Neu.csv");
        const CancelAt user(QStringLiteral("Die Buchungen werden gespeichert"), byQuit);
        const StatusUnderMessages status(answers);
        w.cmdImport->click();
        EXPECT_EQ(messages(),
                  byQuit ? "" : "Der Import wurde abgebrochen, es wurde nichts importiert.");
        EXPECT_EQ(user.clicks, 1);
        EXPECT_FALSE(status.covered);
        EXPECT_FALSE(CProjects().IsProjectAvailable("Neu"));
        EXPECT_EQ(state(), before);
        fw::QuitRequest::clear();
    }
    frmImport& w = window();
    w.chkCreateProject->setChecked(true);
    select("Neu.csv");
    EXPECT_EQ(press(), "Die Daten wurden erfolgreich importiert!");
    EXPECT_EQ(bookings("Neu").size(), 2000);
    EXPECT_EQ(sgActiveProject, "Neu");
    ImportProgress::setShowAfter(2000);
}

// The last step of an import (the kept sums of every row, its end) runs for seconds on a large
// file with the bar full: "Abbrechen" or a quit from outside then still keeps nothing of it.
TEST_F(ImportWindow, ACancelInTheImportsLastStepKeepsNothing) {
    SaveOption(0, "ShowProjectSwitch", "Null", "-1", "Null");
    FillProjectSwitcher();
    put("Neu.csv", longFile());
    ImportProgress::setShowAfter(0);
    const QStringList before = state();
    for (const bool byQuit : {false, true}) {
        SCOPED_TRACE(byQuit ? "a quit from outside" : "Abbrechen");
        frmImport& w = window();
        w.chkCreateProject->setChecked(true);
        select("Neu.csv");
        const CancelAt user(QStringLiteral("Die Buchungen werden gespeichert"), byQuit, true);
        newAnswers();
        w.cmdImport->click();
        EXPECT_EQ(messages(),
                  byQuit ? "" : "Der Import wurde abgebrochen, es wurde nichts importiert.");
        EXPECT_EQ(user.clicks, 1);
        EXPECT_FALSE(CProjects().IsProjectAvailable("Neu"));
        EXPECT_EQ(state(), before);
        fw::QuitRequest::clear();
    }
    ImportProgress::setShowAfter(2000);
}

// The whole folder, two files named after existing projects and one for a new project, is
// cancelled in the last file, or the desktop ends the program there: none of the files is kept,
// no project is made, and the same folder imports whole afterwards.
TEST_F(ImportWindow, AFolderImportCancelledInItsLastFileKeepsNoneOfIt) {
    SaveOption(0, "ShowProjectSwitch", "Null", "-1", "Null");
    FillProjectSwitcher();
    book("Alt", "01.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 5, true, ziel);
    book("Bleibt", "02.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00", 5, true);
    for (const char* name : {"Export.csv", "Neu.csv", "Ziel.csv"})
        put(name, longFile());
    ImportProgress::setShowAfter(0);
    const QStringList before = state();
    for (const bool byQuit : {false, true}) {
        SCOPED_TRACE(byQuit ? "a quit from outside" : "Abbrechen");
        window().chkComplete->setChecked(true);
        const CancelAt user(QStringLiteral("Ziel.csv\nDie Buchungen werden gespeichert"), byQuit);
        const StatusUnderMessages status(answers);
        window().cmdImport->click();
        EXPECT_EQ(messages(),
                  byQuit ? "" : "Der Import wurde abgebrochen, es wurde nichts importiert.");
        EXPECT_EQ(user.clicks, 1);
        EXPECT_FALSE(status.covered);
        EXPECT_EQ(state(), before);
        fw::QuitRequest::clear();
    }
    window().chkComplete->setChecked(true);
    EXPECT_EQ(press(), "Alle Projektdaten wurden erfolgreich importiert\nDie Daten wurden "
                       "erfolgreich importiert!");
    for (const char* project : {"Export", "Neu", "Ziel"})
        EXPECT_EQ(bookings(project).size(), 2000) << project;
    ImportProgress::setShowAfter(2000);
}

} // namespace
