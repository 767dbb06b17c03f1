/*
 * Drives the add dialog, the rate editor and the settings list through one path: a front window
 * seen by the timer becomes a name, the name goes to the editor, and the typed rate ends up in
 * T_SysPrograms. The tests call the activation handlers and the timer action directly, so no real
 * window switch or timer wait is involved. Results are read back from the database with programsOf
 * and from the shown messages with takeMessages, which hands out each message once. The active
 * project and the project shown in the settings window differ on purpose, since the target of a
 * store depends on which one is passed on.
 */
#include "prices/AddEditProgramFixture.h"

#include "common/mdlMain_readamount.h"
#include "fw/ListBox.h"
#include "fw/ScriptedFrontProbe.h"
#include "prices/frmAddProg.h"
#include "prices/frmEditProg.h"
#include "prices/frmProgs.h"
#include "prices/mdlMain_editprog.h"
#include "prices/mdlMain_prices.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recordingstate.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using AddEditProgramTest = AddEditProgramFixture;

// The user can only come back by bringing this program to the front, so the last tick sees this
// program and the wanted name is the one before it. Here the ticks are TextEdit, then
// kv-horatally, and the field gets "TextEdit - Brief an Müller".
TEST_F(AddEditProgramTest, TheDialogTakesTheNameOfTheTickBeforeTheLast) {
    frmAddProg& dialog =
        chooseInBackground({{"TextEdit", "Brief an Müller"}, {"kv-horatally", "x"}});
    EXPECT_EQ(dialog.txtAddProg->text(), "TextEdit - Brief an Müller");
    EXPECT_TRUE(mdlMain::bgAddProg);
    EXPECT_FALSE(dialog.tiAddProg->isActive());
    // Both remembered process names must be empty after the return, or the next trip to the
    // background would start with names from this one.
    EXPECT_TRUE(mdlMain::sgPreviousProcess.isEmpty() &&
                mdlMain::sgActualFrontProcessName.isEmpty());
    // Two ticks on this program itself (a message of ours over the dialog) keep the name.
    chooseInBackground({{"kv-horatally", "x"}, {"kv-horatally", "y"}});
    // The dialog was still visible, so the helper skipped the opening and only ran deactivate, two
    // ticks and activate. The tick before the last now names this program too, and that must not
    // overwrite the earlier choice.
    EXPECT_EQ(dialog.txtAddProg->text(), "TextEdit - Brief an Müller");
    dialog.cmdBreak->click();
    EXPECT_FALSE(mdlMain::bgAddProg);
}

TEST_F(AddEditProgramTest, InTheBackgroundTheDialogTicksAndRecordingPauses) {
    frmControlWindow& control = frmControlWindow::instance();
    // The recording timer has to run beforehand, otherwise finding it inactive later would prove
    // nothing.
    control.tiRecordCurrentProcess->start(1000);
    frmAddProg& dialog = frmAddProg::instance();
    dialog.show();
    dialog.Event_Deactivate();
    EXPECT_FALSE(control.tiRecordCurrentProcess->isActive());
    EXPECT_TRUE(dialog.tiAddProg->isActive());
    EXPECT_EQ(dialog.tiAddProg->interval(), 10);
    dialog.close();
    // Closing the dialog must not restart the recording timer as a side effect.
    EXPECT_FALSE(control.tiRecordCurrentProcess->isActive());
    // This test never shows the control window, and closeAllWindows passes over hidden windows, so
    // it is deleted here.
    delete &control;
}

TEST_F(AddEditProgramTest, OkWithoutANameOrWithThisProgramsOwnNameAsksForOne) {
    settingsOf("Gezeigt");
    frmAddProg& dialog = frmAddProg::instance();
    dialog.show();
    // An empty field and this program's own name must end alike: one message per click and no rate
    // editor.
    for (const char* name : {"", "Hortal"}) {
        dialog.txtAddProg->setText(name);
        dialog.cmdOk->click();
        const QStringList messages = takeMessages();
        // Asserted rather than expected, because the next line indexes the list.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith("Sie haben noch kein Programm gewählt!"));
        EXPECT_FALSE(frmEditProg::exists());
    }
}

// The entry lands in the project whose list the user sees, not in the active one.
TEST_F(AddEditProgramTest, ANewEntryIsStoredInTheShownProjectAtTheTypedRate) {
    settingsOf("Gezeigt");
    // The second front stands for the return to this program; without that tick, TextEdit would be
    // the last one and not the one before it.
    frmAddProg& dialog = chooseInBackground({{"TextEdit", "Brief"}, {"kv-horatally", ""}});
    dialog.cmdOk->click();
    ASSERT_TRUE(frmEditProg::exists());
    frmEditProg& editor = frmEditProg::instance();
    EXPECT_EQ(editor.lblName->text(), "TextEdit - Brief");
    EXPECT_EQ(editor.txtEditPrice->text(), "0,00");
    editor.txtEditPrice->setText("12,5");
    editor.cmdEditOk->click();
    // The typed "12,5" is stored as the number 12.5; the point comes from programsOf, which
    // formats without regard to the region.
    EXPECT_EQ(programsOf("Gezeigt"), QStringList({"Mail=75", "TextEdit - Brief=12.5"}));
    EXPECT_TRUE(programsOf("Aktiv").isEmpty());
    EXPECT_FALSE(editor.isVisible());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(mdlMain::bgAddProg) << "recording may run again";
    // Rows count from 0: "Mail" keeps row 0 and the new entry follows in row 1, already reloaded
    // with currency and two decimals.
    EXPECT_EQ(listRate(1), "€12,50");
}

TEST_F(AddEditProgramTest, TheRateWindowRefusesWhatIsNoRateOfZeroOrMore) {
    frmProgs& settings = settingsOf("Gezeigt");
    // The edit button works on the selected row, so the selection comes first.
    settings.lstPrograms->setListIndex(0);
    settings.cmdEditProgram->click();
    frmEditProg& editor = frmEditProg::instance();
    for (const char* typed : {"-5", "12 €", "12 Euro", "1,2,3", "1-1", "x.xx"}) {
        SCOPED_TRACE(typed);
        editor.txtEditPrice->setText(QString::fromUtf8(typed));
        editor.cmdEditOk->click();
        EXPECT_EQ(takeMessages(),
                  QStringList({"Sie haben keinen sinvollen Stundensatz angegeben"}));
        // The refused text stays in the field and is selected, so the next key typed replaces it.
        EXPECT_EQ(editor.txtEditPrice->selectedText(), QString::fromUtf8(typed));
        EXPECT_EQ(programsOf("Gezeigt"), QStringList({"Mail=75"}));
    }
    // Zero is the lowest rate allowed. The same editor is still in use here, as none of the
    // refusals closed it.
    editor.txtEditPrice->setText("0");
    editor.cmdEditOk->click();
    EXPECT_TRUE(takeMessages().isEmpty());
    EXPECT_EQ(programsOf("Gezeigt"), QStringList({"Mail=0"}));
}

// A rate beyond the largest amount would price every booking beyond what a booking takes.
TEST_F(AddEditProgramTest, TheRateWindowRefusesARateBeyondTheLargestAmount) {
    frmProgs& settings = settingsOf("Gezeigt");
    settings.lstPrograms->setListIndex(0);
    settings.cmdEditProgram->click();
    frmEditProg& editor = frmEditProg::instance();
    // The last value is the close case: 999999999,995 is only half a cent above the limit of
    // 999.999.999,99, so it must be refused and not cut down to fit.
    for (const char* typed : {"99999999999999999999", "1.000.000.000", "999999999,995"}) {
        SCOPED_TRACE(typed);
        // Typed keys go in at the cursor, so the old text is selected first to be replaced. Real
        // key events also pass through whatever the field itself does with input, which setText
        // would skip.
        editor.txtEditPrice->selectAll();
        QTest::keyClicks(editor.txtEditPrice, QString::fromUtf8(typed));
        // Return has to lead to the same check as a click on the OK button.
        QTest::keyClick(editor.txtEditPrice, Qt::Key_Return);
        EXPECT_EQ(takeMessages(), QStringList({mdlMain::LargestAmountMessage()}));
        EXPECT_EQ(editor.txtEditPrice->selectedText(), QString::fromUtf8(typed));
        EXPECT_EQ(programsOf("Gezeigt"), QStringList({"Mail=75"}));
    }
    editor.txtEditPrice->selectAll();
    QTest::keyClicks(editor.txtEditPrice, "999.999.999,99");
    QTest::keyClick(editor.txtEditPrice, Qt::Key_Return);
    EXPECT_TRUE(takeMessages().isEmpty());
    // The limit itself is accepted, typed with its grouping points.
    EXPECT_EQ(programsOf("Gezeigt"), QStringList({"Mail=999999999.99"}));
}

TEST_F(AddEditProgramTest, InSilentModeTheRateWindowShowsTheMaskAndRefusesIt) {
    // An empty project name makes setOption write under key 0 instead of a project's key.
    setOption("", "SilentMode", "-1", "Null");
    frmProgs& settings = settingsOf("Gezeigt");
    settings.lstPrograms->setListIndex(0);
    settings.cmdEditProgram->click();
    frmEditProg& editor = frmEditProg::instance();
    // With the mask in the field, an unchanged OK must not turn it into a number: the stored 75
    // has to survive.
    EXPECT_EQ(editor.txtEditPrice->text(), "x.xx");
    editor.cmdEditOk->click();
    EXPECT_EQ(takeMessages().size(), 1);
    EXPECT_EQ(programsOf("Gezeigt"), QStringList({"Mail=75"}));
}

TEST_F(AddEditProgramTest, FromTheMainWindowTheActiveProjectGetsTheEntryAndTheWindowOpens) {
    // No settings window is opened beforehand, so the one found after the store was brought up by
    // it.
    mdlMain::EditNewProgram("Kalender", mdlMain::sgActiveProject);
    frmEditProg& editor = frmEditProg::instance();
    editor.txtEditPrice->setText("30");
    editor.cmdEditOk->click();
    EXPECT_EQ(programsOf("Aktiv"), QStringList({"Kalender=30"}));
    ASSERT_TRUE(frmProgs::exists());
    EXPECT_EQ(frmProgs::instance().ShownProject(), "Aktiv");
    EXPECT_EQ(listRate(0), "€30,00");
}

TEST_F(AddEditProgramTest, WithoutAProjectNothingIsStored) {
    mdlMain::sgActiveProject.clear();
    mdlMain::EditNewProgram("Kalender", mdlMain::sgActiveProject);
    frmEditProg& editor = frmEditProg::instance();
    editor.txtEditPrice->setText("30");
    editor.cmdEditOk->click();
    EXPECT_EQ(takeMessages(),
              QStringList({"Sie haben kein Projekt ausgewählt! Wählen Sie ein Projekt!"}));
    // Counted over the whole table, without a project filter, so an entry stored under a wrong key
    // would show up too.
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM T_SysPrograms WHERE sProgram = 'Kalender'").toInt(),
              0);
    // The editor stays open, so the typed rate is not lost.
    EXPECT_TRUE(editor.isVisible());
}

TEST_F(AddEditProgramTest, AStoreUpdatesTheRateOfAListedEntryAndKeepsItsIgnoreFlag) {
    // The entry starts out ignored and the call passes false, yet "Finder=20!" is expected: the
    // rate moves from 10 to 20 and the mark stays. "Neu" is not listed before, so the second call
    // adds it.
    addProgram("Aktiv", "Finder", 10, true);
    EXPECT_TRUE(mdlMain::AddEditProgram("Finder", 20, false, "Aktiv"));
    EXPECT_TRUE(mdlMain::AddEditProgram("Neu", 5, false, "Aktiv"));
    EXPECT_EQ(programsOf("Aktiv"), QStringList({"Finder=20!", "Neu=5"}));
}
