#include "app/RecordingRun.h"
#include "app/mnuMenuX.h"
#include "backup/mdlKernelExtensionsDesktop_backup.h"
#include "booking/frmEditData.h"
#include "calc/frmCalculateActions.h"
#include "calc/frmTemplates.h"
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "fw/ListBox.h"
#include "fw/RecordSet.h"
#include "mainwindow/frmMainMenu.h"
#include "projects/ProjectList.h"
#include "projects/frmProjSwitch.h"
#include "projects/mdlMain_navigator.h"
#include "settings/frmOptionsDialog.h"
#include "support/ContextMenuClick.h"
#include "support/ReadOnlyFolder.h"
#include "view/mdlMain_view.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidgetItem>
#include <QtTest/QSpontaneKeyEvent>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <string>

namespace {

// DemoKV-HT, the project of a new database, records every program: at 60 €/h from 21:30:03 to
// 21:30:22 it books the letter. Then automatic recording is switched off in the settings, and where
// startsAnew() says so, the program is started anew. Questions are answered with OK.
class WatchedActivityRun : public RecordingRun {
protected:
    void SetUp() override {
        RecordingRun::SetUp();
        answers.reset(); // one answerer at a time: the old one's end would remove the new one
        answers = std::make_unique<DialogAnswers>(answerOk);
        now = QDateTime(QDate(2026, 3, 9), QTime(21, 30, 3));
        start();
        ASSERT_TRUE(mdlMain::gActiveProjectsDB);
        ASSERT_EQ(mdlMain::sgActiveProject.toStdString(), "DemoKV-HT");
        mdlMain::SaveOption(CProjects().GetProjectKey("DemoKV-HT"), "ProjectPrice", "Null", "Null",
                            "60");
        away("Brief");
        pass(19);
        comeForward();
        ASSERT_EQ(booked("editor - Brief"), "21:30:03–21:30:22 | 00:00:19 | 0,32");
        switchOffAutomaticRecording();
        if (startsAnew()) {
            App::instance().quit();
            endRun();
            start();
        }
        ASSERT_EQ(control().cmdStartStop->text().toStdString(), "Start");
    }

    virtual bool startsAnew() const { return false; }

    static void switchOffAutomaticRecording() {
        frmOptionsDialog& settings = recordingSettings();
        clickBox(*settings.chkAutomaticTime);
        ASSERT_FALSE(settings.chkAutomaticTime->isChecked());
        clickOk(settings);
    }

    // "Start" in the control window, the seconds on the watch, "Stop", and the text typed into
    // the activity window that opens and booked with "Übernehmen".
    void watch(int seconds, const QString& text) {
        QTest::mouseClick(control().cmdStartStop, Qt::LeftButton);
        ASSERT_EQ(control().cmdStartStop->text().toStdString(), "Stop");
        pass(seconds);
        QTest::mouseClick(control().cmdStartStop, Qt::LeftButton);
        ASSERT_TRUE(frmTemplates::exists() && frmTemplates::instance().isVisible());
        QTest::keyClicks(frmTemplates::instance().txtTemplate, text);
        QTest::mouseClick(frmTemplates::instance().cmdSaveAction, Qt::LeftButton);
    }

    // "start–end | time | amount" of each stored booking with the text, in key order.
    std::string booked(const QString& text) {
        fw::RecordSet rows = db().select("SELECT sStartTime, sEndTime, sTime, dAmount FROM "
                                         "T_SysActionLog WHERE sProgram = ? ORDER BY TKey",
                                         {CProjects().CastToDB(text)});
        QStringList bookings;
        for (; !rows.eof(); rows.moveNext())
            bookings << rows.text("sStartTime").left(8) + "–" + rows.text("sEndTime").left(8) +
                            " | " + rows.text("sTime") + " | " +
                            QString::number(rows.number("dAmount"), 'f', 2).replace('.', ',');
        return bookings.join("; ").toStdString();
    }

    // The same of each row of the main list with the text, as the list shows it.
    static std::string listed(const QString& text) {
        const fw::ListBox& list = *frmMainMenu::instance().lstPrograms;
        QStringList rows;
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            const QTreeWidgetItem& item = *list.topLevelItem(row);
            if (item.text(0) == text)
                rows << item.text(2) + "–" + item.text(3) + " | " + item.text(4) + " | " +
                            item.text(5);
        }
        return rows.join("; ").toStdString();
    }

    // The row with the text opened with a double-click in the main list, its start (where one is
    // given) and end typed over in "Buchung ändern" and saved with "Übernehmen".
    static void changeTimes(const QString& text, const QString& start, const QString& end) {
        fw::ListBox& list = *frmMainMenu::instance().lstPrograms;
        const QList<QTreeWidgetItem*> rows = list.findItems(text, Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        const QPoint row = list.visualItemRect(rows[0]).center();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, row);
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, row);
        ASSERT_TRUE(frmEditData::exists() && frmEditData::instance().isVisible());
        frmEditData& editor = frmEditData::instance();
        ASSERT_TRUE(editor.txtEndTime->isEnabled()) << "shown as calculated from the programs";
        if (!start.isEmpty())
            typeOver(editor.txtStartTime, start);
        typeOver(editor.txtEndTime, end);
        QTest::mouseClick(editor.cmdAdd, Qt::LeftButton);
    }

    static void typeOver(QLineEdit* field, const QString& text) {
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }

    // "start–end" of each time the watch noted, in the order they were noted.
    std::string noted() {
        QStringList times;
        for (fw::RecordSet rows =
                 db().select("SELECT sStartTime, sEndTime FROM T_SysWatchedTimes ORDER BY TKey");
             !rows.eof(); rows.moveNext())
            times << rows.text("sStartTime").left(8) + "–" + rows.text("sEndTime").left(8);
        return times.join("; ").toStdString();
    }

    // Whether a click into the middle of the main window, as the window system delivers it,
    // reaches any of its controls.
    static bool aClickReachesTheMainWindow() {
        class PressSeen : public QObject {
        public:
            bool seen = false;
            bool eventFilter(QObject*, QEvent* event) override {
                seen = seen || event->type() == QEvent::MouseButtonPress;
                return false;
            }
        } press;
        QWidget& main = frmMainMenu::instance();
        main.installEventFilter(&press);
        for (QWidget* control : main.findChildren<QWidget*>())
            control->installEventFilter(&press);
        QTest::mouseClick(main.windowHandle(), Qt::LeftButton, {}, main.rect().center());
        return press.seen;
    }

    // "date start–end | time | amount" of each stored activity with the text, and the day,
    // start and end of each time the watch noted.
    std::string stored(const QString& text) {
        QStringList rows;
        fw::RecordSet log = db().select("SELECT sStartDate, sStartTime, sEndTime, sTime, dAmount "
                                        "FROM T_SysActionLog WHERE sProgram = ? ORDER BY TKey",
                                        {CProjects().CastToDB(text)});
        for (; !log.eof(); log.moveNext())
            rows << log.text("sStartDate") + " " + log.text("sStartTime").left(8) + "–" +
                        log.text("sEndTime").left(8) + " | " + log.text("sTime") + " | " +
                        QString::number(log.number("dAmount"), 'f', 2).replace('.', ',');
        fw::RecordSet noted = db().select("SELECT daStartDate, sStartTime, sEndTime FROM "
                                          "T_SysWatchedTimes ORDER BY daStartDate, sStartTime");
        for (; !noted.eof(); noted.moveNext())
            rows << "noted " + noted.text("daStartDate") + " " + noted.text("sStartTime").left(8) +
                        "–" + noted.text("sEndTime").left(8);
        return rows.join("; ").toStdString();
    }

    // "Backup" or "Recover" clicked on the tab "Backup" of the settings, closed with OK then.
    static void onBackupTab(QPushButton* frmOptionsDialog::*button) {
        QTest::mouseClick(settingsOn(frmOptionsDialog::Backup).*button, Qt::LeftButton);
        ASSERT_TRUE(frmOptionsDialog::exists());
        clickOk(frmOptionsDialog::instance());
    }

    static void press(Qt::Key key) {
        frmMainMenu& main = frmMainMenu::instance();
        main.show();
        main.activateWindow();
        QCoreApplication::processEvents();
        QTest::keyClick(&main, key, Qt::ControlModifier);
    }
};

class WatchedActivity : public WatchedActivityRun, public ::testing::WithParamInterface<bool> {
protected:
    bool startsAnew() const override { return GetParam(); }
};

// The watch books the 31 seconds it measured, with their start and end, though the day holds a
// program booking before them; the activities reset (Ctrl+R) and the reset undone (Ctrl+Z) keep
// them, and so does the recalculation after its end is set right by hand, and after that is
// undone.
TEST_P(WatchedActivity, TheWatchBooksItsOwnTimeWhateverTheDayHolds) {
    now = QDateTime(now.date(), QTime(21, 30, 34));
    watch(31, "Entwurf Einband");
    const std::string watched = "21:30:34–21:31:05 | 00:00:31 | 0,52";
    const std::string shown = "21:30:34 Uhr–21:31:05 Uhr | 00:00:31 | €0,52";
    EXPECT_EQ(booked("Entwurf Einband"), watched);
    EXPECT_EQ(listed("Entwurf Einband"), shown);
    for (const Qt::Key key : {Qt::Key_R, Qt::Key_Z}) {
        SCOPED_TRACE(key == Qt::Key_R ? "Ctrl+R" : "Ctrl+Z");
        press(key);
        EXPECT_EQ(booked("Entwurf Einband"), watched);
        EXPECT_EQ(listed("Entwurf Einband"), shown);
    }

    changeTimes("Entwurf Einband", {}, "21:31:10");
    EXPECT_EQ(booked("Entwurf Einband"), "21:30:34–21:31:10 | 00:00:36 | 0,60");
    EXPECT_EQ(listed("Entwurf Einband"), "21:30:34 Uhr–21:31:10 Uhr | 00:00:36 | €0,60");
    press(Qt::Key_Z);
    EXPECT_EQ(booked("Entwurf Einband"), watched);
    EXPECT_EQ(listed("Entwurf Einband"), shown);
    EXPECT_EQ(booked("editor - Brief"), "21:30:03–21:30:22 | 00:00:19 | 0,32");
}

INSTANTIATE_TEST_SUITE_P(SwitchedOff, WatchedActivity, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("BeforeANewStart")
                                               : std::string("WhileTheProgramRuns");
                         });

// The watch's activity set to 21:30:25–21:30:30 in "Buchung ändern" and that undone (Ctrl+Z), or
// left as the watch booked it; then "Handarbeit" typed with those times into "Buchung
// hinzufügen" (Ctrl+E) and the activities calculated at 60 €/h (Ctrl+K). Times set by hand and
// undone are no watch's: "Handarbeit" is calculated from the program time before it, as without
// the undone change, and only the watch's own times stay noted.
class TimesSetRightAndUndone : public WatchedActivityRun,
                               public ::testing::WithParamInterface<bool> {};

TEST_P(TimesSetRightAndUndone, AreNoWatchsForAnActivityTypedAnew) {
    now = QDateTime(now.date(), QTime(21, 30, 34));
    watch(31, "Entwurf Einband");
    const std::string watched = "21:30:34–21:31:05 | 00:00:31 | 0,52";
    ASSERT_EQ(booked("Entwurf Einband"), watched);
    if (GetParam()) {
        changeTimes("Entwurf Einband", "21:30:25", "21:30:30");
        ASSERT_EQ(booked("Entwurf Einband"), "21:30:25–21:30:30 | 00:00:05 | 0,08");
        press(Qt::Key_Z);
        ASSERT_EQ(booked("Entwurf Einband"), watched);
    }

    press(Qt::Key_E);
    ASSERT_TRUE(frmEditData::exists() && frmEditData::instance().isVisible());
    frmEditData& editor = frmEditData::instance();
    ASSERT_EQ(editor.windowTitle().toStdString(), "Buchung hinzufügen");
    editor.txtProgram->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(editor.txtProgram, "Handarbeit");
    typeOver(editor.txtStartTime, "21:30:25");
    typeOver(editor.txtEndTime, "21:30:30");
    QTest::mouseClick(editor.cmdAdd, Qt::LeftButton);
    ASSERT_EQ(booked("Handarbeit"), "21:30:25–21:30:30 | 00:00:05 | 0,08");
    QTest::mouseClick(editor.cmdBreak, Qt::LeftButton);
    EXPECT_EQ(noted(), "21:30:34–21:31:05");

    press(Qt::Key_K);
    ASSERT_TRUE(frmCalculateActions::exists());
    frmCalculateActions& calculation = frmCalculateActions::instance();
    QTest::keyClick(calculation.txtPrice, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(calculation.txtPrice, "60");
    QTest::mouseClick(calculation.cmdOk, Qt::LeftButton);
    EXPECT_EQ(booked("Handarbeit"), "21:30:03–21:30:22 | 00:00:19 | 0,32");
    EXPECT_EQ(booked("Entwurf Einband"), watched);
    EXPECT_EQ(noted(), "21:30:34–21:31:05");
}

INSTANTIATE_TEST_SUITE_P(Watch, TimesSetRightAndUndone, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("AfterAnUndoneChange")
                                               : std::string("WithoutAChange");
                         });

// The watch runs into midnight or into a sleep of an hour; the activity window opens for its
// first part, and while it waits the user clicks "Stop" in the control window, then books his
// text with "Übernehmen" and works on for three minutes. The click stops the watch there: its
// part since midnight or the waking is booked with the same text, and nothing after the click.
struct WatchSplit {
    const char* name;
    QDateTime start;
    int beforeTheSplit; // seconds
    bool sleeps;        // else midnight splits the watch
    int afterTheSplit;
    std::string expected;
};

void PrintTo(const WatchSplit& split, std::ostream* os) {
    *os << split.name;
}

class WatchStoppedWhileItsWindowWaits : public WatchedActivityRun,
                                        public ::testing::WithParamInterface<WatchSplit> {
protected:
    // "Start" clicked, and the watch run into midnight or the sleep, which opens the activity
    // window.
    void runIntoTheSplit() {
        const WatchSplit& c = GetParam();
        now = c.start;
        clickControlButton();
        ASSERT_EQ(control().cmdStartStop->text().toStdString(), "Stop");
        pass(c.beforeTheSplit);
        if (c.sleeps)
            computerSleeps(3600);
        pass(c.afterTheSplit);
        ASSERT_TRUE(frmTemplates::exists() && frmTemplates::instance().isVisible());
    }
};

TEST_P(WatchStoppedWhileItsWindowWaits, StopsTheWatchAndBooksItsSecondPartWithTheFirst) {
    const WatchSplit& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(runIntoTheSplit());
    EXPECT_FALSE(aClickReachesTheMainWindow()) << "the activity window holds it";
    clickControlButton();
    ASSERT_TRUE(frmTemplates::exists() && frmTemplates::instance().isVisible());
    QTest::keyClicks(frmTemplates::instance().txtTemplate, "Teil eins");
    QTest::mouseClick(frmTemplates::instance().cmdSaveAction, Qt::LeftButton);
    pass(180);
    EXPECT_EQ(control().cmdStartStop->text().toStdString(), "Start");
    EXPECT_EQ(control().lblTime->text().toStdString(), "00:00:00");
    EXPECT_FALSE(control().tiRecordCurrentProcess->isActive());
    EXPECT_EQ(stored("Teil eins"), c.expected);
    EXPECT_FALSE(frmTemplates::exists() && frmTemplates::instance().isVisible());
}

// The navigator is open with a second project, "Nebenprojekt", selected with the keys. While
// the activity window waits, a click on that project in the navigator, the Delete key there
// (which would ask to delete it), the navigator's close box, a click into the main window: none
// reaches its window, and the activity window stays in front, also when the window manager
// activates one of them.
// The control window's "Stop" does, and "Übernehmen" books into the project that was recorded.
TEST_P(WatchStoppedWhileItsWindowWaits, HoldsEveryOtherWindowButTheControlWindow) {
    ASSERT_TRUE(CProjects().AddNewProject("Nebenprojekt"));
    mdlMain::FillProjectSwitcher();
    frmProjSwitch& navigator = frmProjSwitch::instance();
    navigator.show();
    ProjectList& projects = *navigator.lstProjects;
    const QList<QTreeWidgetItem*> rows = projects.findItems("Nebenprojekt", Qt::MatchExactly);
    ASSERT_EQ(rows.size(), 1);
    const int row = projects.indexOfTopLevelItem(rows[0]);
    // Selected with the arrow keys, which do not switch to it.
    projects.setFocus();
    for (int i = 0; i < projects.topLevelItemCount() && projects.ListIndex() != row; ++i)
        QTest::keyClick(&projects, Qt::Key_Down);
    const WatchSplit& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(runIntoTheSplit());
    ASSERT_EQ(projects.ListIndex(), row) << "Delete would ask to delete it";
    const int told = answers->count();

    QTest::mouseClick(navigator.windowHandle(), Qt::LeftButton, {},
                      projects.viewport()->mapTo(&navigator, pointOf(projects, row)));
    EXPECT_EQ(mdlMain::sgActiveProject.toStdString(), "DemoKV-HT");
    for (QWidget* held : {static_cast<QWidget*>(&navigator), frmMainMenu::instance().window()}) {
        held->activateWindow(); // as the window manager does on a click
        QCoreApplication::processEvents();
        ASSERT_TRUE(QGuiApplication::focusWindow());
        EXPECT_EQ(QGuiApplication::focusWindow()->title().toStdString(), "Tätigkeit hinterlegen");
    }
    QTest::keyClick(navigator.windowHandle(), Qt::Key_Delete);
    EXPECT_EQ(answers->count(), told) << answers->allText().toStdString();
    EXPECT_GT(CProjects().GetProjectKey("Nebenprojekt"), 0);
    QCloseEvent closeBox; // as the window manager sends it
    QSpontaneKeyEvent::setSpontaneous(&closeBox);
    QCoreApplication::sendEvent(navigator.windowHandle(), &closeBox);
    EXPECT_TRUE(navigator.isVisible());
    EXPECT_FALSE(aClickReachesTheMainWindow());

    clickControlButton();
    EXPECT_EQ(control().cmdStartStop->text().toStdString(), "Start");
    QTest::keyClicks(frmTemplates::instance().txtTemplate, "Teil eins");
    QTest::mouseClick(frmTemplates::instance().cmdSaveAction, Qt::LeftButton);
    EXPECT_EQ(stored("Teil eins"), c.expected);
    EXPECT_EQ(
        db().scalar("SELECT COUNT(*) FROM T_SysActionLog WHERE sProgram = ? AND "
                    "dProjectKey = ?",
                    {CProjects().CastToDB("Teil eins"), CProjects().GetProjectKey("DemoKV-HT")})
            .toInt(),
        2);
}

INSTANTIATE_TEST_SUITE_P(
    Split, WatchStoppedWhileItsWindowWaits,
    ::testing::Values(
        WatchSplit{"Mitternacht", QDateTime(QDate(2026, 3, 9), QTime(23, 59, 30)), 30, false, 56,
                   "09.03.2026 23:59:30–23:59:59 | 00:00:29 | 0,48; "
                   "10.03.2026 00:00:00–00:00:56 | 00:00:56 | 0,93; "
                   "noted 2026-03-09 23:59:30–23:59:59; noted 2026-03-10 00:00:00–00:00:56"},
        WatchSplit{"Schlaf", QDateTime(QDate(2026, 3, 9), QTime(22, 29, 0)), 14, true, 47,
                   "09.03.2026 22:29:00–22:29:13 | 00:00:13 | 0,22; "
                   "09.03.2026 23:29:14–23:30:01 | 00:00:47 | 0,78; "
                   "noted 2026-03-09 22:29:00–22:29:13; noted 2026-03-09 23:29:14–23:30:01"}),
    [](const ::testing::TestParamInfo<WatchSplit>& info) { return std::string(info.param.name); });

// The watch stopped and the program idle overnight: the next morning's "Start" begins on the new
// day, and the watch runs without a split until its "Stop" books the morning's seconds.
TEST_F(WatchedActivityRun, StartedTheNextMorningRunsOnItsOwnDay) {
    now = QDateTime(now.date().addDays(1), QTime(8, 0, 0));
    clickControlButton();
    pass(5);
    EXPECT_FALSE(frmTemplates::exists() && frmTemplates::instance().isVisible());
    EXPECT_EQ(control().cmdStartStop->text().toStdString(), "Stop");
    EXPECT_EQ(control().lblTime->text().toStdString(), "00:00:04"); // at its last tick
    EXPECT_EQ(noted(), "");

    clickControlButton();
    ASSERT_TRUE(frmTemplates::exists() && frmTemplates::instance().isVisible());
    QTest::keyClicks(frmTemplates::instance().txtTemplate, "Morgen");
    QTest::mouseClick(frmTemplates::instance().cmdSaveAction, Qt::LeftButton);
    EXPECT_EQ(stored("Morgen"),
              "10.03.2026 08:00:00–08:00:05 | 00:00:05 | 0,08; noted 2026-03-10 08:00:00–08:00:05");
}

// "Start", 14 seconds, "Stop"; then "Übernehmen" clicked, or Return pressed, with no text or
// with blanks alone (spaces, a tab, a non-breaking space), also where the window comes back at the
// next start with such a text kept: the message says so, and the window stays with its text field
// and the stopped time, which the text given then books alone. The next watch books only its own
// seconds.
struct Confirming {
    const char* name;
    bool withReturn;
    bool keptToTheNextStart; // the desktop ends the program before the confirmation
};

void PrintTo(const Confirming& confirming, std::ostream* os) {
    *os << confirming.name;
}

class EmptyText : public WatchedActivityRun, public ::testing::WithParamInterface<Confirming> {
protected:
    void confirm() {
        frmTemplates& window = frmTemplates::instance();
        if (GetParam().withReturn)
            QTest::keyClick(window.txtTemplate, Qt::Key_Return);
        else
            QTest::mouseClick(window.cmdSaveAction, Qt::LeftButton);
    }
    // The text field emptied and the text typed into it, or pasted with Ctrl+V: a tab typed there
    // moves the focus on. The field gives a non-breaking space as a blank.
    static void replaceText(const QString& text, bool pasted = false) {
        QPlainTextEdit* field = frmTemplates::instance().txtTemplate;
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        if (pasted) {
            QGuiApplication::clipboard()->setText(text);
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(field, text);
        }
        ASSERT_EQ(field->toPlainText(), QString(text).replace(QChar::Nbsp, ' '));
    }
    int activities() {
        return db().scalar("SELECT COUNT(*) FROM T_SysActionLog WHERE bAction = 1").toInt();
    }
};

TEST_P(EmptyText, KeepsTheWindowAndItsTimeUntilTheTextIsGiven) {
    now = QDateTime(now.date(), QTime(21, 30, 34));
    clickControlButton();
    pass(14);
    clickControlButton();
    ASSERT_TRUE(frmTemplates::exists() && frmTemplates::instance().isVisible());
    const int before = activities();
    const struct {
        QString text;
        bool pasted;
    } blanks[] = {{"", false}, {"   ", false}, {"\u00A0\u00A0", false}, {" \t\u00A0 ", true}};
    for (const auto& blank : blanks) {
        const QString& typed = blank.text;
        SCOPED_TRACE("typed: \"" + typed.toStdString() + "\"");
        ASSERT_NO_FATAL_FAILURE(replaceText(typed, blank.pasted));
        if (GetParam().keptToTheNextStart) {
            App::instance().endFromOutside();
            endRun();
            start();
            ASSERT_TRUE(mdlMain::gActiveProjectsDB);
            ASSERT_TRUE(frmTemplates::exists() && frmTemplates::instance().isVisible());
            ASSERT_EQ(frmTemplates::instance().txtTemplate->toPlainText(),
                      QString(typed).replace(QChar::Nbsp, ' '));
        }
        const int shown = answers->count();
        confirm();
        ASSERT_EQ(answers->count(), shown + 1);
        const QString told = answers->shown().last().texts.join(' ');
        EXPECT_TRUE(told.contains("Sie müssen eine Tätigkeit hinterlegen!")) << told.toStdString();
        ASSERT_TRUE(frmTemplates::exists());
        EXPECT_TRUE(frmTemplates::instance().isVisible());
        EXPECT_EQ(frmTemplates::instance().focusWidget(), frmTemplates::instance().txtTemplate);
        EXPECT_EQ(activities(), before);
        EXPECT_EQ(noted(), "");
    }

    replaceText("Eins");
    confirm();
    EXPECT_FALSE(frmTemplates::instance().isVisible());
    pass(10);
    watch(5, "Zwei");
    EXPECT_EQ(booked("Eins"), "21:30:34–21:30:48 | 00:00:14 | 0,23");
    EXPECT_EQ(booked("Zwei"), "21:30:58–21:31:03 | 00:00:05 | 0,08");
}

INSTANTIATE_TEST_SUITE_P(Confirmed, EmptyText,
                         ::testing::Values(Confirming{"WithTheButton", false, false},
                                           Confirming{"WithReturn", true, false},
                                           Confirming{"KeptToTheNextStart", false, true}),
                         [](const ::testing::TestParamInfo<Confirming>& info) {
                             return std::string(info.param.name);
                         });

// The watch stopped with "Stop", or split at midnight, and "Halb" typed into the activity window;
// before the text is booked, the desktop ends the program (as at a logout), which stops the watch
// that went on after midnight. The next start, an hour later, opens the window again with the
// stopped time and the text: "Übernehmen" books it once, and a further start asks nothing.
// "Abbrechen" there drops it, as it does in the run that stopped it.
struct KeptWatch {
    const char* name;
    QTime start;
    int seconds; // midnight splits the watch within them, else "Stop" ends them
    bool midnight;
    bool cancel;
    std::string expected;
};

void PrintTo(const KeptWatch& kept, std::ostream* os) {
    *os << kept.name;
}

// The watch's time kept by one run and asked for by the next.
class KeptWatchRun : public WatchedActivityRun {
protected:
    int waiting() {
        db().commit();
        return db().scalar("SELECT COUNT(*) FROM T_SysWaitingWatch").toInt();
    }
    static bool asked() { return frmTemplates::exists() && frmTemplates::instance().isVisible(); }
    // The next start, an hour after the program ended.
    void startLater() {
        now = now.addSecs(3600);
        start();
        ASSERT_TRUE(mdlMain::gActiveProjectsDB);
    }
    void startAgain() {
        App::instance().quit();
        endRun();
        startLater();
    }
    // A project at 60 €/h, listed in the navigator.
    static void makeProject(const QString& project) {
        ASSERT_TRUE(CProjects().AddNewProject(project));
        mdlMain::SaveOption(CProjects().GetProjectKey(project), "ProjectPrice", "Null", "Null",
                            "60");
        mdlMain::FillProjectSwitcher();
    }
    // A click on the project or set in the navigator, as the window system delivers it.
    static void clickInTheNavigator(const QString& name) {
        frmProjSwitch& navigator = frmProjSwitch::instance();
        navigator.show();
        ProjectList& projects = *navigator.lstProjects;
        const QList<QTreeWidgetItem*> rows = projects.findItems(name, Qt::MatchExactly);
        ASSERT_EQ(rows.size(), 1);
        const int row = projects.indexOfTopLevelItem(rows[0]);
        QTest::mouseClick(navigator.windowHandle(), Qt::LeftButton, {},
                          projects.viewport()->mapTo(&navigator, pointOf(projects, row)));
    }
    static void chooseInTheNavigator(const QString& project) {
        ASSERT_NO_FATAL_FAILURE(clickInTheNavigator(project));
        ASSERT_EQ(mdlMain::sgActiveProject, project);
    }
    // The project key of each stored booking with the text, in key order.
    std::vector<double> projectKeysOf(const QString& text) {
        std::vector<double> keys;
        for (fw::RecordSet rows = db().select("SELECT dProjectKey FROM T_SysActionLog WHERE "
                                              "sProgram = ? ORDER BY TKey",
                                              {CProjects().CastToDB(text)});
             !rows.eof(); rows.moveNext())
            keys.push_back(rows.number("dProjectKey"));
        return keys;
    }
    // The control window closed with its close box, or automatic recording switched on in the
    // settings.
    static void endTheWatchsWindow(bool closeBox) {
        if (!closeBox) {
            frmOptionsDialog& settings = recordingSettings();
            clickBox(*settings.chkAutomaticTime);
            ASSERT_TRUE(settings.chkAutomaticTime->isChecked());
            clickOk(settings);
            return;
        }
        QCloseEvent close; // as the window manager sends it
        QSpontaneKeyEvent::setSpontaneous(&close);
        QCoreApplication::sendEvent(control().windowHandle(), &close);
        EXPECT_FALSE(control().isVisible());
    }
    // "Halb fertig" as the whole text, booked with "Übernehmen".
    static void book() {
        frmTemplates& window = frmTemplates::instance();
        QTest::keyClick(window.txtTemplate, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(window.txtTemplate, "Halb fertig");
        QTest::mouseClick(window.cmdSaveAction, Qt::LeftButton);
    }
};

class WatchWaitingAtTheEnd : public KeptWatchRun,
                             public ::testing::WithParamInterface<KeptWatch> {};

TEST_P(WatchWaitingAtTheEnd, IsAskedForAtTheNextStartAndBookedOnce) {
    const KeptWatch& c = GetParam();
    now = QDateTime(now.date(), c.start);
    clickControlButton();
    pass(c.seconds);
    if (!c.midnight)
        clickControlButton();
    ASSERT_TRUE(asked());
    QTest::keyClicks(frmTemplates::instance().txtTemplate, "Halb");
    App::instance().endFromOutside();
    endRun();
    ASSERT_NO_FATAL_FAILURE(startLater());

    ASSERT_TRUE(asked());
    frmTemplates& window = frmTemplates::instance();
    EXPECT_EQ(window.txtTemplate->toPlainText().toStdString(), "Halb");
    if (c.cancel) {
        QTest::mouseClick(window.cmdBreak, Qt::LeftButton);
    } else {
        QTest::keyClicks(window.txtTemplate, " fertig");
        QTest::mouseClick(window.cmdSaveAction, Qt::LeftButton);
    }
    EXPECT_FALSE(asked());
    EXPECT_EQ(stored("Halb fertig"), c.expected);
    EXPECT_EQ(waiting(), 0);
    ASSERT_NO_FATAL_FAILURE(startAgain());
    EXPECT_FALSE(asked());
    EXPECT_EQ(stored("Halb fertig"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    End, WatchWaitingAtTheEnd,
    ::testing::Values(KeptWatch{"Stop", QTime(21, 30, 34), 14, false, false,
                                "09.03.2026 21:30:34–21:30:48 | 00:00:14 | 0,23; "
                                "noted 2026-03-09 21:30:34–21:30:48"},
                      KeptWatch{"Mitternacht", QTime(23, 59, 24), 40, true, false,
                                "09.03.2026 23:59:24–23:59:59 | 00:00:35 | 0,58; "
                                "10.03.2026 00:00:00–00:00:04 | 00:00:04 | 0,07; "
                                "noted 2026-03-09 23:59:24–23:59:59; "
                                "noted 2026-03-10 00:00:00–00:00:04"},
                      KeptWatch{"Abbrechen", QTime(21, 30, 34), 14, false, true, ""}),
    [](const ::testing::TestParamInfo<KeptWatch>& info) { return std::string(info.param.name); });

// "Start" clicked, and the watch left running until the program ends: Ctrl+Q, the desktop (as at
// a logout), or a kill half a minute after a commit; where the computer slept an hour, the end
// comes on waking, before the watch ticks again. The next start, an hour later, opens the
// activity window with the watch's time up to the end (up to the last tick before the sleep, up
// to the commit before the kill); "Übernehmen" books it once, also after a kill before the
// commit of that booking, and a further start asks nothing.
enum class Ending { CtrlQ, Logout, KilledAfterACommit };

struct RunningWatch {
    const char* name;
    QTime start;
    int seconds;
    bool sleeps;
    Ending ending;
    std::string expected;
};

void PrintTo(const RunningWatch& watch, std::ostream* os) {
    *os << watch.name;
}

class WatchRunningAtTheEnd : public KeptWatchRun,
                             public ::testing::WithParamInterface<RunningWatch> {
protected:
    // Like kill -9: nothing that was not committed stays, no quit sequence runs.
    void kill() {
        mdlMain::gActiveProjectsDB.reset();
        endRun();
    }
    void end(Ending ending) {
        switch (ending) {
        case Ending::CtrlQ:
            press(Qt::Key_Q);
            ASSERT_EQ(exits, 1) << "Ctrl+Q did not quit";
            endRun();
            break;
        case Ending::Logout:
            App::instance().endFromOutside();
            endRun();
            break;
        case Ending::KilledAfterACommit:
            control().tiCommit_Action();
            pass(30);
            kill();
            break;
        }
    }
};

TEST_P(WatchRunningAtTheEnd, IsAskedForAtTheNextStartAndBookedOnce) {
    const RunningWatch& c = GetParam();
    now = QDateTime(now.date(), c.start);
    clickControlButton();
    ASSERT_EQ(control().cmdStartStop->text().toStdString(), "Stop");
    pass(c.seconds);
    if (c.sleeps)
        computerSleeps(3600);
    ASSERT_NO_FATAL_FAILURE(end(c.ending));
    ASSERT_NO_FATAL_FAILURE(startLater());

    ASSERT_TRUE(asked()) << "the next start did not ask for the watch's time";
    book();
    EXPECT_FALSE(asked());
    if (c.ending == Ending::KilledAfterACommit) {
        kill();
        ASSERT_NO_FATAL_FAILURE(startLater());
        ASSERT_TRUE(asked()) << "the booking killed before its commit was not asked for again";
        book();
    }
    EXPECT_EQ(stored("Halb fertig"), c.expected);
    EXPECT_EQ(waiting(), 0);
    ASSERT_NO_FATAL_FAILURE(startAgain());
    EXPECT_FALSE(asked());
    EXPECT_EQ(stored("Halb fertig"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    End, WatchRunningAtTheEnd,
    ::testing::Values(RunningWatch{"Beenden", QTime(21, 30, 34), 14, false, Ending::CtrlQ,
                                   "09.03.2026 21:30:34–21:30:48 | 00:00:14 | 0,23; "
                                   "noted 2026-03-09 21:30:34–21:30:48"},
                      RunningWatch{"AbmeldungNachDemSchlaf", QTime(21, 30, 34), 14, true,
                                   Ending::Logout,
                                   "09.03.2026 21:30:34–21:30:47 | 00:00:13 | 0,22; "
                                   "noted 2026-03-09 21:30:34–21:30:47"},
                      RunningWatch{"Absturz", QTime(21, 30, 34), 20, false,
                                   Ending::KilledAfterACommit,
                                   "09.03.2026 21:30:34–21:30:54 | 00:00:20 | 0,33; "
                                   "noted 2026-03-09 21:30:34–21:30:54"}),
    [](const ::testing::TestParamInfo<RunningWatch>& info) {
        return std::string(info.param.name);
    });

// Ctrl+Q while the watch runs and the database's folder takes no writes: the quit asks what to
// do with the changes, and five minutes later the user has given the folder its write access
// back and clicks "Erneut speichern". The watch stopped at Ctrl+Q: the next start asks for its
// 14 seconds, not for the minutes the question waited.
TEST_F(KeptWatchRun, StopsAtTheQuitThoughTheQuitWaitsForAnAnswer) {
    now = QDateTime(now.date(), QTime(21, 30, 34));
    clickControlButton();
    pass(14);
    // A safety copy under way would fail in the folder.
    mdlKernelExtensionsDesktop::WaitForBackupDBs();
    auto readOnly = std::make_unique<ReadOnlyFolder>(databaseFolder());
    ASSERT_TRUE(readOnly->active()) << "the folder's write access cannot be taken here";
    answers.reset();
    answers = std::make_unique<DialogAnswers>([&](QDialog& dialog) {
        QPushButton* again = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == "Erneut speichern")
                again = button;
        if (!again || !readOnly) {
            DialogAnswers::pressDefault(dialog);
            return;
        }
        now = now.addSecs(300);
        readOnly.reset();
        QTest::mouseClick(again, Qt::LeftButton);
    });
    press(Qt::Key_Q);
    ASSERT_EQ(exits, 1) << "Ctrl+Q did not quit";
    endRun();
    ASSERT_FALSE(readOnly) << "the quit did not ask about the changes";
    ASSERT_NO_FATAL_FAILURE(startLater());

    ASSERT_TRUE(asked());
    book();
    EXPECT_EQ(stored("Halb fertig"), "09.03.2026 21:30:34–21:30:48 | 00:00:14 | 0,23; "
                                     "noted 2026-03-09 21:30:34–21:30:48");
}

// "Start" clicked, and ten seconds on the control window's button is set up anew: by OK in the
// settings, by "Fenster in die Standard Positionen", or by a right double-click on the control
// window. The watch runs on: its button offers "Stop", its time goes on from its start, and "Stop"
// four seconds later books all 14 seconds.
enum class SetUpAnew { SettingsOk, StandardPlaces, RightDoubleClick };

struct ButtonSetUp {
    const char* name;
    SetUpAnew way;
};

void PrintTo(const ButtonSetUp& setUp, std::ostream* os) {
    *os << setUp.name;
}

class WatchWhileItsButtonIsSetUpAnew : public KeptWatchRun,
                                       public ::testing::WithParamInterface<ButtonSetUp> {
protected:
    static void setUpAnew(SetUpAnew way) {
        switch (way) {
        case SetUpAnew::SettingsOk:
            clickOk(recordingSettings());
            break;
        case SetUpAnew::StandardPlaces:
            App::instance().menuBar().item("mnuWindowsToOriginialSize")->trigger();
            break;
        case SetUpAnew::RightDoubleClick:
            // Into the window's free area, where the labels let the clicks through.
            for (int click = 0; click < 2; ++click)
                QTest::mouseClick(control().windowHandle(), Qt::RightButton, {}, QPoint(120, 35));
            break;
        }
    }
};

TEST_P(WatchWhileItsButtonIsSetUpAnew, RunsOnAndBooksItsWholeTime) {
    now = QDateTime(now.date(), QTime(21, 30, 34));
    clickControlButton();
    pass(10);
    ASSERT_NO_FATAL_FAILURE(setUpAnew(GetParam().way));
    EXPECT_EQ(control().cmdStartStop->text().toStdString(), "Stop");
    EXPECT_TRUE(control().cmdStartStop->isEnabled());
    pass(4);
    EXPECT_EQ(control().lblTime->text().toStdString(), "00:00:13"); // at its last tick
    clickControlButton();
    ASSERT_TRUE(asked());
    book();
    EXPECT_EQ(stored("Halb fertig"), "09.03.2026 21:30:34–21:30:48 | 00:00:14 | 0,23; "
                                     "noted 2026-03-09 21:30:34–21:30:48");
}

INSTANTIATE_TEST_SUITE_P(
    Button, WatchWhileItsButtonIsSetUpAnew,
    ::testing::Values(ButtonSetUp{"EinstellungenOk", SetUpAnew::SettingsOk},
                      ButtonSetUp{"StandardPositionen", SetUpAnew::StandardPlaces},
                      ButtonSetUp{"RechterDoppelklick", SetUpAnew::RightDoubleClick}),
    [](const ::testing::TestParamInfo<ButtonSetUp>& info) { return std::string(info.param.name); });

// A stop of the watch booked as an activity, so that no program time follows the newest activity;
// then "Start" clicked, and ten seconds on automatic recording is switched on in the settings, or
// the control window is closed with its close box: the watch stops there as its "Stop" stops it,
// the activity window asks for its text, and "Übernehmen" five seconds later books the ten
// seconds once: the next start asks for nothing.
class WatchEndedByItsWindow : public KeptWatchRun, public ::testing::WithParamInterface<bool> {};

TEST_P(WatchEndedByItsWindow, StopsAndIsAskedForAtOnce) {
    ASSERT_NO_FATAL_FAILURE(watch(3, "Brief gelesen"));
    now = QDateTime(now.date(), QTime(21, 30, 34));
    clickControlButton();
    pass(10);
    ASSERT_NO_FATAL_FAILURE(endTheWatchsWindow(GetParam()));
    EXPECT_NE(control().cmdStartStop->text().toStdString(), "Stop");
    ASSERT_TRUE(asked()) << "the watch's time was not asked for";
    pass(5);
    book();
    const std::string expected = "09.03.2026 21:30:34–21:30:44 | 00:00:10 | 0,17; "
                                 "noted 2026-03-09 21:30:22–21:30:25; "
                                 "noted 2026-03-09 21:30:34–21:30:44";
    EXPECT_EQ(stored("Halb fertig"), expected);
    ASSERT_NO_FATAL_FAILURE(startAgain());
    EXPECT_FALSE(asked());
    EXPECT_EQ(stored("Halb fertig"), expected);
}

INSTANTIATE_TEST_SUITE_P(Window, WatchEndedByItsWindow, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("SteuerungsfensterGeschlossen")
                                               : std::string("AutomatischeAufzeichnung");
                         });

// "Start" clicked in "DemoKV-HT", and ten seconds on the project set "Gruppe" clicked in the
// navigator to look at it, while the watch runs on; then the watch stops: its window's close box,
// the switch to automatic recording, "Stop", midnight or a sleep (the part before it, "Stop" then
// while the window waits), "Recover", or Ctrl+Q (asked at the next start). Whatever the navigator
// shows, the activity window asks for the watch's time in "DemoKV-HT", without a word about the
// set or a project gone, and "Übernehmen" books it there once: the next start asks for nothing.
enum class WatchEnd { CloseBox, AutomaticRecording, Stop, Midnight, Sleep, Recover, CtrlQ };

struct WatchEndInASet {
    const char* name;
    WatchEnd way;
    QTime start;
    std::string expected;
};

void PrintTo(const WatchEndInASet& end, std::ostream* os) {
    *os << end.name;
}

class WatchStoppedWhileASetIsShown : public KeptWatchRun,
                                     public ::testing::WithParamInterface<WatchEndInASet> {
protected:
    void stopTheWatch(WatchEnd way) {
        switch (way) {
        case WatchEnd::CloseBox:
        case WatchEnd::AutomaticRecording:
            endTheWatchsWindow(way == WatchEnd::CloseBox);
            break;
        case WatchEnd::Stop:
            clickControlButton();
            break;
        case WatchEnd::Midnight:
        case WatchEnd::Sleep:
            if (way == WatchEnd::Sleep)
                computerSleeps(3600);
            pass(5);
            ASSERT_TRUE(asked()) << "the part before the split was not asked for";
            clickControlButton();
            break;
        case WatchEnd::Recover:
            onBackupTab(&frmOptionsDialog::cmdRecover);
            break;
        case WatchEnd::CtrlQ:
            press(Qt::Key_Q);
            ASSERT_EQ(exits, 1) << "Ctrl+Q did not quit";
            endRun();
            ASSERT_NO_FATAL_FAILURE(startLater());
            break;
        }
    }
};

TEST_P(WatchStoppedWhileASetIsShown, IsAskedForAndBookedInItsProject) {
    const WatchEndInASet& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(makeProject("Nebenprojekt"));
    CProjectSets().AddNewProjectSet("Gruppe", "Nebenprojekt");
    mdlMain::FillProjectSwitcher();
    if (c.way == WatchEnd::Recover)
        onBackupTab(&frmOptionsDialog::cmdBackup);
    now = QDateTime(now.date(), c.start);
    clickControlButton();
    pass(10);
    ASSERT_NO_FATAL_FAILURE(clickInTheNavigator("Gruppe"));
    ASSERT_EQ(mdlMain::sgActiveProjectSet.toStdString(), "Gruppe");
    ASSERT_EQ(control().cmdStartStop->text().toStdString(), "Stop");
    const int told = answers->count();

    ASSERT_NO_FATAL_FAILURE(stopTheWatch(c.way));
    ASSERT_TRUE(asked()) << "the watch's time was not asked for";
    EXPECT_EQ(control().cmdStartStop->text().toStdString(), "Start");
    EXPECT_EQ(mdlMain::sgActiveProject.toStdString(), "DemoKV-HT");
    for (int i = told; i < answers->count(); ++i) {
        const QString shown = answers->shown()[i].texts.join(' ');
        EXPECT_FALSE(shown.contains("Projektgruppe") || shown.contains("aufgezeichnet") ||
                     shown.contains("gibt es nicht mehr"))
            << shown.toStdString();
    }
    pass(5);
    book();
    EXPECT_EQ(stored("Halb fertig"), c.expected);
    const std::vector<double> keys = projectKeysOf("Halb fertig");
    EXPECT_EQ(std::count(keys.begin(), keys.end(), CProjects().GetProjectKey("DemoKV-HT")),
              std::ptrdiff_t(keys.size()));
    EXPECT_EQ(waiting(), 0);
    ASSERT_NO_FATAL_FAILURE(startAgain());
    EXPECT_FALSE(asked());
    EXPECT_EQ(stored("Halb fertig"), c.expected);
}

const std::string kTenSeconds = "09.03.2026 21:30:34–21:30:44 | 00:00:10 | 0,17; "
                                "noted 2026-03-09 21:30:34–21:30:44";

INSTANTIATE_TEST_SUITE_P(
    Way, WatchStoppedWhileASetIsShown,
    ::testing::Values(
        WatchEndInASet{"Schliessfeld", WatchEnd::CloseBox, QTime(21, 30, 34), kTenSeconds},
        WatchEndInASet{"AutomatischeAufzeichnung", WatchEnd::AutomaticRecording, QTime(21, 30, 34),
                       kTenSeconds},
        WatchEndInASet{"Stop", WatchEnd::Stop, QTime(21, 30, 34), kTenSeconds},
        WatchEndInASet{"Mitternacht", WatchEnd::Midnight, QTime(23, 59, 50),
                       "09.03.2026 23:59:50–23:59:59 | 00:00:09 | 0,15; "
                       "10.03.2026 00:00:00–00:00:05 | 00:00:05 | 0,08; "
                       "noted 2026-03-09 23:59:50–23:59:59; noted 2026-03-10 00:00:00–00:00:05"},
        WatchEndInASet{"Schlaf", WatchEnd::Sleep, QTime(21, 30, 34),
                       "09.03.2026 21:30:34–21:30:43 | 00:00:09 | 0,15; "
                       "09.03.2026 22:30:44–22:30:49 | 00:00:05 | 0,08; "
                       "noted 2026-03-09 21:30:34–21:30:43; noted 2026-03-09 22:30:44–22:30:49"},
        WatchEndInASet{"Recover", WatchEnd::Recover, QTime(21, 30, 34), kTenSeconds},
        WatchEndInASet{"Beenden", WatchEnd::CtrlQ, QTime(21, 30, 34),
                       "09.03.2026 21:30:34–21:30:44 | 00:00:10 | 0,17; "
                       "noted 2026-03-09 21:30:34–21:30:44"}),
    [](const ::testing::TestParamInfo<WatchEndInASet>& info) {
        return std::string(info.param.name);
    });

// "Start" clicked in "Kunde Weg", and ten seconds on that project deleted in the navigator (it
// goes to the archive, and no project is shown), while the watch runs on; five seconds later a
// logout ends the program, or "Stop" stops the watch. The activity window asks for the time after
// a message that the project is gone and the time goes where the user chooses: "Übernehmen" with
// no project chosen under "Projekt" asks for one and keeps the window; once "DemoKV-HT" is chosen
// there with the keys, it books the 15 seconds into it once. "Abbrechen" drops them. The next
// start asks for nothing.
struct GoneProject {
    const char* name;
    bool logout; // else "Stop"
    bool cancel;
};

void PrintTo(const GoneProject& gone, std::ostream* os) {
    *os << gone.name;
}

class WatchWhoseProjectIsDeleted : public KeptWatchRun,
                                   public ::testing::WithParamInterface<GoneProject> {
protected:
    static void deleteInTheNavigator(const QString& project) {
        ASSERT_NO_FATAL_FAILURE(chooseInTheNavigator(project));
        frmProjSwitch& navigator = frmProjSwitch::instance();
        navigator.lstProjects->setFocus();
        QTest::keyClick(navigator.windowHandle(), Qt::Key_Delete);
        ASSERT_EQ(CProjects().GetProjectKey(project), 0) << "not deleted";
    }
    std::string lastMessage(int told) const {
        return answers->count() > told
                   ? answers->shown().last().texts.join(' ').trimmed().toStdString()
                   : std::string();
    }
};

TEST_P(WatchWhoseProjectIsDeleted, IsBookedWhereTheUserChoosesOrDropped) {
    const GoneProject& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(makeProject("Kunde Weg"));
    ASSERT_NO_FATAL_FAILURE(chooseInTheNavigator("Kunde Weg"));
    now = QDateTime(now.date(), QTime(21, 30, 34));
    clickControlButton();
    pass(10);
    ASSERT_NO_FATAL_FAILURE(deleteInTheNavigator("Kunde Weg"));
    ASSERT_EQ(mdlMain::sgActiveProject.toStdString(), "");
    ASSERT_EQ(control().cmdStartStop->text().toStdString(), "Stop");
    pass(5);
    int told = answers->count();
    if (c.logout) {
        App::instance().endFromOutside();
        endRun();
        told = answers->count();
        ASSERT_NO_FATAL_FAILURE(startLater());
    } else {
        clickControlButton();
    }

    ASSERT_TRUE(asked()) << "the watch's time was not asked for";
    EXPECT_EQ(control().cmdStartStop->text().toStdString(), "Start");
    EXPECT_EQ(lastMessage(told),
              "Das Projekt „Kunde Weg“, in dem die Stoppuhr lief, gibt es nicht mehr. Mit "
              "„Übernehmen“ wird ihre Zeit in dem Projekt gebucht, das Sie unter „Projekt“ "
              "wählen, mit „Abbrechen“ verworfen.");
    const QComboBox& projects = *frmTemplates::instance().cboProject;
    EXPECT_TRUE(projects.isVisible());
    EXPECT_EQ(projects.currentIndex(), -1) << "no project is shown to take the time";
    EXPECT_EQ(projects.findText("Kunde Weg"), -1);
    const std::string expected = c.cancel ? ""
                                          : "09.03.2026 21:30:34–21:30:49 | 00:00:15 | 0,25; "
                                            "noted 2026-03-09 21:30:34–21:30:49";
    if (c.cancel) {
        QTest::mouseClick(frmTemplates::instance().cmdBreak, Qt::LeftButton);
    } else {
        told = answers->count();
        book();
        EXPECT_EQ(lastMessage(told), "Wählen Sie unter „Projekt“ das Projekt, in dem die Zeit "
                                     "der Stoppuhr gebucht werden soll!");
        ASSERT_TRUE(asked()) << "the window did not stay for a project";
        EXPECT_EQ(stored("Halb fertig"), "");
        QComboBox& projects = *frmTemplates::instance().cboProject;
        projects.setFocus(Qt::TabFocusReason);
        QTest::keyClicks(&projects, "DemoKV");
        ASSERT_EQ(projects.currentText().toStdString(), "DemoKV-HT");
        QTest::mouseClick(frmTemplates::instance().cmdSaveAction, Qt::LeftButton);
        EXPECT_EQ(mdlMain::sgActiveProject.toStdString(), "DemoKV-HT");
    }
    EXPECT_FALSE(asked());
    EXPECT_EQ(stored("Halb fertig"), expected);
    EXPECT_EQ(projectKeysOf("Halb fertig"),
              c.cancel ? std::vector<double>{}
                       : std::vector<double>{CProjects().GetProjectKey("DemoKV-HT")});
    EXPECT_EQ(waiting(), 0);
    ASSERT_NO_FATAL_FAILURE(startAgain());
    EXPECT_FALSE(asked());
    EXPECT_EQ(stored("Halb fertig"), expected);
}

INSTANTIATE_TEST_SUITE_P(Deleted, WatchWhoseProjectIsDeleted,
                         ::testing::Values(GoneProject{"Abmeldung", true, false},
                                           GoneProject{"Stop", false, false},
                                           GoneProject{"AbbrechenNachDerAbmeldung", true, true}),
                         [](const ::testing::TestParamInfo<GoneProject>& info) {
                             return std::string(info.param.name);
                         });

// "Start" clicked in "Alphakunde", and ten seconds on another project or a project set clicked in
// the navigator, or the watch's project deleted there, while the watch runs on forty seconds more.
// The control window names the watch's project and counts its time all along, its tool tip says
// where the time goes; back in that project, the tool tip is the project's own again. Once stopped
// and booked, the window names the project shown.
enum class LookAway { OtherProject, ProjectSet, ProjectDeleted };

struct WatchedElsewhere {
    const char* name;
    LookAway way;
    std::string tip;
};

void PrintTo(const WatchedElsewhere& c, std::ostream* os) {
    *os << c.name;
}

class ControlWindowWhileTheWatchRuns : public KeptWatchRun,
                                       public ::testing::WithParamInterface<WatchedElsewhere> {
protected:
    static std::string shown() {
        return (control().lblProjectName->text() + " " + control().cmdStartStop->text() + " " +
                control().lblTime->text())
            .toStdString();
    }
    static std::string tip() { return control().lblProjectName->toolTip().toStdString(); }
};

const std::string kOwnTip = "Dies ist der Name Ihres gewählten Projektes. Auf dieses Projekt wird "
                            "die aktuelle Zeit gebucht";

TEST_P(ControlWindowWhileTheWatchRuns, NamesTheWatchsProjectAndCountsItsTime) {
    const WatchedElsewhere& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(makeProject("Alphakunde"));
    ASSERT_NO_FATAL_FAILURE(makeProject("Zielkunde"));
    ASSERT_NO_FATAL_FAILURE(makeProject("Gruppenkunde"));
    CProjectSets().AddNewProjectSet("Gruppe", "Gruppenkunde");
    mdlMain::FillProjectSwitcher();
    ASSERT_NO_FATAL_FAILURE(chooseInTheNavigator("Alphakunde"));
    now = QDateTime(now.date(), QTime(21, 30, 34));
    clickControlButton();
    pass(10); // the last tick a second before the clock's now
    EXPECT_EQ(shown(), "Alphakunde Stop 00:00:09");
    EXPECT_EQ(tip(), kOwnTip);

    switch (c.way) {
    case LookAway::OtherProject:
        ASSERT_NO_FATAL_FAILURE(chooseInTheNavigator("Zielkunde"));
        break;
    case LookAway::ProjectSet:
        ASSERT_NO_FATAL_FAILURE(clickInTheNavigator("Gruppe"));
        ASSERT_EQ(mdlMain::sgActiveProjectSet.toStdString(), "Gruppe");
        break;
    case LookAway::ProjectDeleted:
        frmProjSwitch::instance().lstProjects->setFocus();
        QTest::keyClick(frmProjSwitch::instance().windowHandle(), Qt::Key_Delete);
        ASSERT_EQ(CProjects().GetProjectKey("Alphakunde"), 0) << "not deleted";
        break;
    }
    EXPECT_EQ(shown(), "Alphakunde Stop 00:00:09");
    pass(40);
    EXPECT_EQ(shown(), "Alphakunde Stop 00:00:49");
    EXPECT_EQ(tip(), c.tip);

    if (c.way != LookAway::ProjectDeleted) {
        ASSERT_NO_FATAL_FAILURE(chooseInTheNavigator("Alphakunde"));
        pass(1);
        EXPECT_EQ(shown(), "Alphakunde Stop 00:00:50");
        EXPECT_EQ(tip(), kOwnTip);
        ASSERT_NO_FATAL_FAILURE(chooseInTheNavigator("Zielkunde"));
    }
    clickControlButton();
    ASSERT_TRUE(asked());
    if (c.way == LookAway::ProjectDeleted) {
        QComboBox& projects = *frmTemplates::instance().cboProject;
        projects.setFocus(Qt::TabFocusReason);
        QTest::keyClicks(&projects, "Ziel");
        ASSERT_EQ(projects.currentText().toStdString(), "Zielkunde");
    }
    book();
    EXPECT_FALSE(asked());
    const std::string booked = c.way == LookAway::ProjectDeleted ? "Zielkunde" : "Alphakunde";
    EXPECT_EQ(shown(), booked + " Start 00:00:00");
    EXPECT_EQ(tip(), kOwnTip);
    EXPECT_EQ(projectKeysOf("Halb fertig"),
              std::vector<double>{CProjects().GetProjectKey(QString::fromStdString(booked))});
}

INSTANTIATE_TEST_SUITE_P(
    Navigator, ControlWindowWhileTheWatchRuns,
    ::testing::Values(
        WatchedElsewhere{"AnderesProjekt", LookAway::OtherProject,
                         "Dies ist das Projekt, in dem die Stoppuhr läuft. Auf dieses Projekt "
                         "wird ihre Zeit gebucht, welches Projekt oder welche Projektgruppe Sie "
                         "auch gerade ansehen"},
        WatchedElsewhere{"Projektgruppe", LookAway::ProjectSet,
                         "Dies ist das Projekt, in dem die Stoppuhr läuft. Auf dieses Projekt "
                         "wird ihre Zeit gebucht, welches Projekt oder welche Projektgruppe Sie "
                         "auch gerade ansehen"},
        WatchedElsewhere{"ProjektGeloescht", LookAway::ProjectDeleted,
                         "Das Projekt „Alphakunde“, in dem die Stoppuhr läuft, gibt es nicht "
                         "mehr. Beim Stoppen wählen Sie das Projekt, in dem ihre Zeit gebucht "
                         "wird"}),
    [](const ::testing::TestParamInfo<WatchedElsewhere>& info) {
        return std::string(info.param.name);
    });

// "Nebenprojekt" made before a backup with "Backup" in the settings, or after it; then "Start"
// clicked in it, chosen in the navigator, and ten seconds on "Recover" restores the backup. The
// watch stops at the restore, and once the restored data show, the activity window asks for its
// text: "Übernehmen" books the ten seconds into "Nebenprojekt", or, where the restored data lack
// it, into the project chosen under "Projekt" in the window, which offers the one they make
// active; a message says so first.
class WatchRunningAtARestore : public KeptWatchRun, public ::testing::WithParamInterface<bool> {
protected:
    static void makeSideProject() { ASSERT_NO_FATAL_FAILURE(makeProject("Nebenprojekt")); }
};

TEST_P(WatchRunningAtARestore, StopsAndIsAskedForInItsProject) {
    const bool madeAfterTheBackup = GetParam();
    if (!madeAfterTheBackup) {
        ASSERT_NO_FATAL_FAILURE(makeSideProject());
    }
    onBackupTab(&frmOptionsDialog::cmdBackup);
    if (madeAfterTheBackup) {
        ASSERT_NO_FATAL_FAILURE(makeSideProject());
    }
    ASSERT_NO_FATAL_FAILURE(chooseInTheNavigator("Nebenprojekt"));
    now = QDateTime(now.date(), QTime(21, 30, 34));
    clickControlButton();
    pass(10);
    const int told = answers->count();

    onBackupTab(&frmOptionsDialog::cmdRecover);
    ASSERT_EQ(CProjects().GetProjectKey("Nebenprojekt") == 0, madeAfterTheBackup) << "not restored";
    EXPECT_EQ(control().cmdStartStop->text().toStdString(), "Start");
    ASSERT_TRUE(asked()) << "the watch's time was not asked for";
    const QString booking = madeAfterTheBackup ? "DemoKV-HT" : "Nebenprojekt";
    EXPECT_EQ(mdlMain::sgActiveProject.toStdString(), booking.toStdString());
    QStringList messages;
    for (int i = told + 1; i < answers->count(); ++i) // the first is the question
        messages << answers->shown()[i].texts.join(' ').trimmed();
    EXPECT_EQ(messages.join('\n').toStdString(),
              madeAfterTheBackup
                  ? "Das Projekt „Nebenprojekt“, in dem die Stoppuhr lief, gibt es nicht mehr. Mit "
                    "„Übernehmen“ wird ihre Zeit in dem Projekt gebucht, das Sie unter „Projekt“ "
                    "wählen, mit „Abbrechen“ verworfen."
                  : "");
    pass(5);
    book();
    EXPECT_EQ(stored("Halb fertig"), "09.03.2026 21:30:34–21:30:44 | 00:00:10 | 0,17; "
                                     "noted 2026-03-09 21:30:34–21:30:44");
    EXPECT_EQ(db().scalar("SELECT dProjectKey FROM T_SysActionLog WHERE sProgram = ?",
                          {CProjects().CastToDB("Halb fertig")})
                  .toDouble(),
              CProjects().GetProjectKey(booking));
    EXPECT_EQ(waiting(), 0);
}

INSTANTIATE_TEST_SUITE_P(Recover, WatchRunningAtARestore, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("InAProjectTheBackupLacks")
                                               : std::string("InAProjectTheBackupHolds");
                         });

// The watch's activity backed up with "Backup" in the settings; then its end set to 21:31:10 by
// hand, or the database lost, so that a new one starts in its place. "Recover" brings the
// activity back as the watch booked it, and the activities reset (Ctrl+R) keep it so.
class WatchedActivityRecovered : public WatchedActivityRun,
                                 public ::testing::WithParamInterface<bool> {
protected:
    // Only the backup folder is left of the database's folder; told so at the next start, he
    // takes "Neue Datenbank".
    void loseTheDatabase() {
        App::instance().quit();
        endRun();
        for (const QString& file : QDir(databaseFolder()).entryList(QDir::Files | QDir::Hidden))
            ASSERT_TRUE(QFile::remove(databaseFolder() + file)) << file.toStdString();
        ASSERT_TRUE(QFileInfo::exists(databaseFolder() + "Backup/ActionLog.csv"));
        answers.reset();
        answers = std::make_unique<DialogAnswers>([](QDialog& dialog) {
            if (qobject_cast<QMessageBox*>(&dialog))
                return DialogAnswers::pressButton(dialog, "&Neue Datenbank");
            answerOk(dialog);
        });
        start();
        ASSERT_TRUE(mdlMain::gActiveProjectsDB);
    }
};

TEST_P(WatchedActivityRecovered, KeepsTheWatchsTimesInTheNextCalculation) {
    now = QDateTime(now.date(), QTime(21, 30, 34));
    watch(31, "Entwurf Einband");
    const std::string watched = "21:30:34–21:31:05 | 00:00:31 | 0,52";
    ASSERT_EQ(booked("Entwurf Einband"), watched);
    onBackupTab(&frmOptionsDialog::cmdBackup);
    if (GetParam()) {
        loseTheDatabase();
        ASSERT_EQ(booked("Entwurf Einband"), "");
    } else {
        changeTimes("Entwurf Einband", {}, "21:31:10");
        ASSERT_EQ(booked("Entwurf Einband"), "21:30:34–21:31:10 | 00:00:36 | 0,60");
    }
    const int told = answers->count();

    onBackupTab(&frmOptionsDialog::cmdRecover);
    EXPECT_EQ(answers->count(), told + 1) << answers->allText().toStdString(); // the question
    ASSERT_EQ(mdlMain::sgActiveProject.toStdString(), "DemoKV-HT");
    EXPECT_EQ(booked("Entwurf Einband"), watched);
    press(Qt::Key_R);
    EXPECT_EQ(booked("Entwurf Einband"), watched);
    EXPECT_EQ(listed("Entwurf Einband"), "21:30:34 Uhr–21:31:05 Uhr | 00:00:31 | €0,52");
    EXPECT_EQ(booked("editor - Brief"), "21:30:03–21:30:22 | 00:00:19 | 0,32");
}

INSTANTIATE_TEST_SUITE_P(Backup, WatchedActivityRecovered, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("IntoANewDatabase")
                                               : std::string("IntoTheSameDatabase");
                         });

} // namespace
