#include "booking/BookingFields.h"
#include "booking/BookingPrice.h"
#include "booking/frmCalendar.h"
#include "booking/frmEditData.h"
#include "booking/mdlMain_bookingwindows.h"
#include "booking/mdlMain_editdata.h"
#include "booking/mdlMain_newbooking.h"
#include "calc/TextCompletion.h"
#include "calc/mdlKernelExtensionsDesktop_calc.h"
#include "common/CTime.h"
#include "common/mdlMain_display.h"
#include "db/CPrefs.h"
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "db/mdlMain_rollback.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "fw/RecordSet.h"
#include "fw/UpDownArrows.h"
#include "mainwindow/frmMainMenu.h"
#include "projects/mdlMain_projects.h"
#include "recording/mdlMain_recording.h"
#include "support/AmountCases.h"
#include "support/BerlinTime.h"
#include "support/ContextMenuClick.h"
#include "support/DialogAnswers.h"
#include "support/FreshDatabase.h"
#include "support/LocalZone.h"
#include "support/RegionScope.h"
#include "support/TableDump.h"
#include "view/mdlMain_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <tuple>

using namespace mdlMain;

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

const QDateTime kNow(QDate(2026, 3, 10), QTime(14, 5, 30));

struct Stored {
    QString text, date, start, end, time;
    double amount = 0;
    bool action = false;
};

class Editor : public FreshDatabase {
protected:
    void SetUp() override {
        FreshDatabase::SetUp();
        region = std::make_unique<RegionScope>(RegionScope::german(), kNow);
        ASSERT_TRUE(CProjects().AddNewProject("Buchungen"));
        project = CProjects().GetProjectKey("Buchungen");
        SaveOption(project, "ProjectPrice", "Null", "Null", "60");
        sgActiveProject = "Buchungen";
        bgAutomaticTime = false;
        sgTimeFormat = "hh:mm:ss";
    }
    void TearDown() override {
        CloseEditData();
        if (frmCalendar::exists())
            delete &frmCalendar::instance();
        if (frmMainMenu::exists())
            delete &frmMainMenu::instance();
        sgActiveProject.clear();
        region.reset();
        FreshDatabase::TearDown();
    }

    // A new booking as the manual-booking command opens it.
    frmEditData& newBooking() {
        ShowNewBooking({.startDate = "10.03.2026",
                        .startTime = "14:05:30 Uhr",
                        .endTime = "14:05:30 Uhr",
                        .time = "00:00:00"});
        return frmEditData::instance();
    }
    QList<Stored> stored() {
        QList<Stored> rows;
        fw::RecordSet rs = db().select("SELECT * FROM T_SysActionLog WHERE dProjectKey = ? "
                                       "ORDER BY TKey",
                                       {project});
        for (; !rs.eof(); rs.moveNext())
            rows.append({CProjects().CastFromDB(rs.text("sProgram")), rs.text("sStartDate"),
                         rs.text("sStartTime"), rs.text("sEndTime"), rs.text("sTime"),
                         rs.number("dAmount"), rs.boolean("bAction")});
        return rows;
    }
    qint64 rollbackRows() {
        return db().scalar("SELECT COUNT(*) FROM T_SysRollbackTable").toLongLong();
    }
    // Stored bookings of the project, listed in the main window.
    void listBookings() { frmMainMenu::instance().FillLog(false, QString(), QString(), QString()); }
    // Stored as the booking writer closes a booking; with a length, that one whatever the times
    // span, as an import of a booking file stores it.
    void addStored(const QString& text, const QString& start, const QString& end, double amount,
                   bool action, const QString& date = "09.03.2026", const QString& time = "") {
        CProjects writer;
        if (end == "-") {
            ASSERT_TRUE(writer.AddInProgramLog("Buchungen", 0, text, date, start, "-", "-", amount,
                                               false, false));
            return;
        }
        ASSERT_TRUE(
            writer.AddInProgramLog("Buchungen", 0, text, date, start, "", "", 0, action, false));
        ASSERT_TRUE(
            writer.AddInProgramLog("Buchungen", 0, text, "", "", end, time, amount, action, true));
    }
    // The main window listing the project, and the editor that a double click opens on the
    // first row of the text (else on the last row).
    frmEditData& openListed(const QString& text) {
        frmMainMenu& main = frmMainMenu::instance();
        main.show();
        listBookings();
        QCoreApplication::processEvents();
        fw::ListBox& list = *main.lstPrograms;
        int row = 0;
        while (row < list.ListCount() - 1 && list.Cell(row, 0) != text)
            ++row;
        // The first click of the two selects the row, the second opens it.
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, pointOf(list, row));
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, pointOf(list, row));
        return frmEditData::instance();
    }
    frmEditData& openByDoubleClick(const QString& text, double amount) {
        addStored(text, "10:00:00 Uhr", "-", amount, false);
        return openListed(text);
    }
    void type(QLineEdit* field, const QString& text) {
        field->setText(text);
        emit field->textEdited(text);
    }

    std::unique_ptr<RegionScope> region;
    double project = 0;
};

TEST_F(Editor, AddingATimedBookingWritesOneActivityAsOneUndoableStep) {
    frmEditData& editor = newBooking();
    EXPECT_EQ(editor.windowTitle(), "Buchung hinzufügen");
    EXPECT_EQ(editor.height(), 457);
    EXPECT_EQ(editor.txtAmount->text(), "0,00");
    EXPECT_FALSE(editor.txtAmount->isEnabled());
    EXPECT_FALSE(editor.lblCalculated->isVisibleTo(&editor));
    EXPECT_EQ(editor.cmdAdd->geometry(), QRect(313, 424, 89, 20));

    editor.setBookingText("Besprechung");
    type(editor.txtStartTime, "0900");
    editor.txtStartTime_LostFocus();
    type(editor.txtEndTime, "10.30");
    editor.txtEndTime_LostFocus();
    EXPECT_EQ(editor.txtTime->text(), "01:30:00");
    EXPECT_EQ(editor.txtAmount->text(), "90,00");
    editor.cmdAdd->click();

    ASSERT_EQ(stored().size(), 1);
    const Stored row = stored()[0];
    EXPECT_EQ(row.text, "Besprechung");
    EXPECT_EQ(row.date, "10.03.2026");
    EXPECT_EQ(row.start, "09:00:00 Uhr");
    EXPECT_EQ(row.end, "10:30:00 Uhr");
    EXPECT_EQ(row.time, "01:30:00");
    EXPECT_DOUBLE_EQ(row.amount, 90);
    EXPECT_TRUE(row.action);
    // The editor stays open for the next booking, dated now.
    EXPECT_TRUE(frmEditData::exists());
    EXPECT_TRUE(editor.bookingText().isEmpty());
    EXPECT_EQ(editor.txtStartTime->text(), "14:05:30 Uhr");
    EXPECT_EQ(editor.txtTime->text(), "00:00:00");
    EXPECT_FALSE(editor.bTextChanged);

    RollbackStep();
    EXPECT_TRUE(stored().isEmpty());
    RollbackStep();
    EXPECT_EQ(stored().size(), 1);
}

TEST_F(Editor, CostsAndRevenuesKeepTheAmountTypedInEitherNotation) {
    struct {
        const char* typed;
        bool revenue;
        double amount;
    } cases[] = {{"12,50", false, 12.5},     {"12,50", true, -12.5},
                 {"1.234,5", false, 1234.5}, {"1,234.5", false, 1234.5},
                 {"7.50", false, 7.5},       {"1.233", false, 1.23},
                 {",5", false, 0.5},         {"5,", false, 5},
                 {"-20", false, 20},         {"1.234.567,89", true, -1234567.89},
                 {"  12,50", true, -12.5},   {" -20 ", false, 20}};
    for (const auto& region : {RegionScope::german(), RegionScope::american()}) {
        RegionScope scope(region, kNow);
        for (const auto& c : cases) {
            db().execute("DELETE FROM T_SysActionLog");
            frmEditData& editor = newBooking();
            editor.setBookingText("Hotel");
            editor.txtAmount->setText(c.typed);
            (c.revenue ? editor.cmdExchange : editor.cmdCosts)->click();
            EXPECT_EQ(editor.txtEndTime->text(), "-");
            EXPECT_TRUE(editor.txtAmount->isEnabled());
            editor.cmdAdd->click();
            ASSERT_EQ(stored().size(), 1) << c.typed;
            EXPECT_DOUBLE_EQ(stored()[0].amount, c.amount) << c.typed;
            EXPECT_EQ(stored()[0].end, "-");
            EXPECT_FALSE(stored()[0].action);
            EXPECT_EQ(editor.txtEndTime->text(), "14:05:30 Uhr") << "ready for the next booking";
        }
    }
}

// A new cost and a stored cost changed: an amount beyond the limit is refused with a message
// naming it and nothing is written or changed; every other one is stored once rounded to the cent.
TEST_F(Editor, AnAmountBeyondTheLimitIsRefusedAndOthersAreStoredToTheCent) {
    for (const bool editing : {false, true}) {
        for (const AmountCases::Typed& c : AmountCases::kTyped) {
            SCOPED_TRACE(std::string(editing ? "Buchung ändern " : "Buchung hinzufügen ") +
                         c.typed);
            TearDown();
            SetUp();
            frmEditData* editor = nullptr;
            if (editing) {
                addStored("Hotel", "10:00:00 Uhr", "-", 80, false);
                listBookings();
                frmMainMenu::instance().lstPrograms->setListIndex(0);
                ASSERT_TRUE(OpenEditData(*frmMainMenu::instance().lstPrograms, true));
                editor = &frmEditData::instance();
            } else {
                editor = &newBooking();
                editor->setBookingText("Hotel");
                editor->cmdCosts->click();
            }
            editor->txtAmount->selectAll();
            QTest::keyClicks(editor->txtAmount, c.typed);
            editor->cmdAdd->click();
            const QList<Stored> rows = stored();
            if (c.refused) {
                EXPECT_EQ(answers->count(), 1);
                EXPECT_TRUE(
                    answers->allText().contains(QString::fromUtf8(AmountCases::kLimitNamed)))
                    << answers->allText().toStdString();
                EXPECT_TRUE(editor->isVisible());
                EXPECT_EQ(rows.size(), editing ? 1 : 0);
                if (editing) {
                    EXPECT_DOUBLE_EQ(rows[0].amount, 80);
                }
                continue;
            }
            EXPECT_EQ(answers->count(), 0) << answers->allText().toStdString();
            ASSERT_EQ(rows.size(), 1);
            EXPECT_DOUBLE_EQ(rows[0].amount, c.stored);
        }
    }
}

// As a user does: the cost "Rechnung" double-clicked in the main list (or a new cost), the
// amount typed over, "Übernehmen" clicked with the mouse, which takes the focus from the field.
// A text that is no amount is refused and stays in the field, the booking keeps its amount;
// blanks around an amount are read as that amount.
TEST_F(Editor, AnAmountThatIsNoNumberIsRefusedAndBlanksAroundOneAreRead) {
    struct Case {
        const char* typed;
        std::optional<double> read;
    };
    QList<Case> cases;
    for (const char* typed : AmountCases::kNoAmount)
        cases.append({typed, std::nullopt});
    for (const char* typed : AmountCases::kPadded)
        cases.append({typed, 12.5});
    for (const bool editing : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(editing ? "Buchung ändern '" : "Buchung hinzufügen '") +
                         c.typed + "'");
            TearDown();
            SetUp();
            frmEditData& editor = editing ? openByDoubleClick("Rechnung", 1250) : newBooking();
            editor.activateWindow();
            QCoreApplication::processEvents();
            if (!editing) {
                editor.setBookingText("Rechnung");
                QTest::mouseClick(editor.cmdCosts, Qt::LeftButton);
            }
            editor.txtAmount->setFocus(Qt::TabFocusReason);
            QTest::keyClick(editor.txtAmount, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(editor.txtAmount, Qt::Key_Delete);
            QTest::keyClicks(editor.txtAmount, c.typed);
            QTest::mouseClick(editor.cmdAdd, Qt::LeftButton);
            const QList<Stored> rows = stored();
            if (c.read) {
                EXPECT_EQ(answers->count(), 0) << answers->allText().toStdString();
                ASSERT_EQ(rows.size(), 1);
                EXPECT_DOUBLE_EQ(rows[0].amount, *c.read);
                continue;
            }
            EXPECT_EQ(answers->allText().trimmed(), "Sie haben keinen gültigen Betrag angegeben!");
            EXPECT_TRUE(editor.isVisible());
            EXPECT_EQ(editor.txtAmount->text(), c.typed);
            ASSERT_EQ(rows.size(), editing ? 1 : 0);
            if (editing) {
                EXPECT_DOUBLE_EQ(rows[0].amount, 1250);
            }
        }
    }
}

TEST_F(Editor, RefusedInputShowsItsMessageAndWritesNothing) {
    struct {
        const char *text, *date, *start, *end, *amount, *message;
    } cases[] = {
        {"   ", "10.03.2026", "09:00:00", "10:00:00", "0,00",
         "Bitte erfassen Sie einen Buchungstext!"},
        {"Text", "31.02.2007", "09:00:00", "10:00:00", "0,00",
         "Sie haben kein sinvolles Startdatum"},
        {"Text", "10.03.2026", "25:00:00", "10:00:00", "0,00", "keine sinvolle Startzeit"},
        {"Text", "10.03.2026", "12:60:00", "13:00:00", "0,00", "keine sinvolle Startzeit"},
        {"Text", "10.03.2026", "09:00:00", "08:59:59", "0,00", "keine sinvolle Startzeit"},
        {"Text", "10.03.2026", "09:00:00", "12:60:00", "0,00", "keine sinvolle Endzeit"},
        {"Text", "10.03.2026", "09:00:00", "-", "1e9", "keinen gültigen Betrag"},
        {"Text", "10.03.2026", "09:00:00", "-", "", "keinen gültigen Betrag"},
        {"Text", "10.03.2026", "09:00:00", "-", "abc", "keinen gültigen Betrag"},
        {"Text", "10.03.2026", "09:00:00", "-", "1.23,4", "keinen gültigen Betrag"},
    };
    for (const auto& c : cases) {
        frmEditData& editor = newBooking();
        editor.setBookingText(c.text);
        editor.txtStartDate->setText(c.date);
        editor.txtStartTime->setText(c.start);
        editor.txtEndTime->setText(c.end);
        editor.txtTime->setEnabled(false);
        editor.txtAmount->setText(c.amount);
        const int before = answers->count();
        EXPECT_FALSE(editor.AddData()) << c.text << c.start << c.end << c.amount;
        ASSERT_EQ(answers->count(), before + 1);
        EXPECT_TRUE(answers->shown().last().texts.join(' ').contains(QString::fromUtf8(c.message)))
            << answers->shown().last().texts.join(' ').toStdString();
        EXPECT_TRUE(stored().isEmpty());
    }
}

TEST_F(Editor, TextsAreStoredVerbatim) {
    const QString texts[] = {"O'Brien; DROP TABLE T_SysActionLog; --", QString(10000, 'x'),
                             "Zeile 1\rZeile 2 \"zitiert\""};
    for (const QString& text : texts) {
        db().execute("DELETE FROM T_SysActionLog");
        frmEditData& editor = newBooking();
        editor.setBookingText(text);
        editor.cmdAdd->click();
        ASSERT_EQ(stored().size(), 1);
        EXPECT_EQ(stored()[0].text, text);
    }
}

TEST_F(Editor, ANewBookingGoesToTheProjectTheEditorWasOpenedFor) {
    frmEditData& editor = newBooking();
    sgActiveProject.clear(); // a project set became active meanwhile
    editor.setBookingText("Eigenes Projekt");
    editor.cmdAdd->click();
    EXPECT_EQ(stored().size(), 1);

    sgActiveProject.clear();
    frmEditData& orphan = newBooking();
    orphan.setBookingText("Niemandes Buchung");
    EXPECT_FALSE(orphan.AddData());
    EXPECT_TRUE(answers->allText().contains("Sie haben kein Projekt ausgewählt!"));
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM T_SysActionLog WHERE sProgram LIKE 'Niemand%'").toInt(),
        0);
}

TEST_F(Editor, ARefusedInsertIsReportedAndLeavesNothingHalfWritten) {
    addStored("Alt", "08:00:00 Uhr", "09:00:00 Uhr", 60, true);
    SetRollback(CProjects().GetLastTKeyFromLog("Buchungen"), "ins");
    const qint64 rollback = rollbackRows();
    frmEditData& editor = newBooking();
    editor.setBookingText("Neu");
    // The close of the new booking is refused after its insert went through.
    db().execute("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON T_SysActionLog "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(editor.AddData());
    db().execute("DROP TRIGGER refuse");
    EXPECT_TRUE(answers->allText().contains("Die Buchung konnte nicht gespeichert werden!"));
    EXPECT_EQ(stored().size(), 1);
    EXPECT_EQ(rollbackRows(), rollback);
    EXPECT_EQ(editor.bookingText(), "Neu");
}

TEST_F(Editor, DurationsSetTheEndAtTheLatestAtMidnight) {
    struct {
        const char *start, *duration, *end, *shown;
    } cases[] = {
        {"08:00:00 Uhr", "1,5", "09:30:00 Uhr", "01:30:00"},
        {"22:30:00 Uhr", "02:00:00", "23:59:59 Uhr", "01:29:59"},
        {"10:00:00 Uhr", "13:59:59", "23:59:59 Uhr", "13:59:59"},
        {"01:00:00 Uhr", "123", "23:59:59 Uhr", "22:59:59"},
        {"08:00:00 Uhr", "abc", "08:00:00 Uhr", "00:00:00"},
    };
    for (const auto& c : cases) {
        frmEditData& editor = newBooking();
        editor.txtStartTime->setText(c.start);
        type(editor.txtTime, c.duration);
        editor.txtTime_LostFocus();
        EXPECT_EQ(editor.txtEndTime->text(), QString(c.end)) << c.duration;
        EXPECT_EQ(editor.txtTime->text(), QString(c.shown)) << c.duration;
        EXPECT_TRUE(editor.cmdAdd->isEnabled()) << c.duration;
    }
}

TEST_F(Editor, OnlyAChangedValueMarksTheBookingChanged) {
    addStored("Alt", "08:00:00 Uhr", "09:00:00 Uhr", 60, true);
    listBookings();
    frmMainMenu::instance().lstPrograms->setListIndex(0);
    ASSERT_TRUE(OpenEditData(*frmMainMenu::instance().lstPrograms, true));
    frmEditData& editor = frmEditData::instance();
    editor.txtTime_GotFocus();
    editor.txtTime_LostFocus();
    editor.txtStartDate_GotFocus();
    EXPECT_FALSE(editor.bTextChanged);
    type(editor.txtTime, "02:00:00");
    EXPECT_TRUE(editor.bTextChanged);
}

TEST_F(Editor, EditingRewritesTheBookingAndAnUndoBringsItBack) {
    addStored("Finder - Demo", "08:00:00 Uhr", "09:00:00 Uhr", 60, false);
    // On a day of its own, so no program booking comes before it once it has times.
    addStored("Hotel", "10:00:00 Uhr", "-", 80, false, "08.03.2026");
    ASSERT_TRUE(CPrefs().AddProgram("Finder - Demo", 120, false, project, false));
    listBookings();
    fw::ListBox& list = *frmMainMenu::instance().lstPrograms;
    const int programRow = list.Cell(0, 0) == "Finder - Demo" ? 0 : 1;

    for (const bool automatic : {false, true}) {
        bgAutomaticTime = automatic;
        list.setListIndex(programRow);
        ASSERT_TRUE(OpenEditData(list, true));
        frmEditData& editor = frmEditData::instance();
        EXPECT_EQ(editor.windowTitle(), "Buchung ändern");
        EXPECT_TRUE(editor.isModal());
        editor.txtEndTime->setText("09:30:00 Uhr");
        editor.txtEndTime_LostFocus();
        editor.cmdAdd->click();
        EXPECT_TRUE(editor.isHidden());
        const Stored row = stored()[0];
        EXPECT_EQ(row.end, "09:30:00 Uhr");
        EXPECT_EQ(row.time, "01:30:00");
        // With automatic recording the program's own price counts, else the project's.
        EXPECT_DOUBLE_EQ(row.amount, automatic ? 180 : 90);
        EXPECT_FALSE(row.action) << "a program booking stays one";
        RollbackStep();
        EXPECT_EQ(stored()[0].end, "09:00:00 Uhr");
        EXPECT_DOUBLE_EQ(stored()[0].amount, 60);
        listBookings();
    }

    // A cost that gets times becomes an activity priced from its times.
    bgAutomaticTime = false;
    list.setListIndex(1 - programRow);
    ASSERT_TRUE(OpenEditData(list, true));
    frmEditData& editor = frmEditData::instance();
    EXPECT_TRUE(editor.txtAmount->isEnabled());
    EXPECT_FALSE(editor.txtTime->isEnabled());
    editor.cmdEndTimeNow->click();
    EXPECT_EQ(editor.txtAmount->text(), "245,50");
    editor.cmdAdd->click();
    EXPECT_TRUE(stored()[1].action);
    EXPECT_EQ(stored()[1].end, "14:05:30 Uhr");
    EXPECT_DOUBLE_EQ(stored()[1].amount, 245.5);
}

// A recording across a clock change, saved again in "Buchung ändern", keeps the time that passed:
// the end before the start on the night the clock is set back, no hour that did not exist.
TEST_F(Editor, ABookingAcrossAClockChangeIsSavedWithTheTimeThatPassed) {
    const BerlinTime berlin;
    for (const auto& [date, start, end] :
         {std::tuple{"31.10.2027", "02:59:11 Uhr", "02:01:41 Uhr"},
          std::tuple{"28.03.2027", "01:59:11 Uhr", "03:01:41 Uhr"}}) {
        SCOPED_TRACE(date);
        CProjects writer;
        ASSERT_TRUE(
            writer.AddInProgramLog("Buchungen", 0, "Finder", date, start, "", "", 0, false, false));
        ASSERT_TRUE(writer.AddInProgramLog("Buchungen", 0, "Finder", "", "", end, "00:02:30", 0,
                                           false, true));
        listBookings();
        fw::ListBox& list = *frmMainMenu::instance().lstPrograms;
        list.setListIndex(0);
        ASSERT_TRUE(OpenEditData(list, true));
        frmEditData& editor = frmEditData::instance();
        editor.cmdAdd->click();
        EXPECT_TRUE(editor.isHidden()) << answers->allText().toStdString();
        const Stored row = stored().value(0);
        EXPECT_EQ(row.end, QString(end));
        EXPECT_EQ(row.time, "00:02:30");
        EXPECT_DOUBLE_EQ(row.amount, 2.5);
        CloseEditData();
        db().execute("DELETE FROM T_SysActionLog");
    }
}

// Types over a field as a user does: the field takes the focus, its text is selected and typed
// over, and Tab leaves it.
void typeOver(QLineEdit* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

// Typed into "Buchung hinzufügen" on the nights the clock changes, a span shows the time that
// passed and is stored with that length and its price; the main window counts what its rows
// show, and "Buchung ändern" of one saved again leaves the others of its day as they were.
TEST_F(Editor, ASpanTypedOnAClockChangeNightIsStoredAndCountedAsTheEditorShowsIt) {
    const BerlinTime berlin;
    struct Case {
        const char *text, *date, *start, *end, *time, *amount;
    };
    // The end in the repeated hour lies in its second pass, the start in its first.
    const Case cases[] = {
        {"Zurückgestellt", "31.10.2027", "02:30:00", "02:15:00", "00:45:00", "45,00"},
        {"Über die Umstellung", "31.10.2027", "01:30:00", "03:30:00", "03:00:00", "180,00"},
        {"Vorgestellt", "28.03.2027", "01:30:00", "03:30:00", "01:00:00", "60,00"},
    };
    const QStringList expected{"Zurückgestellt 00:45:00 45", "Über die Umstellung 03:00:00 180",
                               "Vorgestellt 01:00:00 60"};
    const auto storedRows = [this] {
        QStringList rows;
        for (const Stored& row : stored())
            rows << QStringLiteral("%1 %2 %3").arg(row.text, row.time).arg(row.amount);
        return rows;
    };
    frmMainMenu& main = frmMainMenu::instance();
    main.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        frmEditData& editor = newBooking();
        editor.activateWindow();
        QCoreApplication::processEvents();
        editor.setBookingText(c.text);
        typeOver(editor.txtStartDate, c.date);
        typeOver(editor.txtStartTime, c.start);
        typeOver(editor.txtEndTime, c.end);
        EXPECT_EQ(editor.txtTime->text(), c.time);
        EXPECT_EQ(editor.txtAmount->text(), c.amount);
        QTest::mouseClick(editor.cmdAdd, Qt::LeftButton);
        EXPECT_EQ(answers->count(), 0) << answers->allText().toStdString();
    }
    CloseEditData();
    EXPECT_EQ(storedRows(), expected);
    listBookings();
    QCoreApplication::processEvents();
    EXPECT_EQ(main.lblCompleteTime->text(), "04:45:00 Std");
    EXPECT_TRUE(main.lblCosts->text().endsWith("285,00")) << main.lblCosts->text().toStdString();

    fw::ListBox& list = *main.lstPrograms;
    int row = 0;
    while (row < list.ListCount() && list.Cell(row, 0) != "Zurückgestellt")
        ++row;
    ASSERT_LT(row, list.ListCount());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, pointOf(list, row));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, pointOf(list, row));
    frmEditData& editor = frmEditData::instance();
    ASSERT_EQ(editor.windowTitle(), "Buchung ändern");
    EXPECT_EQ(editor.txtTime->text(), "00:45:00");
    QTest::mouseClick(editor.cmdAdd, Qt::LeftButton);
    EXPECT_TRUE(editor.isHidden()) << answers->allText().toStdString();
    EXPECT_EQ(storedRows(), expected);
    EXPECT_EQ(main.lblCompleteTime->text(), "04:45:00 Std");
}

// A recording stored with either reading of the hour the clock repeats keeps its length and
// amount when "Buchung ändern" saves only a changed text, by Return or by OK.
TEST_F(Editor, AChangedTextKeepsTheStoredReadingOfTheRepeatedHour) {
    const BerlinTime berlin;
    frmMainMenu& main = frmMainMenu::instance();
    main.show();
    const auto openFirstRow = [this, &main]() -> frmEditData& {
        listBookings();
        QCoreApplication::processEvents();
        fw::ListBox& list = *main.lstPrograms;
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, pointOf(list, 0));
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, pointOf(list, 0));
        return frmEditData::instance();
    };
    for (const auto& [time, amount] :
         {std::pair{"02:11:21", 131.35}, std::pair{"01:11:21", 71.35}}) {
        CProjects writer;
        ASSERT_TRUE(writer.AddInProgramLog("Buchungen", 0, "Aufnahme", "31.10.2027", "01:39:00 Uhr",
                                           "", "", 0, false, false));
        ASSERT_TRUE(writer.AddInProgramLog("Buchungen", 0, "Aufnahme", "", "", "02:50:21 Uhr", time,
                                           amount, false, true));
        for (const bool byReturn : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(time).arg(byReturn).toStdString());
            frmEditData& editor = openFirstRow();
            ASSERT_EQ(editor.windowTitle(), "Buchung ändern");
            EXPECT_EQ(editor.txtTime->text(), time);
            const QString text = stored().value(0).text;
            QTest::keyClicks(editor.txtProgram, "x");
            if (byReturn)
                QTest::keyClick(editor.txtProgram, Qt::Key_Return);
            else
                QTest::mouseClick(editor.cmdAdd, Qt::LeftButton);
            EXPECT_TRUE(editor.isHidden()) << answers->allText().toStdString();
            const Stored row = stored().value(0);
            EXPECT_EQ(row.text, "x" + text);
            EXPECT_EQ(QStringList({row.start, row.end, row.time}).join(" | ").toStdString(),
                      QStringLiteral("01:39:00 Uhr | 02:50:21 Uhr | %1").arg(time).toStdString());
            EXPECT_DOUBLE_EQ(row.amount, amount);
            CloseEditData();
        }
        // A changed length or time is read the shortest way, as in a new booking.
        for (const auto& [field, typed, shown, price] :
             {std::tuple{&frmEditData::txtTime, "01:11:21", "01:11:21", 71.35},
              std::tuple{&frmEditData::txtEndTime, "02:50:22", "01:11:22", 71.37}}) {
            frmEditData& editor = openFirstRow();
            editor.activateWindow();
            QCoreApplication::processEvents();
            typeOver(editor.*field, typed);
            EXPECT_EQ(editor.txtTime->text(), shown);
            QTest::mouseClick(editor.cmdAdd, Qt::LeftButton);
            EXPECT_EQ(stored().value(0).time, shown);
            EXPECT_DOUBLE_EQ(stored().value(0).amount, price);
            CloseEditData();
        }
        db().execute("DELETE FROM T_SysActionLog");
    }
}

// Clicks into a field of the editor as a user does, which leaves the field that had the focus.
void clickInto(QWidget* field) {
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(field->hasFocus());
}

// The times, length and amount as the editor shows them.
std::string shownTimes(const frmEditData& editor) {
    return QStringList{editor.txtStartDate->text(), editor.txtStartTime->text(),
                       editor.txtEndTime->text(), editor.txtTime->text(), editor.txtAmount->text()}
        .join(" | ")
        .toStdString();
}

std::string storedTimes(const Stored& row) {
    return QStringList{row.date, row.start, row.end, row.time,
                       BookingFields::AmountText(row.amount)}
        .join(" | ")
        .toStdString();
}

// A booking of a clock-change night is stored with the start, end, length and amount the editor
// shows, whether typed into "Buchung hinzufügen" or recorded, also after clicks into "Zeit" and
// the text; saved again in "Buchung ändern" with only its text changed, it keeps them, and the
// main list shows them.
TEST_F(Editor, EveryPairOfTimesOnAClockChangeNightIsStoredAsShownAndKeptByATextChange) {
    struct Case {
        const char *zone, *date, *start, *end, *time, *amount;
        bool recorded;
    };
    const Case cases[] = {
        {"Europe/Berlin", "31.10.2027", "02:30:00", "03:30:00", "01:00:00", "60,00", false},
        {"Europe/Berlin", "31.10.2027", "02:50:00", "03:10:00", "00:20:00", "20,00", false},
        {"Europe/Berlin", "31.10.2027", "02:10:00", "02:50:00", "00:40:00", "40,00", false},
        {"Europe/Berlin", "31.10.2027", "01:30:00", "03:30:00", "03:00:00", "180,00", false},
        // The second pass of the repeated hour, and a recording across both passes.
        {"Europe/Berlin", "31.10.2027", "02:58:31", "03:00:31", "00:02:00", "2,00", true},
        {"Europe/Berlin", "31.10.2027", "01:39:00", "02:50:21", "02:11:21", "131,35", true},
        {"Europe/Berlin", "28.03.2027", "01:30:00", "03:30:00", "01:00:00", "60,00", false},
        {"America/New_York", "07.11.2027", "01:30:00", "02:30:00", "01:00:00", "60,00", false},
        {"America/New_York", "07.11.2027", "01:50:00", "02:10:00", "00:20:00", "20,00", false},
        {"America/New_York", "14.03.2027", "01:30:00", "03:30:00", "01:00:00", "60,00", false},
    };
    frmMainMenu& main = frmMainMenu::instance();
    main.show();
    for (const Case& c : cases) {
        const LocalZone zone(c.zone);
        const std::string expected = QStringLiteral("%1 | %2 Uhr | %3 Uhr | %4 | %5")
                                         .arg(c.date, c.start, c.end, c.time, c.amount)
                                         .toStdString();
        SCOPED_TRACE(c.zone + (" " + expected));
        if (c.recorded) {
            CProjects writer;
            ASSERT_TRUE(writer.AddInProgramLog("Buchungen", 0, "Aufnahme", c.date,
                                               QStringLiteral("%1 Uhr").arg(c.start), "", "", 0,
                                               false, false));
            ASSERT_TRUE(writer.AddInProgramLog(
                "Buchungen", 0, "Aufnahme", "", "", QStringLiteral("%1 Uhr").arg(c.end), c.time,
                QString(c.amount).replace(',', '.').toDouble(), false, true));
        } else {
            frmEditData& editor = newBooking();
            editor.activateWindow();
            QCoreApplication::processEvents();
            typeOver(editor.txtStartDate, c.date);
            typeOver(editor.txtStartTime, c.start);
            typeOver(editor.txtEndTime, c.end);
            EXPECT_EQ(shownTimes(editor), expected);
            clickInto(editor.txtTime);
            clickInto(editor.txtProgram);
            QTest::keyClicks(editor.txtProgram, "Nachtarbeit");
            EXPECT_EQ(shownTimes(editor), expected);
            QTest::mouseClick(editor.cmdAdd, Qt::LeftButton);
            EXPECT_EQ(answers->count(), 0) << answers->allText().toStdString();
            CloseEditData();
        }
        EXPECT_EQ(storedTimes(stored().value(0)), expected);
        listBookings();
        QCoreApplication::processEvents();
        fw::ListBox& list = *main.lstPrograms;
        ASSERT_EQ(list.ListCount(), 1);
        EXPECT_EQ(list.Cell(0, 4).toStdString(), c.time);
        // The amount with the currency sign the display options set, if any.
        EXPECT_TRUE(list.Cell(0, 5).endsWith(c.amount)) << list.Cell(0, 5).toStdString();

        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, pointOf(list, 0));
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, pointOf(list, 0));
        frmEditData& editor = frmEditData::instance();
        ASSERT_EQ(editor.windowTitle(), "Buchung ändern");
        editor.activateWindow();
        QCoreApplication::processEvents();
        EXPECT_EQ(shownTimes(editor), expected);
        clickInto(editor.txtTime);
        clickInto(editor.txtProgram);
        QTest::keyClicks(editor.txtProgram, "gesehen ");
        QTest::mouseClick(editor.cmdAdd, Qt::LeftButton);
        EXPECT_TRUE(editor.isHidden()) << answers->allText().toStdString();
        const Stored row = stored().value(0);
        EXPECT_TRUE(row.text.contains("gesehen")) << row.text.toStdString();
        EXPECT_EQ(storedTimes(row), expected);
        CloseEditData();
        db().execute("DELETE FROM T_SysActionLog");
    }
}

// A click into "Zeit" moves no time, not even beside an end that lies before the start; a typed
// length counts from the start as the shown length reads it, also in the repeated hour.
TEST_F(Editor, OnlyALengthTypedIntoZeitMovesTheEnd) {
    const BerlinTime berlin;
    frmEditData& editor = newBooking();
    editor.activateWindow();
    QCoreApplication::processEvents();
    typeOver(editor.txtStartTime, "10:00:00");
    typeOver(editor.txtEndTime, "09:00:00");
    const std::string refused = shownTimes(editor);
    EXPECT_FALSE(editor.cmdAdd->isEnabled());
    clickInto(editor.txtTime);
    clickInto(editor.txtProgram);
    EXPECT_EQ(shownTimes(editor), refused);
    EXPECT_FALSE(editor.cmdAdd->isEnabled());

    QTest::keyClicks(editor.txtProgram, "Nachtarbeit");
    // 02:30 in the second pass of the repeated hour to 03:30 lasts an hour.
    typeOver(editor.txtStartDate, "31.10.2027");
    typeOver(editor.txtStartTime, "02:30:00");
    typeOver(editor.txtEndTime, "03:30:00");
    for (const auto& [typed, shown] :
         {std::pair{"01:00:00", "31.10.2027 | 02:30:00 Uhr | 03:30:00 Uhr | 01:00:00 | 60,00"},
          std::pair{"0,75", "31.10.2027 | 02:30:00 Uhr | 03:15:00 Uhr | 00:45:00 | 45,00"}}) {
        typeOver(editor.txtTime, typed);
        EXPECT_EQ(shownTimes(editor), shown) << typed;
    }
    QTest::mouseClick(editor.cmdAdd, Qt::LeftButton);
    EXPECT_EQ(storedTimes(stored().value(0)),
              "31.10.2027 | 02:30:00 Uhr | 03:15:00 Uhr | 00:45:00 | 45,00");
}

// Saved from the question that closing the editor asks, a length still being typed counts as if
// "Zeit" had been left.
TEST_F(Editor, TheSaveQuestionStoresALengthStillBeingTyped) {
    const BerlinTime berlin;
    frmEditData& editor = newBooking();
    editor.activateWindow();
    QCoreApplication::processEvents();
    editor.setBookingText("Gefragt");
    typeOver(editor.txtStartDate, "31.10.2027");
    typeOver(editor.txtStartTime, "02:30:00");
    typeOver(editor.txtEndTime, "03:30:00");
    editor.txtTime->setFocus(Qt::TabFocusReason);
    QTest::keyClick(editor.txtTime, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor.txtTime, "0,5");
    answers.reset();
    answers = std::make_unique<DialogAnswers>([](QDialog& question) {
        for (QPushButton* button : question.findChildren<QPushButton*>())
            if (button->text() == "Speichern")
                button->click();
    });
    EXPECT_TRUE(CloseEditDataAsking());
    EXPECT_EQ(answers->count(), 1);
    EXPECT_EQ(storedTimes(stored().value(0)),
              "31.10.2027 | 02:30:00 Uhr | 03:00:00 Uhr | 00:30:00 | 30,00");
}

// Leaving the date, a day from the calendar and "Jetzt" reckon the length and amount of the new
// day; a click into "Zeit" afterwards moves no time.
TEST_F(Editor, AChangedDateReckonsTheLengthAndAmountOfTheNewDay) {
    const BerlinTime berlin;
    // 01:30-03:45 lasts 1:15 on the night the clock skips ahead, 3:15 on the one it goes back.
    addStored("Umgestellt", "01:30:00 Uhr", "03:45:00 Uhr", 75, true, "28.03.2027");
    frmMainMenu& main = frmMainMenu::instance();
    main.show();
    listBookings();
    QCoreApplication::processEvents();
    fw::ListBox& list = *main.lstPrograms;
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, pointOf(list, 0));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, pointOf(list, 0));
    frmEditData& opened = frmEditData::instance();
    opened.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(shownTimes(opened), "28.03.2027 | 01:30:00 Uhr | 03:45:00 Uhr | 01:15:00 | 75,00");
    typeOver(opened.txtStartDate, "31.10.2027");
    const std::string moved = "31.10.2027 | 01:30:00 Uhr | 03:45:00 Uhr | 03:15:00 | 195,00";
    EXPECT_EQ(shownTimes(opened), moved);
    clickInto(opened.txtTime);
    QTest::mouseClick(opened.cmdAdd, Qt::LeftButton);
    EXPECT_TRUE(opened.isHidden()) << answers->allText().toStdString();
    EXPECT_EQ(storedTimes(stored().value(0)), moved);
    CloseEditData();

    // In a new booking the date is corrected after the times.
    frmEditData& editor = newBooking();
    editor.activateWindow();
    QCoreApplication::processEvents();
    typeOver(editor.txtStartTime, "01:30:00");
    typeOver(editor.txtEndTime, "03:30:00");
    EXPECT_EQ(shownTimes(editor), "10.03.2026 | 01:30:00 Uhr | 03:30:00 Uhr | 02:00:00 | 120,00");
    typeOver(editor.txtStartDate, "31.10.2027");
    EXPECT_EQ(shownTimes(editor), "31.10.2027 | 01:30:00 Uhr | 03:30:00 Uhr | 03:00:00 | 180,00");

    editor.cmdChange->click();
    ASSERT_TRUE(frmCalendar::exists());
    frmCalendar& calendar = frmCalendar::instance();
    calendar.PopupMonth->setCurrentIndex(2);
    for (int day = 0; day < 42; ++day) {
        if (calendar.BevelButton1(day)->text() == "28") {
            calendar.BevelButton1(day)->click();
            break;
        }
    }
    EXPECT_EQ(shownTimes(editor), "28.03.2027 | 01:30:00 Uhr | 03:30:00 Uhr | 01:00:00 | 60,00");

    editor.cmdDateNow->click();
    EXPECT_EQ(shownTimes(editor), "10.03.2026 | 01:30:00 Uhr | 03:30:00 Uhr | 02:00:00 | 120,00");

    typeOver(editor.txtStartDate, "31.10.2027");
    clickInto(editor.txtTime);
    clickInto(editor.txtProgram);
    QTest::keyClicks(editor.txtProgram, "Datum zuletzt");
    QTest::mouseClick(editor.cmdAdd, Qt::LeftButton);
    EXPECT_EQ(answers->count(), 0) << answers->allText().toStdString();
    EXPECT_EQ(storedTimes(stored().value(1)),
              "31.10.2027 | 01:30:00 Uhr | 03:30:00 Uhr | 03:00:00 | 180,00");
}

// A recording stored with the longer reading of the repeated hour shows that length beside its
// amount while date and times stay as opened; on another day it lasts what passed there. A
// length typed into "Zeit" is the one shown and stored, in either reading.
TEST_F(Editor, TheLongerReadingOfTheRepeatedHourLastsOnlyWhileDateAndTimesStay) {
    const BerlinTime berlin;
    frmMainMenu& main = frmMainMenu::instance();
    main.show();
    const auto openRecording = [this, &main]() -> frmEditData& {
        CProjects writer;
        EXPECT_TRUE(writer.AddInProgramLog("Buchungen", 0, "Aufnahme", "31.10.2027", "01:39:00 Uhr",
                                           "", "", 0, false, false));
        EXPECT_TRUE(writer.AddInProgramLog("Buchungen", 0, "Aufnahme", "", "", "02:50:21 Uhr",
                                           "02:11:21", 131.35, false, true));
        listBookings();
        QCoreApplication::processEvents();
        fw::ListBox& list = *main.lstPrograms;
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, pointOf(list, 0));
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, pointOf(list, 0));
        frmEditData& editor = frmEditData::instance();
        editor.activateWindow();
        QCoreApplication::processEvents();
        return editor;
    };
    const std::string longer = "31.10.2027 | 01:39:00 Uhr | 02:50:21 Uhr | 02:11:21 | 131,35";
    // A field typed over, what was typed into "Zeit" before where anything, and what shows then.
    struct Case {
        QString field, before, typed;
        std::string shown;
    };
    const std::string shorter = "31.10.2027 | 01:39:00 Uhr | 02:50:21 Uhr | 01:11:21 | 71,35";
    const Case cases[] = {
        {"Start", "", "01:39:00", longer},
        {"Datum", "", "30.10.2027", "30.10.2027 | 01:39:00 Uhr | 02:50:21 Uhr | 01:11:21 | 71,35"},
        {"Zeit", "", "01:11:21", shorter},
        {"Zeit", "01:11:21", "02:11:21", longer},
        {"Zeit", "", "02:21:21", "31.10.2027 | 01:39:00 Uhr | 03:00:21 Uhr | 02:21:21 | 141,35"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.field + " " + c.before + " " + c.typed).toStdString());
        frmEditData& editor = openRecording();
        ASSERT_EQ(shownTimes(editor), longer);
        QLineEdit* field = c.field == "Start"   ? editor.txtStartTime
                           : c.field == "Datum" ? editor.txtStartDate
                                                : editor.txtTime;
        if (!c.before.isEmpty())
            typeOver(editor.txtTime, c.before);
        typeOver(field, c.typed);
        EXPECT_EQ(shownTimes(editor), c.shown);
        QTest::mouseClick(editor.cmdAdd, Qt::LeftButton);
        EXPECT_TRUE(editor.isHidden()) << answers->allText().toStdString();
        EXPECT_EQ(storedTimes(stored().value(0)), c.shown);
        CloseEditData();
        db().execute("DELETE FROM T_SysActionLog");
    }
}

// Selects the part of a time field that a double-click at the character `at` picks, as the help
// of the arrows beside it tells the user to.
void doubleClickPart(QLineEdit* field, int at) {
    field->setCursorPosition(at);
    QTest::mouseDClick(field, Qt::LeftButton, {},
                       field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center());
}

void clickArrow(fw::UpDownArrows* arrows, bool up) {
    QTest::mouseClick(up ? arrows->upArrow() : arrows->downArrow(), Qt::LeftButton);
}

// The arrows beside "Start" and "Ende" show the length and amount of the times at every step, in
// "Buchung hinzufügen" and "Buchung ändern", on the night the clock goes back too; "Übernehmen"
// stores what the window shows after the last step.
TEST_F(Editor, EveryStepOfTheArrowsShowsTheLengthAndAmountThatAreStored) {
    const BerlinTime berlin;
    struct Step {
        int clicks; // down when below zero
        std::string shown;
    };
    struct Case {
        const char *date, *start, *end;
        const char* storedLength; // a stored booking opened by a double-click; none: typed anew
        bool startArrows;
        int part; // the character double-clicked first; -1: nothing selected (the seconds)
        QList<Step> steps;
    };
    const Case cases[] = {
        {"10.03.2026",
         "10:00:00",
         "11:00:00",
         nullptr,
         false,
         4,
         {{1, "10.03.2026 | 10:00:00 Uhr | 11:01:00 Uhr | 01:01:00 | 61,00"},
          {14, "10.03.2026 | 10:00:00 Uhr | 11:15:00 Uhr | 01:15:00 | 75,00"}}},
        {"10.03.2026",
         "10:00:00",
         "11:00:00",
         "01:00:00",
         false,
         4,
         {{15, "10.03.2026 | 10:00:00 Uhr | 11:15:00 Uhr | 01:15:00 | 75,00"}}},
        {"10.03.2026",
         "10:00:00",
         "11:00:00",
         "01:00:00",
         true,
         1,
         {{-1, "10.03.2026 | 09:00:00 Uhr | 11:00:00 Uhr | 02:00:00 | 120,00"}}},
        // 02:30 in the second pass of the repeated hour.
        {"31.10.2027",
         "02:30:00",
         "03:30:00",
         nullptr,
         false,
         4,
         {{1, "31.10.2027 | 02:30:00 Uhr | 03:31:00 Uhr | 01:01:00 | 61,00"},
          {14, "31.10.2027 | 02:30:00 Uhr | 03:45:00 Uhr | 01:15:00 | 75,00"}}},
        {"31.10.2027",
         "01:30:00",
         "03:30:00",
         nullptr,
         true,
         1,
         {{1, "31.10.2027 | 02:30:00 Uhr | 03:30:00 Uhr | 01:00:00 | 60,00"}}},
        // A recording across both passes: the stored length stands for the opened times.
        {"31.10.2027",
         "01:39:00",
         "02:50:21",
         "02:11:21",
         false,
         -1,
         {{1, "31.10.2027 | 01:39:00 Uhr | 02:50:22 Uhr | 01:11:22 | 71,37"},
          {-1, "31.10.2027 | 01:39:00 Uhr | 02:50:21 Uhr | 02:11:21 | 131,35"}}},
    };
    frmMainMenu& main = frmMainMenu::instance();
    main.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2-%3 %4")
                         .arg(c.date, c.start, c.end, c.storedLength ? "geöffnet" : "neu")
                         .toStdString());
        frmEditData* opened = nullptr;
        if (c.storedLength) {
            const double amount = CTime::GetSecondsFromFormatedTime(c.storedLength) / 60.0;
            CProjects writer;
            ASSERT_TRUE(writer.AddInProgramLog("Buchungen", 0, "Aufnahme", c.date,
                                               QStringLiteral("%1 Uhr").arg(c.start), "", "", 0,
                                               true, false));
            ASSERT_TRUE(writer.AddInProgramLog("Buchungen", 0, "Aufnahme", "", "",
                                               QStringLiteral("%1 Uhr").arg(c.end), c.storedLength,
                                               amount, true, true));
            listBookings();
            QCoreApplication::processEvents();
            fw::ListBox& list = *main.lstPrograms;
            QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, pointOf(list, 0));
            QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, pointOf(list, 0));
            opened = &frmEditData::instance();
            ASSERT_EQ(opened->windowTitle(), "Buchung ändern");
            opened->activateWindow();
            QCoreApplication::processEvents();
        } else {
            opened = &newBooking();
            opened->activateWindow();
            QCoreApplication::processEvents();
            opened->setBookingText("Gestellt");
            typeOver(opened->txtStartDate, c.date);
            typeOver(opened->txtStartTime, c.start);
            typeOver(opened->txtEndTime, c.end);
        }
        frmEditData& editor = *opened;
        QLineEdit* field = c.startArrows ? editor.txtStartTime : editor.txtEndTime;
        fw::UpDownArrows* arrows = c.startArrows ? editor.ltlStartTime : editor.ltlEndTime;
        if (c.part >= 0)
            doubleClickPart(field, c.part);
        for (const Step& step : c.steps) {
            for (int click = 0; click < std::abs(step.clicks); ++click)
                clickArrow(arrows, step.clicks > 0);
            EXPECT_EQ(shownTimes(editor), step.shown);
            EXPECT_TRUE(editor.cmdAdd->isEnabled());
        }
        QTest::mouseClick(editor.cmdAdd, Qt::LeftButton);
        EXPECT_EQ(answers->count(), 0) << answers->allText().toStdString();
        EXPECT_EQ(storedTimes(stored().value(0)), c.steps.constLast().shown);
        CloseEditData();
        db().execute("DELETE FROM T_SysActionLog");
    }
}

// Times the editor refuses, typed or stepped to, last nothing and cost nothing: the window shows
// no length or amount of earlier times beside them, and a save is refused with the reason. A cost
// keeps the amount typed for it.
TEST_F(Editor, RefusedTimesShowNoLengthAndNoAmount) {
    const BerlinTime berlin;
    const std::string refused = "31.10.2027 | 03:00:00 Uhr | 02:30:00 Uhr | 00:00:00 | 0,00";
    frmEditData& editor = newBooking();
    editor.activateWindow();
    QCoreApplication::processEvents();
    editor.setBookingText("Verdreht");
    typeOver(editor.txtStartDate, "31.10.2027");
    typeOver(editor.txtStartTime, "03:00:00");
    ASSERT_EQ(shownTimes(editor), "31.10.2027 | 03:00:00 Uhr | 14:05:30 Uhr | 11:05:30 | 665,50");
    typeOver(editor.txtEndTime, "02:30:00");
    EXPECT_EQ(shownTimes(editor), refused);
    EXPECT_FALSE(editor.cmdAdd->isEnabled());
    editor.txtProgram->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(editor.txtProgram, Qt::Key_Return);
    EXPECT_EQ(answers->count(), 1);
    EXPECT_TRUE(answers->allText().contains("Sie haben keine sinvolle Startzeit eingegeben!"));
    EXPECT_EQ(shownTimes(editor), refused);
    EXPECT_TRUE(stored().isEmpty());

    doubleClickPart(editor.txtEndTime, 1);
    clickArrow(editor.ltlEndTime, true);
    EXPECT_EQ(shownTimes(editor), "31.10.2027 | 03:00:00 Uhr | 03:30:00 Uhr | 00:30:00 | 30,00");
    EXPECT_TRUE(editor.cmdAdd->isEnabled());
    clickArrow(editor.ltlEndTime, false);
    EXPECT_EQ(shownTimes(editor), refused);
    EXPECT_FALSE(editor.cmdAdd->isEnabled());

    QTest::mouseClick(editor.cmdCosts, Qt::LeftButton);
    typeOver(editor.txtAmount, "12,50");
    typeOver(editor.txtStartTime, "2500");
    editor.txtProgram->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(editor.txtProgram, Qt::Key_Return);
    EXPECT_EQ(answers->count(), 2);
    EXPECT_EQ(editor.txtAmount->text(), "12,50");
    EXPECT_TRUE(stored().isEmpty());
}

// How the booking text changes in the editor.
enum class TextWay { Typed, Clicked, Taken, Pasted };

// Types the start of the text; a click on the entry of the list, or Insert on the selected first
// one, takes the rest, as a user completes a word.
void changeText(frmEditData& editor, TextWay way, const QString& text) {
    clickInto(editor.txtProgram);
    QTest::keyClick(editor.txtProgram, Qt::Key_A, Qt::ControlModifier);
    switch (way) {
    case TextWay::Typed:
        QTest::keyClicks(editor.txtProgram, text);
        return;
    case TextWay::Pasted:
        QApplication::clipboard()->setText(text);
        QTest::keyClick(editor.txtProgram, Qt::Key_V, Qt::ControlModifier);
        return;
    case TextWay::Clicked:
    case TextWay::Taken:
        break;
    }
    QTest::keyClicks(editor.txtProgram, text.left(3));
    QCoreApplication::processEvents(); // the list follows the word before the cursor
    fw::ListBox& list = *editor.lstTemplates;
    ASSERT_EQ(list.ListCount() > 0 ? list.Cell(0, 0) : QString(), text);
    if (way == TextWay::Taken)
        QTest::keyClick(editor.txtProgram, Qt::Key_Insert);
    else
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, pointOf(list, 0));
    ASSERT_EQ(editor.bookingText(), text + ' ');
}

// The booking text decides the hourly rate. However it changes, the editor shows at once the
// amount it stores: a new booking priced by its program, else by the project's price; a stored
// program booking as a save reprices it, by its program only while programs are recorded; an
// activity as the save's calculation figures it, priced by its program first, one that follows
// program bookings from their amount. A cost keeps the amount typed for it.
TEST_F(Editor, EveryChangeOfTheTextShowsTheAmountThatIsStored) {
    ASSERT_TRUE(CPrefs().AddProgram("Beratung", 120, false, project, false));
    ASSERT_TRUE(CPrefs().AddProgram("Entwicklung", 90, false, project, false));
    enum class Booking { New, NewCost, Recorded, Activity, Cost, Calculated };
    struct Case {
        Booking booking;
        bool recording;
        TextWay way;
        const char* text;
        const char* shown; // amount after the change, and as stored
    };
    const Case cases[] = {
        {Booking::New, false, TextWay::Typed, "Beratung", "120,00"},
        {Booking::New, false, TextWay::Clicked, "Beratung", "120,00"},
        {Booking::New, false, TextWay::Taken, "Entwicklung", "90,00"},
        {Booking::New, false, TextWay::Pasted, "Entwicklung", "90,00"},
        {Booking::New, false, TextWay::Typed, "Beratung am Telefon", "60,00"},
        {Booking::NewCost, false, TextWay::Typed, "Beratung", "12,50"},
        {Booking::Recorded, true, TextWay::Typed, "Beratung", "120,00"},
        {Booking::Recorded, true, TextWay::Clicked, "Beratung", "120,00"},
        {Booking::Recorded, false, TextWay::Typed, "Beratung", "60,00"},
        {Booking::Activity, false, TextWay::Taken, "Beratung", "120,00"},
        {Booking::Activity, true, TextWay::Typed, "Beratung am Telefon", "60,00"},
        {Booking::Cost, false, TextWay::Pasted, "Beratung", "80,00"},
        {Booking::Calculated, false, TextWay::Typed, "Beratung", "120,00"},
        {Booking::Calculated, true, TextWay::Pasted, "Bericht am Telefon", "90,00"},
    };
    frmMainMenu& main = frmMainMenu::instance();
    main.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4")
                         .arg(int(c.booking))
                         .arg(c.recording)
                         .arg(int(c.way))
                         .arg(c.text)
                         .toStdString());
        bgAutomaticTime = c.recording;
        std::string expected;
        frmEditData* opened = nullptr;
        if (c.booking == Booking::New || c.booking == Booking::NewCost) {
            opened = &newBooking();
            opened->activateWindow();
            QCoreApplication::processEvents();
            if (c.booking == Booking::NewCost) {
                QTest::mouseClick(opened->cmdCosts, Qt::LeftButton);
                typeOver(opened->txtAmount, "12,50");
                expected = "10.03.2026 | 14:05:30 Uhr | - | 00:00:00 | ";
            } else {
                typeOver(opened->txtStartTime, "09:00:00");
                typeOver(opened->txtEndTime, "10:00:00");
                expected = "10.03.2026 | 09:00:00 Uhr | 10:00:00 Uhr | 01:00:00 | ";
            }
        } else {
            expected = "09.03.2026 | 09:00:00 Uhr | 10:00:00 Uhr | 01:00:00 | ";
            if (c.booking == Booking::Cost) {
                addStored("Hotel", "09:00:00 Uhr", "-", 80, false);
                expected = "09.03.2026 | 09:00:00 Uhr | - | 00:00:00 | ";
            } else if (c.booking == Booking::Calculated) {
                // An activity after a program booking, as its calculation left it.
                addStored("Entwicklung", "08:00:00 Uhr", "09:00:00 Uhr", 90, false);
                addStored("Bericht", "08:00:00 Uhr", "09:00:00 Uhr", 90, true);
                expected = "09.03.2026 | 08:00:00 Uhr | 09:00:00 Uhr | 01:00:00 | ";
            } else {
                addStored("Entwicklung", "09:00:00 Uhr", "10:00:00 Uhr", 90,
                          c.booking == Booking::Activity);
            }
            opened = &openListed(c.booking == Booking::Calculated ? "Bericht"
                                 : c.booking == Booking::Cost     ? "Hotel"
                                                                  : "Entwicklung");
            ASSERT_EQ(opened->windowTitle(), "Buchung ändern");
            ASSERT_EQ(opened->isCalculatedActivity(), c.booking == Booking::Calculated);
            opened->activateWindow();
            QCoreApplication::processEvents();
        }
        frmEditData& editor = *opened;
        expected += c.shown;
        changeText(editor, c.way, c.text);
        EXPECT_EQ(shownTimes(editor), expected);
        QTest::mouseClick(editor.cmdAdd, Qt::LeftButton);
        EXPECT_EQ(answers->count(), 0) << answers->allText().toStdString();
        const Stored row = stored().constLast();
        EXPECT_EQ(row.text, c.text);
        EXPECT_EQ(storedTimes(row), expected);
        CloseEditData();
        db().execute("DELETE FROM T_SysActionLog");
    }
}

// A saved change works out the activities of the days the booking left and entered, each day
// whole: a text filter in the main list must not leave an activity figured from part of its day.
TEST_F(Editor, ASavedChangeRecalculatesTheActivitiesOfBothDaysWhole) {
    addStored("Xcode", "07:00:00 Uhr", "07:30:00 Uhr", 0, false);
    addStored("Finder - Demo", "08:00:00 Uhr", "09:00:00 Uhr", 0, false);
    addStored("Bericht", "08:55:00 Uhr", "09:00:00 Uhr", 0, true);
    addStored("Mail", "10:00:00 Uhr", "10:30:00 Uhr", 0, false, "08.03.2026");
    addStored("Notiz", "10:25:00 Uhr", "10:30:00 Uhr", 0, true, "08.03.2026");
    mdlKernelExtensionsDesktop::CalculateActionTimes(false);
    const auto activity = [this](int index) {
        const Stored row = stored()[index];
        return QStringList{row.date, row.start, row.end, row.time}.join(' ');
    };
    ASSERT_EQ(activity(2), "09.03.2026 07:00:00 Uhr 09:00:00 Uhr 01:30:00");
    listBookings();
    sgFilterValue = "Finder*";
    listBookings();
    fw::ListBox& list = *frmMainMenu::instance().lstPrograms;
    const auto selectProgram = [&list] {
        for (int row = 0; row < list.ListCount(); ++row)
            if (list.Cell(row, 0) == "Finder - Demo")
                list.setListIndex(row);
    };

    selectProgram();
    ASSERT_TRUE(OpenEditData(list, true));
    frmEditData::instance().txtStartTime->setText("07:45:00 Uhr");
    frmEditData::instance().txtStartTime_LostFocus();
    frmEditData::instance().cmdAdd->click();
    EXPECT_EQ(activity(2), "09.03.2026 07:00:00 Uhr 09:00:00 Uhr 01:45:00");

    listBookings();
    selectProgram();
    ASSERT_TRUE(OpenEditData(list, true));
    frmEditData::instance().txtStartDate->setText("08.03.2026");
    frmEditData::instance().cmdAdd->click();
    EXPECT_EQ(activity(2), "09.03.2026 07:00:00 Uhr 07:30:00 Uhr 00:30:00");
    EXPECT_EQ(activity(4), "08.03.2026 07:45:00 Uhr 10:30:00 Uhr 01:45:00");
    EXPECT_EQ(sgFilterValue, "Finder*");
    sgFilterValue.clear();
}

// While a set is listed no project is active; the save works out the activities of the edited
// booking's own project all the same.
TEST_F(Editor, ASaveInASetRecalculatesTheBookingsOwnProject) {
    addStored("Xcode", "08:00:00 Uhr", "09:00:00 Uhr", 0, false);
    addStored("Bericht", "08:55:00 Uhr", "09:00:00 Uhr", 0, true);
    mdlKernelExtensionsDesktop::CalculateActionTimes(false);
    ASSERT_EQ(stored()[1].time, "01:00:00");
    CProjectSets().AddNewProjectSet("Gruppe", "Buchungen");
    sgActiveProject.clear();
    sgActiveProjectSet = "Gruppe";
    listBookings();
    fw::ListBox& list = *frmMainMenu::instance().lstPrograms;
    for (int row = 0; row < list.ListCount(); ++row)
        if (list.Cell(row, 0) == "Xcode")
            list.setListIndex(row);
    ASSERT_TRUE(OpenEditData(list, true));
    frmEditData::instance().txtStartTime->setText("07:45:00 Uhr");
    frmEditData::instance().txtStartTime_LostFocus();
    frmEditData::instance().cmdAdd->click();
    EXPECT_EQ(stored()[0].start, "07:45:00 Uhr");
    EXPECT_EQ(stored()[1].time, "01:15:00") << "the member's activity follows its day";
    EXPECT_EQ(sgActiveProject, "");
    sgActiveProjectSet.clear();
}

// A change that takes away the project's last program booking makes it a project of activities
// only, whose every activity is priced by other rules: the save works out all of them, not only
// the days the booking left and entered.
TEST_F(Editor, ASaveThatChangesTheProjectsKindRecalculatesEveryDay) {
    SaveOption(project, "CalcProjectPrice", "Null", "Null", "80");
    SaveOption(project, "CalcWithTimes", "Null", "-1", "Null");
    addStored("Xcode", "08:00:00 Uhr", "09:00:00 Uhr", 60, false);
    addStored("Bericht", "08:55:00 Uhr", "09:30:00 Uhr", 0, true);
    addStored("Notiz", "10:00:00 Uhr", "10:30:00 Uhr", 0, true, "08.03.2026");
    mdlKernelExtensionsDesktop::CalculateActionTimes(false);
    const auto notes = [this] {
        const Stored row = stored()[2];
        return QStringLiteral("%1 %2 %3").arg(row.time).arg(row.amount).arg(row.start);
    };
    const QString before = notes();
    listBookings();
    fw::ListBox& list = *frmMainMenu::instance().lstPrograms;
    for (int row = 0; row < list.ListCount(); ++row)
        if (list.Cell(row, 0) == "Xcode")
            list.setListIndex(row);
    ASSERT_TRUE(OpenEditData(list, true));
    frmEditData& editor = frmEditData::instance();
    editor.txtEndTime->setText("-");
    editor.txtTime->setText("00:00:00");
    editor.txtAmount->setText("5,00");
    editor.cmdAdd->click();
    ASSERT_EQ(stored()[0].end, "-");
    const QString saved = notes();
    mdlKernelExtensionsDesktop::CalculateActionTimes(false);
    EXPECT_NE(notes(), before);
    EXPECT_EQ(saved, notes());
}

// The rate of a booking is the price of the program named like its whole text, letter case
// ignored in every alphabet; the editor and the series window ask the same lookup.
TEST_F(Editor, TheProgramRateIgnoresLetterCaseBeyondAscii) {
    struct Case {
        const char* program;
        const char* text;
        double rate;
    };
    const Case cases[] = {
        {"Ärztebrief", "ärztebrief", 90},
        {"ÖLWECHSEL", "Ölwechsel", 90},
        {"écran", "ÉCRAN", 90},
        {"Beratung", "BERATUNG", 90},
        {"Ärztebrief", "Ärztebriefe", 60},
        {"Ärztebrief", "Arztebrief", 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        db().execute("DELETE FROM T_SysPrograms");
        ASSERT_TRUE(CPrefs().AddProgram(c.program, 90, false, project, false));
        EXPECT_DOUBLE_EQ(BookingPrice::HourlyRate("Buchungen", c.text, {true, true}), c.rate);
    }
    // An ignored program gives the project's price.
    db().execute("DELETE FROM T_SysPrograms");
    ASSERT_TRUE(CPrefs().AddProgram("Ärztebrief", 90, true, project, false));
    EXPECT_DOUBLE_EQ(BookingPrice::HourlyRate("Buchungen", "ärztebrief", {true, true}), 60);
}

TEST_F(Editor, AnActivityAfterAProgramBookingOpensLocked) {
    addStored("Finder - Demo", "08:00:00 Uhr", "09:00:00 Uhr", 60, false);
    addStored("Bericht", "09:00:00 Uhr", "09:30:00 Uhr", 30, true);
    addStored("Hotel", "10:00:00 Uhr", "-", 80, false);
    listBookings();
    fw::ListBox& list = *frmMainMenu::instance().lstPrograms;
    for (int row = 0; row < list.ListCount(); ++row) {
        list.setListIndex(row);
        ASSERT_TRUE(OpenEditData(list, true));
        frmEditData& editor = frmEditData::instance();
        const bool calculated = list.Cell(row, 0) == "Bericht";
        EXPECT_EQ(editor.isCalculatedActivity(), calculated) << list.Cell(row, 0).toStdString();
        EXPECT_EQ(editor.height(), calculated ? 494 : 457);
        EXPECT_EQ(editor.txtStartTime->isEnabled(), !calculated);
        EXPECT_EQ(editor.lblCalculated->isVisibleTo(&editor), calculated);
        if (calculated) {
            EXPECT_EQ(editor.lblCalculated->text(), frmEditData::kCalculatedNotice);
        }
    }
}

TEST_F(Editor, TheArrowsStepThroughTheListedBookingsAndWrap) {
    addStored("Eins", "08:00:00 Uhr", "09:00:00 Uhr", 60, true);
    addStored("Zwei", "09:00:00 Uhr", "10:00:00 Uhr", 60, true);
    addStored("Drei", "10:00:00 Uhr", "11:00:00 Uhr", 60, true);
    listBookings();
    fw::ListBox& list = *frmMainMenu::instance().lstPrograms;
    const int last = list.ListCount() - 1;
    list.setListIndex(last);
    ASSERT_TRUE(OpenEditData(list, true));
    frmEditData::instance().ltlSwitchEntry_Down();
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(frmEditData::instance().txtProgram->toPlainText(), list.Cell(0, 0));
    EXPECT_FALSE(frmEditData::instance().isModal()) << "a step opens a modeless editor";
    frmEditData::instance().ltlSwitchEntry_Up();
    EXPECT_EQ(list.ListIndex(), last);

    // A pending change is saved before the step.
    frmEditData& editor = frmEditData::instance();
    const QString text = list.Cell(last, 0);
    editor.setBookingText(text + " neu");
    EXPECT_TRUE(editor.bTextChanged);
    editor.txtProgram_KeyDown(12); // Page Down
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM T_SysActionLog WHERE sProgram = ?", {text + " neu"})
                  .toInt(),
              1);

    // A refused save keeps the editor on its booking.
    frmEditData& next = frmEditData::instance();
    next.setBookingText("   ");
    next.ltlSwitchEntry_Down();
    EXPECT_EQ(&frmEditData::instance(), &next);
    EXPECT_EQ(list.ListIndex(), 0);
}

TEST_F(Editor, StepsPassOverRowsThatHoldNoBooking) {
    addStored("Eins", "08:00:00 Uhr", "09:00:00 Uhr", 60, true);
    addStored("Zwei", "09:00:00 Uhr", "10:00:00 Uhr", 60, true);
    addStored("Drei", "10:00:00 Uhr", "11:00:00 Uhr", 60, true);
    listBookings();
    fw::ListBox& list = *frmMainMenu::instance().lstPrograms;
    ASSERT_EQ(list.ListCount(), 3);
    // A cumulated row names a group: its cells hold no booking of the editor's.
    list.setRowTag(1, "Aggregate");
    list.setListIndex(0);
    ASSERT_TRUE(OpenEditData(list, true));
    frmEditData::instance().ltlSwitchEntry_Down();
    EXPECT_EQ(list.ListIndex(), 2);
    EXPECT_EQ(frmEditData::instance().txtProgram->toPlainText(), list.Cell(2, 0));

    for (int row = 0; row < 3; ++row)
        list.setRowTag(row, "Aggregate");
    frmEditData& editor = frmEditData::instance();
    const double key = editor.dTKey;
    editor.ltlSwitchEntry_Up();
    EXPECT_EQ(&frmEditData::instance(), &editor);
    EXPECT_EQ(editor.dTKey, key);
}

TEST_F(Editor, CompletionOffersTemplatesThenDictionaryWords) {
    CProjects().AddNewTemplate("Zqbesprechung mit Kunde");
    CProjects().AddNewTemplate("Zqbericht");
    addStored("Zqberatung Zqberatung Zqberatung Zqbestellung", "08:00:00 Uhr", "09:00:00 Uhr", 1,
              true);
    frmEditData& editor = newBooking();
    TextCompletion& completion = editor.completion();
    QCoreApplication::processEvents(); // the window's activation
    editor.setBookingText("Notiz Zq");
    QTextCursor cursor = editor.txtProgram->textCursor();
    cursor.movePosition(QTextCursor::End);
    editor.txtProgram->setTextCursor(cursor);
    QCoreApplication::processEvents();
    QStringList rows;
    for (int row = 0; row < editor.lstTemplates->ListCount(); ++row)
        rows << editor.lstTemplates->Cell(row, 0);
    EXPECT_EQ(rows,
              (QStringList{"Zqbericht", "Zqbesprechung mit Kunde", "Zqberatung", "Zqbestellung"}));
    EXPECT_EQ(editor.lstTemplates->ListIndex(), 0);

    // End moves down; Insert takes the entry and a blank follows it.
    EXPECT_TRUE(completion.KeyDown(4));
    completion.KeyUp(4);
    EXPECT_TRUE(completion.KeyDown(5));
    completion.KeyUp(5);
    EXPECT_EQ(editor.bookingText(), "Notiz Zqbesprechung mit Kunde ");
    EXPECT_TRUE(completion.bInsertedFromDic);
    EXPECT_TRUE(editor.bTextChanged);

    // Return saves and is not left in the text of the next booking; the text is stored trimmed.
    EXPECT_TRUE(completion.KeyDown(13));
    EXPECT_EQ(stored().last().text, "Notiz Zqbesprechung mit Kunde");
    EXPECT_TRUE(editor.bookingText().isEmpty());
}

TEST_F(Editor, LineBreaksAreStoredAsCarriageReturns) {
    frmEditData& editor = newBooking();
    editor.setBookingText("Zeile 1<br>Zeile 2");
    editor.completion().KeyUp(0);
    EXPECT_EQ(editor.txtProgram->toPlainText(), "Zeile 1\nZeile 2");
    editor.cmdAdd->click();
    EXPECT_EQ(stored().last().text, "Zeile 1\rZeile 2");

    addStored("Erste\rZweite", "08:00:00 Uhr", "09:00:00 Uhr", 1, true);
    listBookings();
    fw::ListBox& list = *frmMainMenu::instance().lstPrograms;
    for (int row = 0; row < list.ListCount(); ++row)
        if (list.Cell(row, 0).startsWith("Erste"))
            list.setListIndex(row);
    ASSERT_TRUE(OpenEditData(list, true));
    EXPECT_EQ(frmEditData::instance().txtProgram->toPlainText(), "Erste\nZweite");
}

TEST_F(Editor, TemplatesAreSavedOnceAndDeletedBySelection) {
    frmEditData& editor = newBooking();
    editor.setBookingText("Reisezeit");
    editor.cmdSaveTemplate->click();
    EXPECT_TRUE(CProjects().IsTemplateAvailable("Reisezeit"));
    editor.setBookingText("REISEZEIT");
    editor.cmdSaveTemplate->click();
    EXPECT_TRUE(answers->allText().contains("Diese Vorlage ist bereits vorhanden"));
    editor.lstTemplates->setListIndex(-1);
    editor.cmdDeleteTemplate->click();
    EXPECT_TRUE(answers->allText().contains("Sie haben keine Vorlage gewählt!"));
    for (int row = 0; row < editor.lstTemplates->ListCount(); ++row)
        if (editor.lstTemplates->Cell(row, 0) == "Reisezeit")
            editor.lstTemplates->setListIndex(row);
    editor.cmdDeleteTemplate->click();
    EXPECT_FALSE(CProjects().IsTemplateAvailable("Reisezeit"));
    editor.setBookingText(QString());
    editor.cmdSaveTemplate->click();
    EXPECT_TRUE(answers->allText().contains("Sie müssen eine Tätigkeit hinterlegen!"));
}

TEST_F(Editor, ThePickerFillsTheDateField) {
    frmEditData& editor = newBooking();
    editor.txtStartDate->setText("15.03.2008");
    editor.cmdChange->click();
    ASSERT_TRUE(frmCalendar::exists());
    frmCalendar& calendar = frmCalendar::instance();
    EXPECT_EQ(calendar.PopupMonth->currentText() + calendar.PopupYear->currentText(), "März2008");
    calendar.BevelButton1(10)->click(); // Saturday 1 March is button 6
    EXPECT_EQ(editor.txtStartDate->text(), "05.03.2008");
    EXPECT_FALSE(frmCalendar::exists());
    EXPECT_TRUE(editor.bTextChanged);
}

// What the user does in "Buchung ändern" before "Übernehmen".
enum class Change { Nothing, TextTakenBack, Text, End, Length };

// Two bookings as an import of a booking file stores them, whose lengths are not what their times
// span: one with a break (and VAT on its amount), one longer. Each is double-clicked in the main
// list, changed or not, and saved by "Übernehmen" or by Return; what the editor showed is stored
// and counted. A save that changes nothing keeps length and amount; a changed text prices the kept
// length at its rate; a changed time or a typed length is reckoned anew. So for a recording and
// for an activity.
TEST_F(Editor, ASaveStoresTheLengthAndAmountTheEditorShowed) {
    ASSERT_TRUE(CPrefs().AddProgram("Entwicklung", 120, false, project, false));
    struct Case {
        Change change;
        const char* typed;
        std::string a, b; // each as shown and stored
        const char *time, *amount;
    };
    const std::string b = "29.03.2027 | 13:00:00 Uhr | 15:00:00 Uhr | 03:00:00 | 180,00";
    const Case cases[] = {
        {Change::Nothing, "", "29.03.2027 | 09:00:00 Uhr | 12:00:00 Uhr | 02:30:00 | 178,50", b,
         "05:30:00 Std", "358,50"},
        {Change::TextTakenBack, "x", "29.03.2027 | 09:00:00 Uhr | 12:00:00 Uhr | 02:30:00 | 178,50",
         b, "05:30:00 Std", "358,50"},
        {Change::Text, "Beratung neu",
         "29.03.2027 | 09:00:00 Uhr | 12:00:00 Uhr | 02:30:00 | 150,00", b, "05:30:00 Std",
         "330,00"},
        {Change::Text, "Entwicklung",
         "29.03.2027 | 09:00:00 Uhr | 12:00:00 Uhr | 02:30:00 | 300,00",
         "29.03.2027 | 13:00:00 Uhr | 15:00:00 Uhr | 03:00:00 | 360,00", "05:30:00 Std", "660,00"},
        {Change::End, "14:30:00", "29.03.2027 | 09:00:00 Uhr | 14:30:00 Uhr | 05:30:00 | 330,00",
         "29.03.2027 | 13:00:00 Uhr | 14:30:00 Uhr | 01:30:00 | 90,00", "07:00:00 Std", "420,00"},
        {Change::Length, "01:00:00", "29.03.2027 | 09:00:00 Uhr | 10:00:00 Uhr | 01:00:00 | 60,00",
         "29.03.2027 | 13:00:00 Uhr | 14:00:00 Uhr | 01:00:00 | 60,00", "02:00:00 Std", "120,00"},
    };
    frmMainMenu& main = frmMainMenu::instance();
    main.show();
    for (const bool activity : {false, true}) {
        // A recording is priced by its program while programs are recorded.
        bgAutomaticTime = !activity;
        for (const Case& c : cases) {
            for (const bool byReturn : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1 %2 '%3' %4")
                                 .arg(activity ? "Tätigkeit" : "Aufnahme")
                                 .arg(int(c.change))
                                 .arg(c.typed, byReturn ? "Return" : "Übernehmen")
                                 .toStdString());
                db().execute("DELETE FROM T_SysActionLog");
                addStored("Beratung A", "09:00:00 Uhr", "12:00:00 Uhr", 178.5, activity,
                          "29.03.2027", "02:30:00");
                addStored("Beratung B", "13:00:00 Uhr", "15:00:00 Uhr", 180, activity, "29.03.2027",
                          "03:00:00");
                std::vector<std::string> shown;
                for (const char* text : {"Beratung A", "Beratung B"}) {
                    frmEditData& editor = openListed(text);
                    ASSERT_EQ(editor.windowTitle(), "Buchung ändern");
                    editor.activateWindow();
                    QCoreApplication::processEvents();
                    switch (c.change) {
                    case Change::Nothing:
                        break;
                    case Change::TextTakenBack:
                        clickInto(editor.txtProgram);
                        QTest::keyClicks(editor.txtProgram, c.typed);
                        QTest::keyClick(editor.txtProgram, Qt::Key_Backspace);
                        break;
                    case Change::Text:
                        changeText(editor, TextWay::Typed, c.typed);
                        break;
                    case Change::End:
                        typeOver(editor.txtEndTime, c.typed);
                        break;
                    case Change::Length:
                        typeOver(editor.txtTime, c.typed);
                        break;
                    }
                    shown.push_back(shownTimes(editor));
                    if (byReturn) {
                        clickInto(editor.txtProgram);
                        QTest::keyClick(editor.txtProgram, Qt::Key_Return);
                    } else {
                        QTest::mouseClick(editor.cmdAdd, Qt::LeftButton);
                    }
                    EXPECT_TRUE(editor.isHidden()) << answers->allText().toStdString();
                    CloseEditData();
                }
                const QList<Stored> rows = stored();
                ASSERT_EQ(rows.size(), 2);
                const std::vector<std::string> saved{storedTimes(rows[0]), storedTimes(rows[1])};
                EXPECT_EQ(saved, shown) << "what the editor showed";
                EXPECT_EQ(saved, (std::vector<std::string>{c.a, c.b}));
                EXPECT_EQ(main.lblCompleteTime->text().toStdString(), c.time);
                EXPECT_TRUE(main.lblCosts->text().endsWith(c.amount))
                    << main.lblCosts->text().toStdString();
            }
        }
    }
}

// In a project with program bookings the day's calculation figures its activities: one without
// program time before it lasts what its times span, one after program bookings what they last
// at their price. Opened and saved unchanged, an activity keeps what it shows; with a changed
// text it shows before the save the length and amount the calculation stores.
TEST_F(Editor, AnActivityShowsBeforeTheSaveWhatItsDaysCalculationStores) {
    struct Case {
        const char *text, *typed;
        std::string shown;
    };
    const Case cases[] = {
        {"Beratung A", "", "29.03.2027 | 09:00:00 Uhr | 12:00:00 Uhr | 02:30:00 | 150,00"},
        {"Beratung A", "Beratung neu",
         "29.03.2027 | 09:00:00 Uhr | 12:00:00 Uhr | 03:00:00 | 180,00"},
        {"Bericht", "", "29.03.2027 | 15:00:00 Uhr | 16:00:00 Uhr | 00:10:00 | 10,00"},
        {"Bericht", "Bericht neu", "29.03.2027 | 15:00:00 Uhr | 16:00:00 Uhr | 01:00:00 | 90,00"},
    };
    frmMainMenu& main = frmMainMenu::instance();
    main.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " '" + c.typed + "'");
        db().execute("DELETE FROM T_SysActionLog");
        addStored("Beratung A", "09:00:00 Uhr", "12:00:00 Uhr", 150, true, "29.03.2027",
                  "02:30:00");
        addStored("Finder", "15:00:00 Uhr", "16:00:00 Uhr", 90, false, "29.03.2027", "01:00:00");
        addStored("Bericht", "15:00:00 Uhr", "16:00:00 Uhr", 10, true, "29.03.2027", "00:10:00");
        frmEditData& editor = openListed(c.text);
        ASSERT_EQ(editor.windowTitle(), "Buchung ändern");
        ASSERT_EQ(editor.isCalculatedActivity(), c.text == std::string("Bericht"));
        editor.activateWindow();
        QCoreApplication::processEvents();
        if (*c.typed)
            changeText(editor, TextWay::Typed, c.typed);
        EXPECT_EQ(shownTimes(editor), c.shown);
        QTest::mouseClick(editor.cmdAdd, Qt::LeftButton);
        EXPECT_TRUE(editor.isHidden()) << answers->allText().toStdString();
        CloseEditData();
        const Stored row = stored().value(c.text == std::string("Bericht") ? 2 : 0);
        EXPECT_EQ(storedTimes(row), c.shown);
    }
}

// A night shift as an import of a booking file stores it, its end before its start: double-clicked
// in the main list, it shows its length and amount, and "Übernehmen" with nothing changed writes
// nothing and says nothing. A changed text or date keeps its length and amount (on the nights the
// clock changes it lasts what passed), a changed time or a typed length is reckoned to the end on
// the next day; the editor shows what is stored. So for an activity and a recording.
TEST_F(Editor, ANightShiftIsConfirmedAndCorrectedOverMidnight) {
    const BerlinTime berlin;
    const std::string night = "08.03.2027 | 22:00:00 Uhr | 06:00:00 Uhr | 08:00:00 | 480,00";
    struct Case {
        QString field, typed;
        std::string shown;
    };
    const Case cases[] = {
        {"", "", night},
        {"Text", "Nacht Elf", night},
        {"Datum", "15.03.2027", "15.03.2027 | 22:00:00 Uhr | 06:00:00 Uhr | 08:00:00 | 480,00"},
        {"Datum", "30.10.2027", "30.10.2027 | 22:00:00 Uhr | 06:00:00 Uhr | 09:00:00 | 540,00"},
        {"Datum", "27.03.2027", "27.03.2027 | 22:00:00 Uhr | 06:00:00 Uhr | 07:00:00 | 420,00"},
        {"Ende", "07:30:00", "08.03.2027 | 22:00:00 Uhr | 07:30:00 Uhr | 09:30:00 | 570,00"},
        {"Ende", "23:00:00", "08.03.2027 | 22:00:00 Uhr | 23:00:00 Uhr | 01:00:00 | 60,00"},
        {"Start", "21:00:00", "08.03.2027 | 21:00:00 Uhr | 06:00:00 Uhr | 09:00:00 | 540,00"},
        {"Zeit", "07:00:00", "08.03.2027 | 22:00:00 Uhr | 05:00:00 Uhr | 07:00:00 | 420,00"},
    };
    frmMainMenu& main = frmMainMenu::instance();
    main.show();
    for (const bool activity : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2 '%3'")
                             .arg(activity ? "Tätigkeit" : "Aufnahme", c.field, c.typed)
                             .toStdString());
            db().execute("DELETE FROM T_SysActionLog");
            addStored("Nacht Zehn", "22:00:00 Uhr", "06:00:00 Uhr", 480, activity, "08.03.2027",
                      "08:00:00");
            frmEditData& editor = openListed("Nacht Zehn");
            // The list keeps its sums beside the bookings.
            const QStringList before = tableDump(db());
            const qint64 rollback = rollbackRows();
            ASSERT_EQ(editor.windowTitle(), "Buchung ändern");
            editor.activateWindow();
            QCoreApplication::processEvents();
            ASSERT_EQ(shownTimes(editor), night);
            if (c.field == "Text")
                changeText(editor, TextWay::Typed, c.typed);
            else if (!c.field.isEmpty())
                typeOver(c.field == "Datum"   ? editor.txtStartDate
                         : c.field == "Start" ? editor.txtStartTime
                         : c.field == "Ende"  ? editor.txtEndTime
                                              : editor.txtTime,
                         c.typed);
            EXPECT_EQ(shownTimes(editor), c.shown);
            EXPECT_TRUE(editor.cmdAdd->isEnabled());
            QTest::mouseClick(editor.cmdAdd, Qt::LeftButton);
            EXPECT_EQ(answers->count(), 0) << answers->allText().toStdString();
            EXPECT_TRUE(editor.isHidden());
            CloseEditData();
            const Stored row = stored().value(0);
            EXPECT_EQ(storedTimes(row), c.shown);
            EXPECT_EQ(row.text.toStdString(),
                      c.field == "Text" ? c.typed.toStdString() : "Nacht Zehn");
            if (c.field.isEmpty()) {
                EXPECT_EQ(changedRows(before, tableDump(db())), "");
                EXPECT_EQ(rollbackRows(), rollback);
            }
            fw::ListBox& list = *main.lstPrograms;
            ASSERT_EQ(list.ListCount(), 1);
            EXPECT_EQ(list.Cell(0, 4).toStdString(),
                      QString::fromStdString(c.shown).split(" | ").value(3).toStdString());
        }
    }
}

// A night shift in a project that records program time, beside program bookings earlier on its day,
// over its night, on the morning of its day (the previous night's) or none, and in a project of
// activities alone: the calculation that a save of its changed text
// runs and "Tätigkeiten zurücksetzen" both reckon it to its end on the next day, under the
// calculation's options, as it was imported.
TEST_F(Editor, ANightShiftKeepsItsLengthWhenItsDayIsCalculated) {
    const BerlinTime berlin;
    enum Programs { None, Earlier, OtherDay, OverTheNight, PreviousNightsMorning };
    struct Case {
        const char* name;
        Programs programs;
        const char* option;
    };
    const Case cases[] = {
        {"programs earlier that day", Earlier, nullptr},
        {"programs earlier that day, start to end", Earlier, "CalcWithTimes"},
        {"programs earlier that day, linked", Earlier, "LinkedTimesSimple"},
        {"programs on another day", OtherDay, nullptr},
        {"programs over the night", OverTheNight, nullptr},
        {"programs over the night, start to end", OverTheNight, "CalcWithTimes"},
        {"programs over the night, linked", OverTheNight, "LinkedTimesSimple"},
        {"programs on the previous night's morning", PreviousNightsMorning, nullptr},
        {"programs on the previous night's morning, start to end", PreviousNightsMorning,
         "CalcWithTimes"},
        {"activities alone", None, nullptr},
        {"activities alone, start to end", None, "CalcWithTimes"},
    };
    const std::string night = "08.03.2027 | 22:00:00 Uhr | 06:00:00 Uhr | 08:00:00 | 480,00";
    frmMainMenu& main = frmMainMenu::instance();
    main.show();
    fw::ListBox& list = *main.lstPrograms;
    const auto expectNight = [&](const QString& text) {
        const QList<Stored> rows = stored();
        const auto row = std::find_if(rows.cbegin(), rows.cend(),
                                      [](const Stored& stored) { return stored.action; });
        ASSERT_NE(row, rows.cend());
        EXPECT_EQ(row->text.toStdString(), text.toStdString());
        EXPECT_EQ(storedTimes(*row), night);
        for (int listed = 0; listed < list.ListCount(); ++listed) {
            if (list.Cell(listed, 0) != row->text)
                continue;
            EXPECT_EQ(list.Cell(listed, 4).toStdString(), "08:00:00");
            EXPECT_TRUE(list.Cell(listed, 5).endsWith("480,00"))
                << list.Cell(listed, 5).toStdString();
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM T_SysActionLog");
        for (const char* option : {"CalcWithTimes", "LinkedTimesSimple"})
            SaveOption(project, option, "Null", c.option == QString(option) ? "-1" : "0", "Null");
        switch (c.programs) {
        case Earlier:
            addStored("Xcode", "09:00:00 Uhr", "10:00:00 Uhr", 60, false, "08.03.2027");
            addStored("Mail", "14:00:00 Uhr", "14:30:00 Uhr", 30, false, "08.03.2027");
            break;
        case OtherDay:
            addStored("Xcode", "09:00:00 Uhr", "10:00:00 Uhr", 60, false, "05.03.2027");
            break;
        case OverTheNight:
            addStored("Xcode", "22:00:00 Uhr", "23:59:59 Uhr", 119.98, false, "08.03.2027");
            addStored("Xcode", "00:00:00 Uhr", "06:00:00 Uhr", 360, false, "09.03.2027");
            break;
        case PreviousNightsMorning:
            addStored("Xcode", "00:00:00 Uhr", "06:00:00 Uhr", 360, false, "08.03.2027");
            break;
        case None:
            break;
        }
        addStored("Nacht Zehn", "22:00:00 Uhr", "06:00:00 Uhr", 480, true, "08.03.2027",
                  "08:00:00");
        frmEditData& editor = openListed("Nacht Zehn");
        ASSERT_EQ(editor.windowTitle(), "Buchung ändern");
        editor.activateWindow();
        QCoreApplication::processEvents();
        changeText(editor, TextWay::Typed, "Nacht Elf");
        EXPECT_EQ(shownTimes(editor), night);
        QTest::mouseClick(editor.cmdAdd, Qt::LeftButton);
        EXPECT_TRUE(editor.isHidden());
        EXPECT_EQ(answers->count(), 0) << answers->allText().toStdString();
        CloseEditData();
        listBookings();
        expectNight("Nacht Elf");

        main.activateWindow();
        QCoreApplication::processEvents();
        const auto items = rightClickChoosing(list, pointOf(list, 0), "Tätigkeiten zurücksetzen");
        ASSERT_TRUE(items.value("Tätigkeiten zurücksetzen"));
        EXPECT_EQ(answers->count(), 0) << answers->allText().toStdString();
        expectNight("Nacht Elf");
    }
}

} // namespace
