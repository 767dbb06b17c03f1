#include "fw/ListBox.h"
#include "report/authoring/EditorFixture.h"
#include "report/authoring/frmReportEditor.h"
#include "report/authoring/mdlMain_reportwindows.h"

#include <QFile>
#include <QPlainTextEdit>

namespace {

class UndoTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        mdlMain::ShowReportEditor();
        writeFile("Alt.krpt", "KLen\nTHEN\n");
        editor().LoadReport("Alt.krpt");
    }
    // The undo command of the menu, as the program routes it while the editor is open.
    static void undo() { mdlMain::RollbackInReportEditor(); }
};

// The same command undoes and redoes, the caret one to the left and one to the right.
TEST_F(UndoTest, TheCommandUndoesAndRedoesTheLastStepWithTheCaret) {
    setCaret(2);
    type(QStringLiteral("x"));
    EXPECT_EQ(caret(), 3);
    undo();
    EXPECT_EQ(source(), "KLen\nTHEN");
    EXPECT_EQ(caret(), 2);
    EXPECT_EQ(sourceColours(), "bbbb|bbbb");
    undo();
    EXPECT_EQ(source(), "KLxen\nTHEN");
    EXPECT_EQ(caret(), 3);
    undo();
    EXPECT_EQ(source(), "KLen\nTHEN");
    EXPECT_FALSE(editor().isSaved());
}

// Typing after an undo keeps the undone text as the undo state: the redo is gone.
TEST_F(UndoTest, TypingAfterAnUndoTakesANewSnapshot) {
    setCaret(0);
    type(QStringLiteral("a"));
    undo();
    type(QStringLiteral("b"));
    undo();
    EXPECT_EQ(source(), "KLen\nTHEN");
    undo();
    EXPECT_EQ(source(), "bKLen\nTHEN");
}

TEST_F(UndoTest, AnUndoAfterANewReportGivesTheEmptyText) {
    editor().canNewReport_MouseDown();
    type(QStringLiteral("KLen"));
    undo();
    EXPECT_EQ(source(), "KLe");
    editor().canNewReport_MouseDown(); // asks; the fixture saves with no name: cancelled
    undo();
    EXPECT_EQ(source(), "");
}

// An insertion of more than 4 characters from the navigator keeps the snapshot from before it
// past the next key press.
TEST_F(UndoTest, AnUndoAfterANavigatorInsertionGoesBackBeforeIt) {
    setCaret(0);
    editor().lstObjectNavigator->setListIndex(3); // "KAmountFormat"
    editor().lstObjectNavigator_DoubleClick();
    type(QStringLiteral(" "));
    EXPECT_EQ(source(), "KAmountFormat KLen\nTHEN");
    undo();
    EXPECT_EQ(source(), "KLen\nTHEN");
}

TEST_F(UndoTest, WithoutASnapshotTheCommandDoesNothing) {
    type(QStringLiteral("x"));
    QFile::remove(reports() + " Rollback");
    undo();
    EXPECT_EQ(source(), "xKLen\nTHEN");
    EXPECT_FALSE(editor().bReload);
}

// Saving leaves the undo; the undo, chosen from the menu, changes the text and so marks the
// report unsaved again.
TEST_F(UndoTest, SavingLeavesTheUndoAndTheUndoMarksTheReportUnsaved) {
    type(QStringLiteral("x"));
    editor().SaveReport();
    ASSERT_TRUE(editor().isSaved());
    undo();
    EXPECT_EQ(source(), "KLen\nTHEN");
    EXPECT_FALSE(editor().isSaved());
}

TEST_F(UndoTest, SelectAllMarksTheWholeSource) {
    mdlMain::SelectAllInReportEditor();
    EXPECT_EQ(editor().txtSourceCode->textCursor().selectedText(),
              QStringLiteral("KLen\u2029THEN"));
}

} // namespace
