#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "exchange/ImportFixture.h"
#include "exchange/SkippedHourFiles.h"
#include "exchange/frmImport.h"
#include "exchange/frmMainKVHTConvert.h"
#include "exchange/mdlMain_exchange.h"
#include "fw/Canvas.h"
#include "fw/Clock.h"
#include "fw/Desktop.h"
#include "fw/ElidedComboBox.h"
#include "fw/Encoding.h"
#include "fw/ListBox.h"
#include "mainwindow/frmMainMenu.h"
#include "projects/mdlMain_projects.h"
#include "support/BerlinTime.h"
#include "support/CaptionFit.h"
#include "support/LocalZone.h"
#include "support/ReadOnlyFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QUrl>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace mdlMain;

namespace {

const QString kChooserTitle = "Datei zum Konvertieren auswählen";
const QString kSuccess = "Die Datei wurde erfolgreich konvertiert!";
const QString kBankXNotice =
    "Bitte beachten! Für Bank X werden Dateien im Format \"wie Buchungstabelle\" mit den Spalten "
    "\"Datum, Soll, Haben, Kategorie, Kommentar\" unterstützt! Wählen Sie nun die Datei aus Bank "
    "X, die konvertiert werden soll.";
const QString kICal =
    "ICS/ICal (Können Sie direkt importieren und ist eine optionale Funktion für Sie!)";
const QString kBankXCategory = "Bank X (Kategorie nach Kosten/Erträge)";
const QString kBankXComment = "Bank X (Buchungstext nach Kosten/Erträge)";
const QString kRequest = "Ihnen fehlt eine Anwendung? Schreiben Sie uns und evtl. implementieren "
                         "wir diese Schnittstelle für Sie!";

// The window opened from the menu's entry point; mail links are recorded, not opened; the import
// folder is the folder of the files converted.
class ConvertWindow : public ImportFixture {
protected:
    void SetUp() override {
        ImportFixture::SetUp();
        SaveOption(0, "ImportPath", out.path() + "/", "Null", "Null");
        CProjects().SetDefaultProject("Ziel");
        fw::Desktop::setOpener([this](const QUrl& url) {
            links << url;
            return true;
        });
    }
    void TearDown() override {
        fw::Desktop::setOpener({});
        if (frmImport::exists())
            frmImport::instance().close();
        if (frmMainKVHTConvert::exists())
            frmMainKVHTConvert::instance().cmdClose_Action();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ImportFixture::TearDown();
    }

    frmMainKVHTConvert& window() {
        ShowKVHTConvert();
        return frmMainKVHTConvert::instance();
    }
    static QStringList entries(const QComboBox& box) {
        QStringList texts;
        for (int i = 0; i < box.count(); ++i)
            texts << box.itemText(i);
        return texts;
    }
    void choose(QComboBox& box, const QString& text) {
        const int at = box.findText(text);
        ASSERT_GE(at, 0) << text.toStdString();
        box.setCurrentIndex(at);
        emit box.activated(at);
    }
    // Presses "Datei konvertieren" answering the open dialog with target; the messages shown,
    // without the dialog's own texts.
    QStringList convert(const QString& system, const QString& application) {
        frmMainKVHTConvert& w = window();
        choose(*w.cmbSystem, system);
        choose(*w.cmbApplication, application);
        newAnswers();
        w.cmdConvert->click();
        QStringList shown;
        for (const DialogAnswers::Shown& dialog : answers->shown()) {
            QStringList texts = dialog.texts;
            texts.removeAll(QString());
            shown << (dialog.title == kChooserTitle
                          ? QString("<Datei wählen>")
                          : texts.join('\n').trimmed().replace('\n', '\r'));
        }
        return shown;
    }
    bool importWindowTakesInput() {
        return frmImport::exists() && frmImport::instance().isVisible() &&
               QApplication::activeModalWidget() == &frmImport::instance();
    }
    QStringList importRows() {
        QStringList names;
        for (int i = 0; i < frmImport::instance().lstImportFiles->ListCount(); ++i)
            names << frmImport::instance().lstImportFiles->Cell(i, 0);
        return names;
    }

    QList<QUrl> links;
    BerlinTime berlin;
};

TEST_F(ConvertWindow, OpensWithTheFirstSystemAndRefillsItsApplications) {
    frmMainKVHTConvert& w = window();
    EXPECT_EQ(w.windowTitle(), "Service von Korvane! Anwendungsdaten nach KV-Horatally "
                               "konvertieren");
    EXPECT_EQ(w.size(), QSize(559, 116));
    EXPECT_TRUE(w.isModal());
    EXPECT_EQ(w.fraSystem->title(), "Betriebssystem");
    EXPECT_EQ(w.fraApplication->title(), "Anwendung");
    EXPECT_TRUE(w.cmdConvert->isDefault());
    EXPECT_EQ(entries(*w.cmbSystem), (QStringList{"Mac OS X", "Windows", "Symbian OS UIQ"}));
    struct Case {
        QString system;
        QStringList applications;
    };
    for (const Case& c :
         {Case{"Mac OS X", {kBankXCategory, kBankXComment, kICal, kRequest}},
          Case{"Windows", {kICal, kRequest}}, Case{"Symbian OS UIQ", {"MemoVaultPlus", kRequest}},
          Case{"Mac OS X", {kBankXCategory, kBankXComment, kICal, kRequest}}}) {
        choose(*w.cmbSystem, c.system);
        EXPECT_EQ(entries(*w.cmbApplication), c.applications);
        EXPECT_EQ(w.cmbApplication->currentText(), c.applications.first());
    }
    choose(*w.cmbSystem, "Windows");
    w.cmdClose->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmMainKVHTConvert::exists());
    EXPECT_EQ(window().cmbSystem->currentText(), "Mac OS X");
    EXPECT_EQ(window().cmbApplication->currentText(), kBankXCategory);
    EXPECT_TRUE(links.isEmpty());
}

// Every entry of each system shows whole, or cut with "…" and whole in the tip beside the help.
TEST_F(ConvertWindow, EveryApplicationShowsWhole) {
    frmMainKVHTConvert& w = window();
    for (int system = 0; system < w.cmbSystem->count(); ++system) {
        w.cmbSystem->setCurrentIndex(system);
        for (int entry = 0; entry < w.cmbApplication->count(); ++entry) {
            w.cmbApplication->setCurrentIndex(entry);
            SCOPED_TRACE(w.cmbApplication->currentText().toStdString());
            EXPECT_EQ(clippedCaptions(w), QStringList());
            EXPECT_TRUE(w.cmbApplication->toolTip().contains("Wählen Sie die Anwendung"));
        }
    }
    w.cmbSystem->setCurrentIndex(1);
    ASSERT_EQ(w.cmbApplication->currentText(), kICal);
    EXPECT_TRUE(w.cmbApplication->shownText().endsWith(QChar(0x2026)))
        << w.cmbApplication->shownText().toStdString();
    EXPECT_TRUE(w.cmbApplication->toolTip().startsWith(kICal));
}

// Each choice of the request entry and each click on the help picture opens the request mail;
// converting with the request entry does nothing.
TEST_F(ConvertWindow, TheRequestEntryAndTheHelpPictureOpenTheRequestMail) {
    frmMainKVHTConvert& w = window();
    for (const char* system : {"Mac OS X", "Windows", "Symbian OS UIQ"}) {
        choose(*w.cmbSystem, system);
        choose(*w.cmbApplication, kRequest);
        choose(*w.cmbApplication, kRequest);
    }
    emit w.canHelp->MouseDown(3, 4);
    ASSERT_EQ(links.size(), 7);
    const QString body =
        "Sehr geehrte Damen und Herren, \r\n\r\nIch benötige eine Schnittstelle nach "
        "KV-Horatally! Die Schnittstelle ist:\r\n\r\nAnwendungsname: xy   Version: xy\r\n\r\n"
        "Könnte diese Schnittstelle bitte implementiert werden?\r\n\r\nViele Grüße\r\n\r\n\r\n"
        "Sollte dieser Text nicht korrekt in Ihren email-Client dargestellt werden, senden Sie "
        "die email bitte dennoch ab!";
    for (const QUrl& link : links) {
        EXPECT_EQ(link.scheme(), "mailto");
        EXPECT_EQ(QUrlQuery(link).queryItemValue("subject", QUrl::FullyDecoded),
                  "Ideen zu KV-Horatally");
        EXPECT_EQ(QUrlQuery(link).queryItemValue("Body", QUrl::FullyDecoded), body);
    }
    EXPECT_EQ(w.cmbApplication->currentText(), kRequest);
    newAnswers();
    w.cmdConvert->click();
    EXPECT_EQ(answers->count(), 0);
    EXPECT_FALSE(frmImport::exists());
}

struct Conversion {
    QString system;
    QString application;
    QString source;
    QByteArray bytes;
    QString output;
    QStringList bookings;
};

// Every converter through the window: the notice for Bank X, the open dialog, the message, then
// the import window above it, which lists the new file and imports it.
TEST_F(ConvertWindow, EachApplicationConvertsAndLeadsToTheImportWindow) {
    const QByteArray bank = fw::encode("Datum\tSoll\tHaben\tKategorie\tKommentar\r"
                                       "01.03.2025\t1.234,56\t\tBüro\tMiete; März\r",
                                       fw::Encoding::MacRoman);
    const QList<Conversion> conversions{
        {"Mac OS X",
         kBankXCategory,
         "bank.txt",
         bank,
         "bank.txtBankX.csv",
         {"Büro|01.03.2025|08:00:00 Uhr|-|00:00:00|1234.56|-"}},
        {"Mac OS X",
         kBankXComment,
         "bank.txt",
         bank,
         "bank.txtBankX.csv",
         {"Miete; März|01.03.2025|08:00:00 Uhr|-|00:00:00|1234.56|-"}},
        {"Windows",
         kICal,
         "termine.ics",
         "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nDTSTART:20250301T080000Z\r\nDTEND:20250301T093000Z"
         "\r\nSUMMARY:Planung\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n",
         "termine.icsKV-HT.csv",
         {"Planung|01.03.2025|09:00:00 Uhr|10:30:00 Uhr|01:30:00|0|T"}},
        {"Symbian OS UIQ",
         "MemoVaultPlus",
         "nachrichten.txt",
         "Von: Werkstatt\nDatum: Dienstag 30. Mai 2003 14:35 \nMitteilung:\nBin gleich da\n====\n",
         "nachrichten.txtMessages.csv",
         {"Werkstatt: Bin gleich da|30.05.2003|14:35:00 Uhr|14:35:01 Uhr|00:00:01|0|T"}},
    };
    for (const Conversion& c : conversions) {
        SCOPED_TRACE(c.application.toStdString());
        target = file(c.source, c.bytes);
        const QStringList notice =
            c.application.startsWith("Bank X") ? QStringList{kBankXNotice} : QStringList{};
        EXPECT_EQ(convert(c.system, c.application),
                  notice + (QStringList{"<Datei wählen>", kSuccess}));
        ASSERT_TRUE(importWindowTakesInput());
        EXPECT_TRUE(frmMainKVHTConvert::instance().isVisible());
        EXPECT_EQ(frmMainKVHTConvert::instance().cmbApplication->currentText(), c.application);
        const qsizetype row = importRows().indexOf(c.output);
        ASSERT_GE(row, 0);
        newAnswers();
        frmImport::instance().lstImportFiles->setListIndex(int(row));
        frmImport::instance().cmdImport->click();
        EXPECT_EQ(messages(), "Die Daten wurden erfolgreich importiert!");
        for (const QString& booking : c.bookings)
            EXPECT_TRUE(bookings("Ziel").contains(booking)) << booking.toStdString();
        if (frmImport::exists())
            frmImport::instance().close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(QApplication::activeModalWidget(), &frmMainKVHTConvert::instance());
    }
}

// A calendar converted through the window: a repeating event gives each of its starts and the
// message counts those of a rule without end, up to today, and names one that begins later with
// the day it begins; a calendar that breaks off inside an event is refused by name and converts
// nothing.
TEST_F(ConvertWindow, ACalendarGivesEachStartOfItsRulesAndOneCutOffIsRefused) {
    fw::Clock::setSource([] { return QDateTime(QDate(2027, 9, 20), QTime(12, 0)); });
    const auto systemClock = qScopeGuard([] { fw::Clock::setSource({}); });
    const QByteArray head = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\n";
    target = file("serie.ics", head + "DTSTART:20270901T150000\r\nDTEND:20270901T160000\r\n"
                                      "RRULE:FREQ=WEEKLY\r\nSUMMARY:Jour fixe\r\nEND:VEVENT\r\n"
                                      "BEGIN:VEVENT\r\nDTSTART:20280111T093000\r\n"
                                      "RRULE:FREQ=WEEKLY\r\nSUMMARY:Standup\r\nEND:VEVENT\r\n"
                                      "END:VCALENDAR\r\n");
    EXPECT_EQ(convert("Windows", kICal),
              (QStringList{"<Datei wählen>",
                           kSuccess + "\rSerientermine ohne Ende wurden bis heute "
                                      "übernommen:\rJour fixe (Zeile 3): 3 Termine\rStandup "
                                      "(Zeile 9): 0 Termine, beginnt am 11.01.2028"}));
    EXPECT_EQ(QString::fromUtf8(read(target + "KV-HT.csv")).count("\"Jour fixe\""), 3);
    frmImport::instance().close();

    target = file("kaputt.ics",
                  head + "SUMMARY:Abstimmung\r\nDTSTART:20270919T080000\r\nDTEND:20270919T1");
    EXPECT_EQ(convert("Windows", kICal),
              (QStringList{"<Datei wählen>",
                           "Die Datei konnte nicht gelesen werden! Es wurde nichts konvertiert. "
                           "Bitte prüfen Sie die Datei:\r" +
                               target +
                               "\rLetzte Zeile: DTEND:20270919T1\rTermin: Abstimmung\rZeile: 3"}));
    EXPECT_FALSE(QFileInfo::exists(target + "KV-HT.csv"));
}

// A calendar service's calendar naming Sydney, converted at 23:15 on a desktop in Berlin, gives
// what its import books: a meeting in Berlin's zone and one in UTC over midnight at their moments
// on the desktop's clock, a daily rule begun at 22:00 in Berlin with that start, and a meeting
// without zone that starts in the hour Berlin's clock skips at the moment its clock shows then.
TEST_F(ConvertWindow, ACalendarIsConvertedOnTheDesktopsClockAsItIsImported) {
    fw::Clock::setSource([] { return QDateTime(QDate(2026, 12, 17), QTime(23, 15)); });
    const auto systemClock = qScopeGuard([] { fw::Clock::setSource({}); });
    target = file("dienst.ics",
                  "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Google Inc//Google Calendar "
                  "70.9054//EN\r\nX-WR-TIMEZONE:Australia/Sydney\r\nBEGIN:VEVENT\r\n"
                  "DTSTART;TZID=Europe/Berlin:20261216T140000\r\n"
                  "DTEND;TZID=Europe/Berlin:20261216T153000\r\nSUMMARY:Kunde B\r\nEND:VEVENT\r\n"
                  "BEGIN:VEVENT\r\nDTSTART:20261216T223000Z\r\nDTEND:20261216T233000Z\r\n"
                  "SUMMARY:Nachtschicht\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\n"
                  "DTSTART;TZID=Australia/Sydney:20261218T080000\r\nDURATION:PT30M\r\n"
                  "RRULE:FREQ=DAILY\r\nSUMMARY:Spätdienst\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\n"
                  "DTSTART:20270328T023000\r\nDTEND:20270328T040000\r\nSUMMARY:Umstellung\r\n"
                  "END:VEVENT\r\nEND:VCALENDAR\r\n");
    EXPECT_EQ(
        convert("Windows", kICal),
        (QStringList{"<Datei wählen>", kSuccess + "\rSerientermine ohne Ende wurden bis heute "
                                                  "übernommen:\rSpätdienst (Zeile 15): 1 Termin"}));
    EXPECT_EQ(QString::fromUtf8(read(target + "KV-HT.csv")).split('\r').mid(1),
              (QStringList{"\"Kunde B\";16.12.2026;14:00:00;15:30:00;01:30:00;0,00;T",
                           "\"Nachtschicht\";16.12.2026;23:30:00;23:59:59;00:30:00;0,00;T",
                           "\"Nachtschicht\";17.12.2026;00:00:00;00:30:00;00:30:00;0,00;T",
                           "\"Spätdienst\";17.12.2026;22:00:00;22:30:00;00:30:00;0,00;T",
                           "\"Umstellung\";28.03.2027;03:30:00;04:00:00;00:30:00;0,00;T", ""}));
}

// The converter's way back: a booking file with rows in the hour the clock skips, a break, rows of
// the clock's difference over the nights it is set forward or back, rows on the nights the other
// zone's clock changes and a night shift over midnight, imported into a project priced by the hour,
// the project exported as a calendar on a desktop in Berlin, New York or Santiago, the calendar
// converted through the window and the booking file it gives synchronised into the same project,
// twice, on that desktop and, for Berlin's, on one in New York and one in Sydney, for New York's on
// one in Berlin: the bookings and their total stay as they were, whatever time they store.
TEST_F(ConvertWindow, OurCalendarConvertedAndSynchronisedBackAddsNothing) {
    SaveOption(ziel, "ProjectPrice", "Null", "Null", "60");
    for (const SkippedHourFile& c : kSkippedHourFiles) {
        SCOPED_TRACE(c.zone.toStdString());
        const LocalZone zone(c.zone);
        ASSERT_EQ(import(file("Buchungen.csv", c.bytes()), false), "");
        const QStringList booked = bookings("Ziel");
        const QString counted = c.tally(db(), ziel);
        ASSERT_EQ(booked.size(), c.rows.size());
        target = out.filePath("Kalender.ics");
        SetActiveProject("Ziel", QString());
        frmMainMenu::instance().FillLog(true, "", "", "");
        ExportActualView("ICS", false, false);

        for (const QByteArray& desktop : QList<QByteArray>{c.zone} + c.otherDesktops) {
            SCOPED_TRACE(desktop.toStdString());
            const LocalZone there(desktop);
            for (int time = 1; time <= 2; ++time) {
                ASSERT_EQ(convert("Windows", kICal), (QStringList{"<Datei wählen>", kSuccess}));
                frmImport& w = frmImport::instance();
                w.lstImportFiles->setListIndex(int(importRows().indexOf("Kalender.icsKV-HT.csv")));
                w.cmbProjects->setCurrentText("Ziel");
                w.optSync->setChecked(true);
                newAnswers();
                w.cmdImport->click();
                EXPECT_EQ(messages(), "Die Daten wurden erfolgreich importiert!");
                EXPECT_EQ(c.tally(db(), ziel), counted) << "synchronised " << time << " times";
                EXPECT_EQ(bookings("Ziel"), booked);
                w.close();
            }
        }
    }
}

// A calendar service's calendar whose night shift ends before it begins, converted through the
// window: the message names that cause, the event's start and end and its line; nothing is
// converted and no import window opens.
TEST_F(ConvertWindow, AnEventThatEndsBeforeItBeginsIsRefusedByThatCause) {
    target = file("dienst.ics",
                  "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Google Inc//Google Calendar "
                  "70.9054//EN\r\nBEGIN:VEVENT\r\nDTSTART:20270329T220000\r\n"
                  "DTEND:20270329T020000\r\nSUMMARY:Nachtschicht\r\nEND:VEVENT\r\n"
                  "END:VCALENDAR\r\n");
    EXPECT_EQ(convert("Windows", kICal),
              (QStringList{"<Datei wählen>",
                           "Ein Termin der Datei endet vor seinem Beginn! Es wurde nichts "
                           "konvertiert. Bitte prüfen Sie die Datei:\r" +
                               target +
                               "\rStartzeit: 20270329T220000 Endzeit: 20270329T020000\rTermin: "
                               "Nachtschicht\rZeile: 4"}));
    EXPECT_FALSE(QFileInfo::exists(target + "KV-HT.csv"));
    EXPECT_FALSE(frmImport::exists());
}

// Return converts; a cancelled dialog converts nothing and shows nothing more, after the notice.
TEST_F(ConvertWindow, ReturnConvertsAndACancelledDialogEndsQuietly) {
    frmMainKVHTConvert& w = window();
    target.clear();
    newAnswers();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(w.cmdClose, &enter);
    ASSERT_EQ(answers->count(), 2);
    EXPECT_EQ(answers->shown()[1].title, kChooserTitle);
    EXPECT_FALSE(frmImport::exists());
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList{});
}

// A source that cannot be read and a folder that takes no file: a message that names the file,
// no success message and no import window.
TEST_F(ConvertWindow, AFailedConversionIsReportedWithoutTheImportWindow) {
    target = out.filePath("weg.txt");
    QStringList shown = convert("Symbian OS UIQ", "MemoVaultPlus");
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[1], "Die Datei konnte nicht gelesen werden! Es wurde nichts konvertiert. "
                        "Bitte prüfen Sie die Datei:\r" +
                            target);
    EXPECT_FALSE(frmImport::exists());

    QDir(out.path()).mkdir("gesperrt");
    target = file("gesperrt/bank.txt", "01.03.2025\t5,00\t\tBüro\tMiete\r");
    const ReadOnlyFolder readOnly(out.filePath("gesperrt"));
    ASSERT_TRUE(readOnly.active());
    shown = convert("Mac OS X", kBankXComment);
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[2], "Die konvertierte Datei konnte nicht geschrieben werden! Bitte prüfen "
                        "Sie, ob Sie in diesem Ordner schreiben dürfen und ob genug Platz frei "
                        "ist:\r" +
                            target + "BankX.csv\rDer Ordner ist schreibgeschützt");
    EXPECT_FALSE(frmImport::exists());
    EXPECT_EQ(QDir(out.filePath("gesperrt")).entryList(QDir::Files), QStringList{"bank.txt"});
}

} // namespace
