/*
 * Plays the rate windows against a stored rate of 75 for Mail, each time first declining the
 * question and then accepting it. Declining leaves the stored rate as it was; accepting stores the
 * zero rate or leads on to the rate editor.
 */
#include "confirm/frmYesNo.h"
#include "fw/ListBox.h"
#include "prices/AddEditProgramFixture.h"
#include "prices/frmEditProg.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The rate windows ask before they store an empty rate or take a name that is listed already.
using AddEditProgramTest = AddEditProgramFixture;

TEST_F(AddEditProgramTest, AnEmptyRateIsStoredAsZeroOnlyAfterTheQuestion) {
    frmProgs& settings = settingsOf("Gezeigt");
    settings.lstPrograms->setListIndex(0);
    settings.cmdEditProgram->click();
    frmEditProg& editor = frmEditProg::instance();
    editor.txtEditPrice->clear();
    editor.cmdEditOk->click();
    EXPECT_EQ(answers->shown().last().title, "Kein Stundensatz erfaßt");
    EXPECT_EQ(programsOf("Gezeigt"), QStringList({"Mail=75"}));
    // The same editor is confirmed again with its field still empty, so just the answer differs:
    // 75 becomes 0.
    answerQuestionsWithOk();
    editor.cmdEditOk->click();
    EXPECT_EQ(programsOf("Gezeigt"), QStringList({"Mail=0"}));
    // exists() comes first so that instance() is not called without a window.
    EXPECT_FALSE(frmYesNo::exists() && frmYesNo::instance().isVisible());
    EXPECT_FALSE(editor.isVisible());
}

TEST_F(AddEditProgramTest, AListedNameIsOfferedForAdjustingWithItsStoredRate) {
    settingsOf("Gezeigt");
    frmAddProg& dialog = frmAddProg::instance();
    dialog.show();
    dialog.txtAddProg->setText("Mail");
    dialog.cmdOk->click(); // "Abbrechen" is the question's default
    EXPECT_EQ(answers->shown().last().title, "Programm / Dokument bereits vorhanden!");
    EXPECT_FALSE(frmEditProg::exists());
    EXPECT_TRUE(dialog.isVisible());
    answerQuestionsWithOk();
    dialog.cmdOk->click();
    ASSERT_TRUE(frmEditProg::exists());
    frmEditProg& editor = frmEditProg::instance();
    EXPECT_EQ(editor.txtEditPrice->text(), "75,00");
    // The whole text is selected, so typing replaces the old rate.
    EXPECT_EQ(editor.txtEditPrice->selectedText(), "75,00");
    editor.txtEditPrice->setText("80");
    editor.cmdEditOk->click();
    EXPECT_EQ(programsOf("Gezeigt"), QStringList({"Mail=80"}));
}

} // namespace
