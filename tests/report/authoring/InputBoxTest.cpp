/*
 * Drives the report editor's name prompt with keys and button clicks and checks which name arrives
 * in the editor's sActiveReport. A helper opens the prompt, checks its preset text and selection,
 * runs the given keys and returns the name the editor then holds. The keys must themselves close
 * the prompt, by Return, Escape or a button.
 */
#include "report/authoring/EditorFixture.h"
#include "report/authoring/frmInputBox.h"
#include "report/authoring/frmReportEditor.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The prompt shown as the editor's save shows it, answered by the given keys.
class InputBoxTest : public EditorFixture {
protected:
    QString answerWith(const std::function<void(frmInputBox&)>& keys) {
        // A prompt that hands nothing back leaves "vorher" here, so it cannot pass for one that
        // gave the empty name.
        editor().sActiveReport = QStringLiteral("vorher");
        frmInputBox& prompt = frmInputBox::instance();
        prompt.sMode = QStringLiteral("ReportName");
        prompt.show();
        EXPECT_EQ(prompt.lblInput->text(), "Bitte geben Sie den Namen des neuen Berichtes an:");
        EXPECT_EQ(prompt.txtInput->text(), "Ohne Titel.krpt");
        // The ending stays outside the selection: typing "Rechnung" replaces only "Ohne Titel" and
        // gives "Rechnung.krpt".
        EXPECT_EQ(prompt.txtInput->selectedText(), "Ohne Titel");
        keys(prompt);
        EXPECT_FALSE(prompt.isVisible());
        return editor().sActiveReport;
    }
};

TEST_F(InputBoxTest, TheAnswerGoesToTheEditorAsTyped) {
    const struct {
        const char* keys; // typed into the field, then Return
        const char* answer;
    } cases[] = {
        {"", "Ohne Titel.krpt"},
        {"Rechnung", "Rechnung.krpt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        EXPECT_EQ(answerWith([&](frmInputBox& prompt) {
                      QTest::keyClicks(prompt.txtInput, c.keys);
                      QTest::keyClick(prompt.txtInput, Qt::Key_Return);
                  }),
                  c.answer);
    }
    EXPECT_EQ(answerWith([](frmInputBox& prompt) {
                  // With the ending selected too, "Ohne" replaces the whole text, and the prompt
                  // adds no ".krpt" of its own.
                  prompt.txtInput->selectAll();
                  QTest::keyClicks(prompt.txtInput, "Ohne");
                  prompt.cmdOk->click();
              }),
              "Ohne");
    EXPECT_EQ(answerWith([](frmInputBox& prompt) {
                  prompt.txtInput->clear();
                  prompt.cmdOk->click();
              }),
              "");
}

TEST_F(InputBoxTest, AbbrechenAndEscapeGiveTheEmptyName) {
    EXPECT_EQ(answerWith([](frmInputBox& prompt) { prompt.cmdBreak->click(); }), "");
    // Text already typed is dropped by Escape.
    EXPECT_EQ(answerWith([](frmInputBox& prompt) {
                  QTest::keyClicks(prompt.txtInput, "Neu");
                  QTest::keyClick(prompt.txtInput, Qt::Key_Escape);
              }),
              "");
}

} // namespace
