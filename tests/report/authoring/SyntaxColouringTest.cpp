#include "report/authoring/CReportsSyntaxHighlighting.h"
#include "report/authoring/EditorFixture.h"
#include "report/authoring/frmReportEditor.h"
#include "report/authoring/mdlMain_reportwindows.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextDocument>

namespace {

using ColouringTest = EditorFixture;

// The first colouring of a text colours all of it; later passes win over earlier ones.
TEST_F(ColouringTest, TheFirstColouringColoursTheWholeTextByTheWordsOfTheLanguage) {
    const struct {
        const char* text;
        const char* colours;
    } cases[] = {
        {"", ""},
        {"Text", "kkkk"},
        // "KPageBreak" inside it is blue as well.
        {"KPageBreakOff", "bbbbbbbbbbbbb"},
        {"kpagebreak", "bbbbbbbbbb"},
        {"ATHENS", "kbbbbk"},
        {"BEGINHeader", "ooooooooooo"},
        {"KDrawString \"x\" // KTextBold", "bbbbbbbbbbbkkkkkgggggggggggg"},
        {"KDrawString \"a//b\"", "bbbbbbbbbbbkkkgggg"},
        {"<KVHT-Load InvoiceNumber, 1>", "rrrrrrrrrrrrrrrrrrrrrrrrrrrr"},
        // A command inside a field is red: the fields come after the commands.
        {"<KVHT-Load KTextBold, 1>", "rrrrrrrrrrrrrrrrrrrrrrrr"},
        // Without ">" on its line a field runs to the next ">" further on.
        {"<KVHT-Load x\nab>c", "rrrrrrrrrrrr|rrrk"},
        {"// KLen\nKLen", "ggggggg|bbbb"},
        {"KLen\n\nEndHeader", "bbbb||ooooooooo"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QTextDocument document;
        document.setDocumentLayout(new QPlainTextDocumentLayout(&document));
        document.setPlainText(QString::fromUtf8(c.text));
        CReportsSyntaxHighlighting highlighter;
        highlighter.SyntaxHighlighting(document);
        EXPECT_EQ(colours(document), QString::fromUtf8(c.colours));
    }
}

class TypingTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        mdlMain::ShowReportEditor();
    }
    void load(const QString& text) {
        writeFile(QStringLiteral("Test.krpt"), text.toLatin1() + '\n');
        editor().LoadReport(QStringLiteral("Test.krpt"));
    }
};

TEST_F(TypingTest, ALoadedTemplateIsColouredAndTypingRecoloursItsLine) {
    load(QStringLiteral("KLen\nKTextBold"));
    EXPECT_EQ(sourceColours(), "bbbb|bbbbbbbbb");
    setCaret(2);
    type(QStringLiteral("x"));
    EXPECT_EQ(source(), "KLxen\nKTextBold");
    EXPECT_EQ(sourceColours(), "kkkkk|bbbbbbbbb");
    press(Qt::Key_Backspace);
    EXPECT_EQ(sourceColours(), "bbbb|bbbbbbbbb");
}

TEST_F(TypingTest, AFieldTypedWithArgumentsIsRedThroughItsClosingBracket) {
    type(QStringLiteral("<KVHT-Load Nr, 1> KLen"));
    EXPECT_EQ(sourceColours(), "rrrrrrrrrrrrrrrrrkbbbb");
}

// A field left open on its line is red for its own length while its line is recoloured.
TEST_F(TypingTest, AnOpenFieldIsRedForItsLengthWhenItsLineIsRecoloured) {
    load(QStringLiteral("x\nab>"));
    setCaret(1);
    type(QStringLiteral(" <KVHT-Load Nr"));
    EXPECT_EQ(sourceColours(), "kkrrrrrrrrrrkkk|kkk");
}

TEST_F(TypingTest, AKeywordTypedInACommentIsGreen) {
    type(QStringLiteral("// KLen"));
    EXPECT_EQ(sourceColours(), "ggggggg");
}

// Return at the end opens a line below the remembered ones: it is coloured only by a complete
// colouring, such as a paste of 4 or more characters.
TEST_F(TypingTest, LinesBelowTheRememberedOnesWaitForACompleteColouring) {
    load(QStringLiteral("KLen"));
    setCaret(4);
    press(Qt::Key_Return);
    type(QStringLiteral("KLen"));
    EXPECT_EQ(sourceColours(), "bbbb|kkkk");
    editor().txtSourceCode->insertPlainText(QStringLiteral(" THEN"));
    EXPECT_EQ(sourceColours(), "bbbb|bbbbkbbbb");
}

// Return in the middle empties a new line: the lines are remembered anew, and what is typed
// there is coloured at the next key release.
TEST_F(TypingTest, ALineOpenedInTheMiddleIsColouredWhenTypedInto) {
    load(QStringLiteral("KLen\nKLen"));
    setCaret(4);
    press(Qt::Key_Return);
    type(QStringLiteral("THEN"));
    EXPECT_EQ(source(), "KLen\nTHEN\nKLen");
    EXPECT_EQ(sourceColours(), "bbbb|bbbb|bbbb");
}

// Deleting the last line's text after a final line end colours nothing and breaks nothing.
TEST_F(TypingTest, DeletingLinesAtTheEndKeepsTheColoursAbove) {
    load(QStringLiteral("KLen\nKLen\nx"));
    setCaret(int(source().size()));
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Backspace);
    type(QStringLiteral("x"));
    EXPECT_EQ(source(), "KLen\nKLex");
    EXPECT_EQ(sourceColours(), "bbbb|kkkk");
}

} // namespace
