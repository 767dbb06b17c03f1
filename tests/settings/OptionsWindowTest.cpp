/*
 * Drives the settings window through its real controls and checks what OK, a refused entry or
 * leaving without OK does to the stored options, the running program's globals and the main list.
 * The usual path is to store a starting value, open the window, change a control, press OK and
 * then read the result back from the database or from a new window. Stored values must be written
 * before the window is made, because it fills its controls at that point. Closing only queues the
 * window's deletion, so tests that check it is gone send the deferred deletes first.
 */
#include "settings/OptionsWindowFixture.h"

#include "common/mdlMain_display.h"
#include "db/CPrefs.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "fw/RecordSet.h"
#include "mainwindow/frmMainMenu.h"
#include "prices/mdlMain_prices.h"
#include "settings/mdlMain_settings.h"
#include "view/mdlMain_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QWindow>
#include <functional>

using namespace mdlMain;

namespace {

using OptionsWindow = OptionsWindowFixture;

// Fills the value slots of SaveOption that are not used. The recording test also expects this same
// word back from LoadOptionString when no action is stored.
const QString kNull = "Null";

// Puts the number in the second of the three value slots, the one LoadOptionInteger reads; text
// goes in the first and a project's tax rate in the third.
void setSwitch(const char* option, int value) {
    SaveOption(0, option, kNull, QString::number(value), kNull);
}

// Loads into a new CPrefs on every call, so a check after OK cannot see values kept by an earlier
// object.
CPrefs displayRow() {
    CPrefs prefs;
    prefs.GetProgramOptions();
    return prefs;
}

TEST_F(OptionsWindow, OpensOnTheDisplayTabShowingOnlyItsControls) {
    // Has to come before the first call of window(), which makes the window and reads the path.
    SaveOption(0, "BackupPath", "/daten/sicherung/", kNull, kNull);
    frmOptionsDialog& w = window();
    EXPECT_EQ(w.windowTitle(), "Einstellungen");
    // A Qt widget counts as visible only when its parents are shown too, so the tab checks below
    // depend on this one.
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.tabOptionsDialog->currentIndex(), frmOptionsDialog::Display);
    EXPECT_TRUE(w.cmbTimeFormats->isVisible());
    EXPECT_FALSE(w.txtTaxes->isVisible());
    w.tabOptionsDialog->setCurrentIndex(frmOptionsDialog::Options);
    EXPECT_TRUE(w.txtTaxes->isVisible());
    EXPECT_FALSE(w.cmbTimeFormats->isVisible());
    EXPECT_FALSE(w.optSleep->isVisible()); // never offered
    EXPECT_TRUE(w.cmdOptionsOk->isVisible());
    EXPECT_TRUE(w.cmdOptionsOk->isDefault());
    EXPECT_EQ(w.txtDatabasePath->toPlainText(), sgDatabasePath);
    EXPECT_FALSE(w.txtDatabasePath->isEnabled());
    EXPECT_EQ(w.txtBackupPath->toPlainText(), "/daten/sicherung/");
    // The menu command closes an open window.
    CloseOptionsDialog();
    // The test body runs outside an event loop that would carry out the queued deletion, so it is
    // sent by hand before exists() is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmOptionsDialog::exists());
}

// Each setting, changed and stored with OK, is what a new window shows and what the running
// program holds.
TEST_F(OptionsWindow, EverySettingIsStoredShownAgainAndHeldByTheProgram) {
    using W = frmOptionsDialog;
    // `change` edits one control, `held` checks the globals or the stored option after OK, and
    // `shown` checks the control in a window made afterwards.
    struct Case {
        const char* name;
        std::function<void(W&)> change;
        std::function<bool(W&)> shown;
        std::function<bool()> held;
    };
    // The rows run against one database and their changes add up, so each row uses a control of
    // its own. A ticked switch is stored as -1 and a cleared one as 0. Combo boxes store the
    // entry's text, not its index: index 7 of the action log sizes is the entry 20, and 20 is what
    // is stored. The VAT text 7,5 is read with a decimal comma and becomes 7.5.
    const QList<Case> cases{
        {"time format", [](W& w) { w.cmbTimeFormats->setCurrentIndex(3); },
         [](W& w) { return w.cmbTimeFormats->currentText() == "Industriestunden"; },
         [] {
             return sgTimeFormat == "Industriestunden" && displayRow().sTimeFormat == sgTimeFormat;
         }},
        {"date format", [](W& w) { w.cmbDateFormats->setCurrentIndex(1); },
         [](W& w) { return w.cmbDateFormats->currentText() == "30. Mai 2003"; },
         [] { return sgDateFormat == "30. Mai 2003"; }},
        {"start column", [](W& w) { w.chkStartTime->setChecked(false); },
         [](W& w) { return !w.chkStartTime->isChecked(); }, [] { return !bgStartTimeCol; }},
        {"end column", [](W& w) { w.chkEndTime->setChecked(false); },
         [](W& w) { return !w.chkEndTime->isChecked(); }, [] { return !bgEndTimeCol; }},
        {"hide project window", [](W& w) { w.chkHideProjectWindow->setChecked(false); },
         [](W& w) { return !w.chkHideProjectWindow->isChecked(); },
         [] { return !bgHideProjectWindow; }},
        {"idle minutes", [](W& w) { w.cmbMinutes->setCurrentIndex(7); },
         [](W& w) { return w.cmbMinutes->currentText() == "7"; },
         [] { return igStopAfterMinutes == 7; }},
        {"VAT with a comma", [](W& w) { w.txtTaxes->setText("7,5"); },
         [](W& w) { return w.txtTaxes->text() == "7,5"; },
         [] { return displayRow().dTaxes == 7.5; }},
        {"text before amounts", [](W& w) { w.txtBeforeAmount->setText("CHF"); },
         [](W& w) { return w.txtBeforeAmount->text() == "CHF"; },
         [] { return sgBeforeAmount == "CHF"; }},
        {"text behind amounts", [](W& w) { w.txtBehindAmount->setText("netto"); },
         [](W& w) { return w.txtBehindAmount->text() == "netto"; },
         [] { return sgBehindAmount == "netto"; }},
        {"print with rate", [](W& w) { w.chkPrintWithPrice->setChecked(true); },
         [](W& w) { return w.chkPrintWithPrice->isChecked(); }, [] { return bgPrintWithPrice; }},
        {"currency", [](W& w) { w.txtCurrency->setText("$"); },
         [](W& w) { return w.txtCurrency->text() == "$"; },
         [] { return sgCurrency == "$" && LoadOptionString(0, "Currency") == "$"; }},
        {"silent mode", [](W& w) { w.chkSilentMode->setChecked(true); },
         [](W& w) { return w.chkSilentMode->isChecked(); },
         [] { return LoadOptionInteger(0, "SilentMode") == -1; }},
        {"hide navigator", [](W& w) { w.chkHideProjectSwitch->setChecked(true); },
         [](W& w) { return w.chkHideProjectSwitch->isChecked(); },
         [] { return LoadOptionInteger(0, "HideProjectnavigator") == -1; }},
        {"action log text size", [](W& w) { w.cmbTextSizeActionLog->setCurrentIndex(7); },
         [](W& w) { return w.cmbTextSizeActionLog->currentText() == "20"; },
         [] { return LoadOptionInteger(0, "TextSizeActionLog") == 20; }},
        {"navigator text size", [](W& w) { w.cmbTextSizeProjectNavigator->setCurrentIndex(4); },
         [](W& w) { return w.cmbTextSizeProjectNavigator->currentText() == "14"; },
         [] { return LoadOptionInteger(0, "TextSizeProjectNavigator") == 14; }},
        {"automatic backup", [](W& w) { w.chkAutomaticBackup->setChecked(false); },
         [](W& w) { return !w.chkAutomaticBackup->isChecked(); },
         [] { return LoadOptionInteger(0, "AutomaticBackup") == 0; }},
    };
    // No row touches the password fields, so this value must come through every OK unchanged.
    SaveOption(0, "Password", "gespeichert", kNull, kNull);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // In the first round this makes the window; later it reuses the one that the `shown` check
        // of the round before has opened.
        c.change(window());
        ok();
        // Without this the old window would still exist, and the `shown` check would look at the
        // edited controls instead of ones filled from the database.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmOptionsDialog::exists());
        EXPECT_TRUE(c.held());
        EXPECT_TRUE(c.shown(window()));
    }
    EXPECT_EQ(LoadOptionString(0, "Password"), "gespeichert"); // OK leaves the password alone
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
}

TEST_F(OptionsWindow, RecordingSwitchesFollowEachOtherAndStoreTheirGroup) {
    struct Case {
        const char* name;
        bool automatic;
        bool button;
        // Expected values after OK: -1 for on, 0 for off. As a stored switch is only ever 0 or -1
        // here, 1 is free to mark an option that must be absent.
        int automaticTime, buttonOption, action; // 1: absent
    };
    // Puts a value in place first, so the manual row starts with a stored action and not with an
    // untouched option.
    setSwitch("StartStopAddAction", 0);
    const Case cases[] = {
        {"manual", false, false, 0, 0, 1},
        {"automatic without button", true, false, -1, 0, 1},
        {"automatic with activity button", true, true, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frmOptionsDialog& w = reopened();
        // Automatic recording is set first because it decides whether chkStartStop is enabled, and
        // that box in turn rules optAction. Nobody clicks optAction: in the last row ticking the
        // button selects it, which is why -1 is stored as the action.
        w.chkAutomaticTime->setChecked(c.automatic);
        EXPECT_EQ(w.chkStartStop->isEnabled(), c.automatic);
        w.chkStartStop->setChecked(c.button);
        EXPECT_EQ(w.optAction->isEnabled(), c.button);
        EXPECT_EQ(w.optAction->isChecked(), c.button);
        ok();
        EXPECT_EQ(LoadOptionInteger(0, "AutomaticTime"), c.automaticTime);
        EXPECT_EQ(LoadOptionInteger(0, "StartStopInControlWindow"), c.buttonOption);
        if (c.action == 1)
            EXPECT_EQ(LoadOptionString(0, "StartStopAddAction"), kNull);
        else
            EXPECT_EQ(LoadOptionInteger(0, "StartStopAddAction"), c.action);
        EXPECT_EQ(bgAutomaticTime, c.automatic);
    }
    // A stored pause shows no visible choice and survives an OK that leaves the button alone.
    setSwitch("StartStopAddAction", 0);
    // The last row left automatic time and the button stored as -1, so the 0 just written is the
    // only difference, and it selects the hidden optSleep.
    frmOptionsDialog& w = reopened();
    EXPECT_TRUE(w.chkStartStop->isChecked());
    EXPECT_FALSE(w.optAction->isChecked());
    EXPECT_TRUE(w.optSleep->isChecked());
    ok();
    EXPECT_EQ(LoadOptionInteger(0, "StartStopAddAction"), 0);
    // Clearing automatic recording clears and locks the button and its choices.
    frmOptionsDialog& again = reopened();
    again.chkAutomaticTime->setChecked(false);
    EXPECT_FALSE(again.chkStartStop->isChecked());
    EXPECT_FALSE(again.chkStartStop->isEnabled());
    EXPECT_FALSE(again.optSleep->isChecked());
    EXPECT_FALSE(again.optAction->isEnabled());
}

TEST_F(OptionsWindow, AVatRateThatIsNoNumberIsRefusedAndNothingIsStored) {
    const double before = displayRow().dTaxes;
    // Covers a point instead of the comma, plain text, an empty field and a number with something
    // behind it. The stored rate has to stay as it was for each.
    for (const char* typed : {"7.5", "abc", "", "7,5%"}) {
        SCOPED_TRACE(typed);
        answers.reset(); // the old answerer leaves before the new one comes
        // A new answerer has recorded nothing yet, so messages() can be compared with exactly one
        // text in each round.
        answers = std::make_unique<DialogAnswers>();
        // A refused OK leaves the window open, so from the second round on this deletes the one
        // with the previous bad entry.
        frmOptionsDialog& w = reopened();
        // A valid edit next to the bad rate: if OK stored settings before checking the rate, the
        // dollar sign would turn up in the database.
        w.txtCurrency->setText("$");
        w.txtTaxes->setText(typed);
        w.cmdOptionsOk_Action();
        EXPECT_EQ(messages(), QStringList({"Diese Eingabe der Steuern ist nicht sinvoll!"}));
        EXPECT_TRUE(frmOptionsDialog::exists());
        EXPECT_EQ(displayRow().dTaxes, before);
        EXPECT_NE(LoadOptionString(0, "Currency"), "$");
    }
}

TEST_F(OptionsWindow, PasswordsThatDifferAreRefused) {
    frmOptionsDialog& w = window();
    w.txtPassword->setText("Geheim");
    // Differs from the first entry only in the case of one letter, so the comparison has to be
    // case-sensitive to refuse it.
    w.txtConfirmPassword->setText("geheim");
    // Serves as the probe: had OK stored anything despite the refusal, SilentMode would read -1
    // below.
    w.chkSilentMode->setChecked(true);
    ok();
    EXPECT_EQ(messages(), QStringList({"Beide Passwörter müssen identisch sein. Bitte erfassen "
                                       "Sie die Passworteingaben erneut!"}));
    EXPECT_TRUE(frmOptionsDialog::exists());
    EXPECT_NE(LoadOptionInteger(0, "SilentMode"), -1);
}

TEST_F(OptionsWindow, TheExampleShowsTheAmountTextsAndTheEuroSignBecomesEur) {
    frmOptionsDialog& w = window();
    w.txtBeforeAmount->setText("");
    w.txtBehindAmount->setText("€");
    // setText does not move the focus, so the handler that replaces the sign is called directly.
    w.txtBehindAmount_LostFocus();
    EXPECT_EQ(w.txtBehindAmount->text(), "EUR");
    // With no text before the amount, two blanks stay between the colon and the number.
    EXPECT_EQ(w.lblExample->text(), "Beispiel:  120,50 EUR");
}

TEST_F(OptionsWindow, UnsetTextSizesAndUnknownFormatsKeepTheLayoutsChoice) {
    SaveOption(0, "TextSizeActionLog", kNull, kNull, kNull);
    SaveOption(0, "TextSizeProjectNavigator", kNull, kNull, kNull);
    // The unknown format goes into the global as well as the stored row, so both agree when the
    // window opens.
    sgDateFormat = "irgendwie";
    CPrefs().SetProgramOptions(true, true, false, true, 99, 19, "", "", "irgendwie", "hh:mm");
    frmOptionsDialog& w = window();
    EXPECT_EQ(w.cmbTextSizeActionLog->currentText(), "10");
    EXPECT_EQ(w.cmbTextSizeProjectNavigator->currentText(), "12");
    // Index -1 means that no entry is selected: the stored text matches none in the list, whereas
    // hh:mm below is found.
    EXPECT_EQ(w.cmbDateFormats->currentIndex(), -1);
    EXPECT_EQ(w.cmbMinutes->currentIndex(), -1);
    EXPECT_EQ(w.cmbTimeFormats->currentText(), "hh:mm");
    ok();
    // OK writes whatever the boxes show, so sizes that were unset before are now stored as 10 and
    // 12.
    EXPECT_EQ(LoadOptionInteger(0, "TextSizeActionLog"), 10);
    EXPECT_EQ(LoadOptionInteger(0, "TextSizeProjectNavigator"), 12);
}

// The main list is filled anew only when what it shows changed.
TEST_F(OptionsWindow, TheMainListIsRefilledOnlyWhenWhatItShowsChanged) {
    frmMainMenu& main = frmMainMenu::instance();
    // Plants a marker row, applies the change in a new window and presses OK. If the marker is
    // still in the first cell, the list was not filled again.
    const auto refilledAfter = [&](const std::function<void(frmOptionsDialog&)>& change) {
        main.lstPrograms->DeleteAllRows();
        main.lstPrograms->AddRow({"Merker"});
        change(reopened());
        ok();
        // The count is tested first so that no cell is read from an empty list.
        return main.lstPrograms->ListCount() == 0 || main.lstPrograms->Cell(0, 0) != "Merker";
    };
    // toggle() changes the box whatever its stored state is, so OK always has a real difference to
    // handle.
    EXPECT_FALSE(refilledAfter([](frmOptionsDialog& w) { w.chkPrintWithPrice->toggle(); }));
    EXPECT_TRUE(refilledAfter([](frmOptionsDialog& w) { w.txtCurrency->setText("£"); }));
    EXPECT_TRUE(refilledAfter([](frmOptionsDialog& w) { w.chkSilentMode->toggle(); }));
    EXPECT_TRUE(refilledAfter([](frmOptionsDialog& w) { w.chkEndTime->toggle(); }));
    // The fixture's own TearDown code deletes the settings window but not this one.
    delete &main;
}

// Every way out without OK drops the edits and gives the active project its own rate back: the
// button, Escape and the window manager's close box.
TEST_F(OptionsWindow, LeavingWithoutOkDropsTheEditsAndGivesTheProjectsRateBack) {
    fw::RecordSet project = db().select("SELECT TKey, sProject FROM T_SysProjects");
    ASSERT_FALSE(project.eof());
    // Stored under the project's key, while the general options use key 0; the 3 is the rate that
    // must come back after leaving.
    SaveOption(project.field("TKey").toDouble(), "ProjectTaxes", kNull, kNull, "3");
    sgActiveProject = project.text("sProject");
    // Escape is sent to a line edit, which passes the key on to the dialog. The close box is
    // imitated by closing the native window, so it takes the close event's path and not a
    // button's.
    const std::pair<const char*, std::function<void(frmOptionsDialog&)>> ways[] = {
        {"Abbrechen", [](frmOptionsDialog& w) { QTest::mouseClick(w.cmdBreak, Qt::LeftButton); }},
        {"Escape", [](frmOptionsDialog& w) { QTest::keyClick(w.txtCurrency, Qt::Key_Escape); }},
        {"close box", [](frmOptionsDialog& w) { w.windowHandle()->close(); }},
    };
    for (const auto& [way, leave] : ways) {
        SetTaxes(sgActiveProject, "");
        // Each round goes from 3 to the general rate while the window is open and back to 3.
        // Without this starting point the last check would prove nothing.
        ASSERT_EQ(dgTaxes, 3);
        frmOptionsDialog& w = window();
        // windowHandle() is null until the native window has been created, and the clicks and keys
        // are meant for a window already on screen.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        EXPECT_EQ(dgTaxes, displayRow().dTaxes) << way; // the window shows the general rate
        w.txtCurrency->setText("$");
        leave(w);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmOptionsDialog::exists()) << way;
        EXPECT_NE(LoadOptionString(0, "Currency"), "$") << way;
        EXPECT_EQ(dgTaxes, 3) << way;
    }
    // The active project is a global that the fixture's own TearDown code does not reset.
    sgActiveProject.clear();
}

} // namespace
