/*
 * Checks the editor's word list against the report catalogue: its rows and their order, the
 * description shown for the selected row, and how a double click or a key in the source inserts
 * the selected word. Most steps select a row, trigger the insertion and read back the source, its
 * colours or the saved state. Rows count from 0 while the catalogue is read from index 1, so a
 * command's row is its index less one.
 */
#include "fw/ListBox.h"
#include "report/authoring/EditorFixture.h"
#include "report/authoring/frmReportEditor.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "report/engine/CReportGenerator.h"

#include <QPlainTextEdit>

namespace {

const QString kSeparator = QStringLiteral("----------------------");

class NavigatorTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        mdlMain::ShowReportEditor();
    }
    static fw::ListBox& list() { return *editor().lstObjectNavigator; }
    // Gives -1 for a word that is not listed, the same value the list reports when nothing is
    // selected.
    static int rowOf(const QString& word) {
        for (int row = 0; row < list().ListCount(); ++row)
            if (list().Cell(row, 0) == word)
                return row;
        return -1;
    }
    static QString description() { return editor().txtDescription->toPlainText(); }
};

TEST_F(NavigatorTest, ItListsCommandsBlockWordsAndFieldsOfTheCatalogue) {
    const CReportGenerator catalogue;
    QStringList expected;
    for (std::size_t i = 1; i < catalogue.oCommandos.size(); ++i)
        expected << catalogue.oCommandos[i].sCommando();
    expected << kSeparator;
    for (std::size_t i = 1; i < catalogue.oBlocks.size(); ++i)
        expected << catalogue.oBlocks[i].sBlock();
    expected << kSeparator;
    for (std::size_t i = 1; i < catalogue.oFields.size(); ++i)
        expected << catalogue.oFields[i].sField();
    QStringList rows;
    for (int row = 0; row < list().ListCount(); ++row)
        rows << list().Cell(row, 0);
    EXPECT_EQ(rows, expected);
    // 21 commands fill rows 0 to 20, 6 block words rows 22 to 27 and 58 fields rows 29 to 86; with
    // the separators at 21 and 28 that makes 87. The tests below use 21 and 28 as fixed numbers,
    // so a word added to the catalogue moves them.
    ASSERT_EQ(rows.size(), 87);
    EXPECT_EQ(rows[21], kSeparator);
    EXPECT_EQ(rows[28], kSeparator);
    EXPECT_EQ(rows[30], "<KVHT-ActionLog.Amount");
    EXPECT_EQ(rows.mid(rowOf("<KVHT-Page>"), 4),
              (QStringList{"<KVHT-Page>", "<KVHT-PageCount>", "<KVHT-PageHeight>", "<KVHT-Pos>"}));
    EXPECT_EQ(list().ListIndex(), -1);
}

TEST_F(NavigatorTest, ASelectedWordShowsItsDescriptionAndASeparatorNone) {
    const CReportGenerator catalogue;
    list().setListIndex(rowOf("KLen"));
    QString expected = catalogue.oCommandos[10].sDescription();
    // The description field gives its lines back with "\n" alone, so the catalogue's text is
    // brought to the same form before comparing.
    expected.replace("\r\n", "\n");
    EXPECT_EQ(description(), expected);
    EXPECT_TRUE(description().contains("\n\nBeispiel: "));
    list().setListIndex(rowOf("EndHeader"));
    EXPECT_TRUE(description().startsWith(catalogue.oBlocks[2].sDescription().left(20)));
    // A word was selected just before, so the empty text shows that its description was cleared.
    list().setListIndex(21);
    EXPECT_EQ(description(), "");
}

// The word goes in at the caret; a selection stays and follows it.
TEST_F(NavigatorTest, ADoubleClickInsertsTheWordAtTheCaretOrBeforeTheSelection) {
    const struct {
        int anchor, position;
        const char* result;
        const char* selected;
    } cases[] = {
        {0, 0, "KLenabc def", ""},
        {7, 7, "abc defKLen", ""},
        {4, 7, "abc KLendef", "def"},
        {7, 4, "abc KLendef", "def"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        editor().txtSourceCode->setPlainText("abc def");
        QTextCursor cursor = editor().txtSourceCode->textCursor();
        // The first call sets both ends, the second moves only the caret. With {4, 7} the caret
        // stands behind "def", with {7, 4} before it; in both cases the word goes in at 4, where
        // the selection starts.
        cursor.setPosition(c.anchor);
        cursor.setPosition(c.position, QTextCursor::KeepAnchor);
        editor().txtSourceCode->setTextCursor(cursor);
        list().setListIndex(rowOf("KLen"));
        editor().lstObjectNavigator_DoubleClick();
        EXPECT_EQ(source(), c.result);
        EXPECT_EQ(editor().txtSourceCode->textCursor().selectedText(), c.selected);
        // Exactly the four letters of "KLen" are blue: the insertion itself colours the word, as
        // no key is released here.
        EXPECT_EQ(sourceColours().count('b'), 4);
        EXPECT_FALSE(editor().isSaved());
    }
}

// A field that takes arguments goes in without its ">".
TEST_F(NavigatorTest, ASeparatorInsertsNothingButTakesTheSnapshot) {
    type(QStringLiteral("abc"));
    editor().SaveReport(); // cancelled: still unsaved, as a separator leaves it too
    list().setListIndex(28);
    editor().lstObjectNavigator_DoubleClick();
    EXPECT_EQ(source(), "abc");
    // The snapshot holds the text as it stood at the double click; the leading blank is part of
    // the file name.
    EXPECT_EQ(readFile(" Rollback"), "abc");
    EXPECT_FALSE(editor().isSaved());
    list().setListIndex(rowOf("<KVHT-ActionLog.Amount"));
    editor().lstObjectNavigator_DoubleClick();
    EXPECT_EQ(source(), "abc<KVHT-ActionLog.Amount");
}

// Home and End move the selection and wrap around; the caret moves as well. Insert, Help and
// the function keys insert the selected word.
TEST_F(NavigatorTest, KeysInTheSourceMoveTheSelectionAndInsertTheWord) {
    type(QStringLiteral("ab"));
    // With nothing selected, End goes to row 0; Home from there wraps to the last row, and End
    // wraps back to 0.
    press(Qt::Key_End);
    EXPECT_EQ(list().ListIndex(), 0);
    EXPECT_TRUE(description().startsWith("Prüft, ob "));
    press(Qt::Key_Home);
    EXPECT_EQ(list().ListIndex(), list().ListCount() - 1);
    EXPECT_EQ(caret(), 0);
    press(Qt::Key_End);
    EXPECT_EQ(list().ListIndex(), 0);
    EXPECT_EQ(caret(), 2);
    press(Qt::Key_F13);
    EXPECT_EQ(source(), "abCASE WHEN");
    // Two black letters for "ab", then nine blue ones for "CASE WHEN", its blank included.
    EXPECT_EQ(sourceColours(), "kkbbbbbbbbb");
    list().setListIndex(21);
    press(Qt::Key_Insert);
    EXPECT_EQ(source(), "abCASE WHEN");
    list().setListIndex(rowOf("THEN"));
    press(Qt::Key_Help);
    EXPECT_EQ(source(), "abCASE WHENTHEN");
}

} // namespace
