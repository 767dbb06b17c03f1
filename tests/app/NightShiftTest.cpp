#include "app/App.h"
#include "app/ProgramRun.h"
#include "booking/frmEditData.h"
#include "calc/frmCalculateActions.h"
#include "calc/frmTemplates.h"
#include "db/CProjects.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/ListBox.h"
#include "fw/RecordSet.h"
#include "mainwindow/frmMainMenu.h"
#include "projects/ProjectList.h"
#include "projects/frmProjSwitch.h"
#include "projects/mdlMain_navigator.h"
#include "support/ContextMenuClick.h"
#include "view/mdlMain_view.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <string>

namespace {

// The real program on a new database with the project "Nachtdienst" at 60 €/h chosen in the
// navigator, on the morning of 09.03.2026; a question is answered with OK.
class NightShift : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        answers = std::make_unique<DialogAnswers>(answerOk);
        now = QDateTime(QDate(2026, 3, 9), QTime(9, 35));
        start();
        ASSERT_TRUE(CProjects().AddNewProject("Nachtdienst"));
        mdlMain::SaveOption(CProjects().GetProjectKey("Nachtdienst"), "ProjectPrice", "Null",
                            "Null", "60");
        mdlMain::FillProjectSwitcher();
        ProjectList& navigator = *frmProjSwitch::instance().lstProjects;
        const QList<QTreeWidgetItem*> rows = navigator.findItems("Nachtdienst", Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        QTest::mouseClick(navigator.viewport(), Qt::LeftButton, {},
                          navigator.visualItemRect(rows[0]).center());
        ASSERT_EQ(mdlMain::sgActiveProject.toStdString(), "Nachtdienst");
    }

    static frmMainMenu& main() { return frmMainMenu::instance(); }

    // Stored as the booking writer closes a recorded program booking or an activity.
    static void book(const QString& text, const QString& date, const QString& start,
                     const QString& end, const QString& time, double amount, bool action) {
        CProjects writer;
        ASSERT_TRUE(writer.AddInProgramLog("Nachtdienst", 0, text, date, start + " Uhr", "", "", 0,
                                           action, false));
        ASSERT_TRUE(writer.AddInProgramLog("Nachtdienst", 0, text, "", "", end + " Uhr", time,
                                           amount, action, true));
    }
    static void program(const QString& date, const QString& start, const QString& end,
                        const QString& time, double amount) {
        book("Editor", date, start, end, time, amount, false);
    }
    static void activity(const QString& text, const QString& date, const QString& start,
                         const QString& end, const QString& time, double amount) {
        book(text, date, start, end, time, amount, true);
    }
    // The night of the date: program time up to midnight and on the next morning, and the night
    // shift over it.
    static void night(const QString& text, const QDate& date) {
        const QString day = date.toString("dd.MM.yyyy");
        program(day, "22:00:00", "23:59:59", "01:59:59", 119.98);
        program(date.addDays(1).toString("dd.MM.yyyy"), "00:00:00", "06:00:00", "06:00:00", 360);
        activity(text, day, "22:00:00", "06:00:00", "08:00:00", 480);
    }

    // "date start–end | time | amount" of each stored activity, in key order.
    std::string activities() {
        QStringList rows;
        for (fw::RecordSet rs = db().select("SELECT sProgram, sStartDate, sStartTime, sEndTime, "
                                            "sTime, dAmount FROM T_SysActionLog WHERE bAction = 1 "
                                            "AND dProjectKey = ? ORDER BY TKey",
                                            {CProjects().GetProjectKey("Nachtdienst")});
             !rs.eof(); rs.moveNext())
            rows << CProjects().CastFromDB(rs.text("sProgram")) + " " + rs.text("sStartDate") +
                        " " + rs.text("sStartTime").left(8) + "–" + rs.text("sEndTime").left(8) +
                        " | " + rs.text("sTime") + " | " +
                        QString::number(rs.number("dAmount"), 'f', 2).replace('.', ',');
        return rows.join("\n").toStdString();
    }

    // The totals under the main list, as the user sees them.
    static std::string totals() {
        main().FillLog(false, "", "", "");
        return (main().lblCompleteTime->text() + " " + main().lblCosts->text()).toStdString();
    }

    static void press(Qt::Key key) {
        main().show();
        main().activateWindow();
        QCoreApplication::processEvents();
        QTest::keyClick(&main(), key, Qt::ControlModifier);
    }

    // The row with the text opened with a double-click in the main list.
    static frmEditData& open(const QString& text) {
        main().FillLog(false, "", "", "");
        fw::ListBox& list = *main().lstPrograms;
        const QList<QTreeWidgetItem*> rows = list.findItems(text, Qt::MatchExactly);
        EXPECT_EQ(rows.size(), 1) << text.toStdString();
        const QPoint row = rows.isEmpty() ? QPoint() : list.visualItemRect(rows[0]).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row);
        return frmEditData::instance();
    }

    // "Tätigkeiten kalkulieren bzw. verändern" (Ctrl+K) at 60 €/h, the box clicked, OK.
    static void calculate(QCheckBox* frmCalculateActions::*box) {
        press(Qt::Key_K);
        ASSERT_TRUE(frmCalculateActions::exists());
        frmCalculateActions& window = frmCalculateActions::instance();
        QTest::keyClick(window.txtPrice, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(window.txtPrice, "60");
        QCheckBox& check = *(window.*box);
        QTest::mouseClick(&check, Qt::LeftButton, {}, QPoint(8, check.height() / 2));
        ASSERT_TRUE(check.isChecked());
        QTest::mouseClick(window.cmdOk, Qt::LeftButton);
    }
};

// A night shift over its night's program time; at 09:35 the activity window (Ctrl+T) books
// "Bericht" with "Übernehmen": it counts the program time after the night, not the night's
// again, and neither does the reset (Ctrl+R) nor a change of its text in "Buchung ändern".
TEST_F(NightShift, TheActivityAfterANightCountsTheProgramTimeAfterItsEnd) {
    ASSERT_TRUE(mdlMain::bgAutomaticTime);
    night("Nacht Zehn", QDate(2026, 3, 8));
    program("09.03.2026", "08:00:00", "09:00:00", "01:00:00", 60);
    const std::string expected = "Nacht Zehn 08.03.2026 22:00:00–06:00:00 | 08:00:00 | 480,00\n"
                                 "Bericht 09.03.2026 08:00:00–09:00:00 | 01:00:00 | 60,00";
    press(Qt::Key_T);
    ASSERT_TRUE(frmTemplates::exists() && frmTemplates::instance().isVisible());
    QTest::keyClicks(frmTemplates::instance().txtTemplate, "Bericht");
    QTest::mouseClick(frmTemplates::instance().cmdSaveAction, Qt::LeftButton);
    EXPECT_EQ(activities(), expected) << answers->allText().toStdString();
    EXPECT_EQ(totals(), "09:00:00 Std €540,00");
    press(Qt::Key_R);
    EXPECT_EQ(activities(), expected);
    EXPECT_EQ(totals(), "09:00:00 Std €540,00");

    frmEditData& editor = open("Bericht");
    ASSERT_EQ(editor.windowTitle().toStdString(), "Buchung ändern");
    QTest::mouseClick(editor.txtProgram, Qt::LeftButton);
    QTest::keyClick(editor.txtProgram, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor.txtProgram, "Bericht x");
    QCoreApplication::processEvents();
    EXPECT_EQ(editor.txtTime->text().toStdString() + " " + editor.txtAmount->text().toStdString(),
              "01:00:00 60,00");
    QTest::mouseClick(editor.cmdAdd, Qt::LeftButton);
    EXPECT_EQ(activities(), "Nacht Zehn 08.03.2026 22:00:00–06:00:00 | 08:00:00 | 480,00\n"
                            "Bericht x 09.03.2026 08:00:00–09:00:00 | 01:00:00 | 60,00");
    EXPECT_EQ(totals(), "09:00:00 Std €540,00");
}

// Two nights, each over its program time: " x" added to the second one's text in "Buchung
// ändern" (the text typed anew) shows and stores its night, and Ctrl+Z brings back its text with
// it; so do the reset (Ctrl+R), the calculation from start and end (Ctrl+K) and its undo.
TEST_F(NightShift, ANightKeepsItsLengthWhateverTheMorningBeforeIt) {
    night("Nacht Anton", QDate(2026, 3, 7));
    night("Nacht Berta", QDate(2026, 3, 8));
    const std::string anton = "Nacht Anton 07.03.2026 22:00:00–06:00:00 | 08:00:00 | 480,00\n";
    const std::string berta = " 08.03.2026 22:00:00–06:00:00 | 08:00:00 | 480,00";

    frmEditData& editor = open("Nacht Berta");
    ASSERT_EQ(editor.windowTitle().toStdString(), "Buchung ändern");
    EXPECT_TRUE(editor.txtEndTime->isEnabled()) << "a night's times are its own";
    QTest::mouseClick(editor.txtProgram, Qt::LeftButton);
    QTest::keyClick(editor.txtProgram, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor.txtProgram, "Nacht Berta x");
    QCoreApplication::processEvents();
    EXPECT_EQ((QStringList{editor.txtStartTime->text(), editor.txtEndTime->text(),
                           editor.txtTime->text(), editor.txtAmount->text()}
                   .join(" | ")
                   .toStdString()),
              "22:00:00 Uhr | 06:00:00 Uhr | 08:00:00 | 480,00");
    QTest::mouseClick(editor.cmdAdd, Qt::LeftButton);
    EXPECT_EQ(activities(), anton + "Nacht Berta x" + berta);
    const std::string shown = totals();
    press(Qt::Key_Z);
    EXPECT_EQ(activities(), anton + "Nacht Berta" + berta) << "Ctrl+Z";
    EXPECT_EQ(totals(), shown);

    press(Qt::Key_R);
    EXPECT_EQ(activities(), anton + "Nacht Berta" + berta) << "Ctrl+R";
    calculate(&frmCalculateActions::chkWithTimes);
    EXPECT_EQ(activities(), anton + "Nacht Berta" + berta) << "Ctrl+K";
    press(Qt::Key_Z);
    EXPECT_EQ(activities(), anton + "Nacht Berta" + berta) << "Ctrl+Z of Ctrl+K";
    EXPECT_EQ(totals(), shown);
}

// Activities of two weeks with a night in each, linked by Ctrl+K "einfach" or "durchgängig": each
// begins where the one before it ended, a night ends on the next morning and the morning's
// activity begins there; a night that a start on its own morning would make a day long keeps its
// times. No hour is booked twice, and Ctrl+Z brings the activities back.
TEST_F(NightShift, LinkingFollowsTheOrderInWhichTheActivitiesRan) {
    struct Case {
        const char* name;
        QCheckBox* frmCalculateActions::*box;
        std::string expected;
        std::string totals;
    };
    const Case cases[] = {
        {"einfach", &frmCalculateActions::chkLinkSimple,
         "Besprechung 08.03.2026 09:00:00–10:00:00 | 01:00:00 | 60,00\n"
         "Nacht Zehn 08.03.2026 10:00:00–06:00:00 | 20:00:00 | 1200,00\n"
         "Frueh 09.03.2026 06:00:00–08:00:00 | 02:00:00 | 120,00\n"
         "Uebergabe 15.03.2026 04:00:00–05:00:00 | 01:00:00 | 60,00\n"
         "Nacht Elf 15.03.2026 22:00:00–06:00:00 | 08:00:00 | 480,00",
         "32:00:00 Std €1.920,00"},
        {"durchgängig", &frmCalculateActions::chkLinkComplex,
         "Besprechung 08.03.2026 09:00:00–10:00:00 | 01:00:00 | 60,00\n"
         "Nacht Zehn 08.03.2026 10:00:00–06:00:00 | 20:00:00 | 1200,00\n"
         "Frueh 09.03.2026 06:00:00–23:59:59 | 17:59:59 | 1079,98\n"
         "Uebergabe 15.03.2026 00:00:00–05:00:00 | 05:00:00 | 300,00\n"
         "Nacht Elf 15.03.2026 22:00:00–06:00:00 | 08:00:00 | 480,00",
         "51:59:59 Std €3.119,98"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db().execute("DELETE FROM T_SysActionLog");
        activity("Besprechung", "08.03.2026", "09:00:00", "10:00:00", "01:00:00", 60);
        activity("Nacht Zehn", "08.03.2026", "22:00:00", "06:00:00", "08:00:00", 480);
        activity("Frueh", "09.03.2026", "07:00:00", "08:00:00", "01:00:00", 60);
        activity("Uebergabe", "15.03.2026", "04:00:00", "05:00:00", "01:00:00", 60);
        activity("Nacht Elf", "15.03.2026", "22:00:00", "06:00:00", "08:00:00", 480);
        const std::string before = activities();
        const std::string shownBefore = totals();
        EXPECT_EQ(shownBefore, "19:00:00 Std €1.140,00");
        calculate(c.box);
        EXPECT_EQ(activities(), c.expected);
        EXPECT_EQ(totals(), c.totals);
        press(Qt::Key_Z);
        EXPECT_EQ(activities(), before);
        EXPECT_EQ(totals(), shownBefore);
    }
}

} // namespace
