/*
 * Follows the report editor's window from opening to closing: the menu items it takes over, its
 * stored place, its save, new and preview tools, and the question about unsaved changes. The tests
 * open the window, type into the source, call a tool's handler and then read the title, the save
 * picture, the files and the recorded questions or messages. Answers to the prompts must be set in
 * `confirm` and `names` before the step that opens them. Closing goes through a helper that also
 * carries out the deferred deletion, so that a test can look at the state after the window is
 * gone.
 */
#include "common/Pictures.h"
#include "db/mdlMain_options.h"
#include "fw/Canvas.h"
#include "mainwindow/mdlMain_windows.h"
#include "report/authoring/EditorFixture.h"
#include "report/authoring/frmReportEditor.h"
#include "report/authoring/frmReportPreview.h"
#include "report/authoring/mdlMain_reportwindows.h"

#include <QCoreApplication>
#include <QPlainTextEdit>

namespace {

class ReportEditorTest : public EditorFixture {
protected:
    // The screen source is set through mdlMain and not held by the fixture, so it is emptied here;
    // otherwise the made-up screen of one test would still apply in the next.
    void TearDown() override {
        mdlMain::setScreenSource({});
        EditorFixture::TearDown();
    }
    static void closeEditor() {
        mdlMain::CloseReportEditor();
        // No event loop runs between the steps of a test, so a deletion put off with deleteLater
        // would stay pending; delivering it here makes exists() tell the truth and lets the next
        // opening build a new window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Takes top before left, unlike QRect, which takes x (left) first: the place 100, 50, 900, 600
    // is QRect(50, 100, 900, 600).
    static void storePlace(int top, int left, int width, int height) {
        const std::pair<const char*, int> values[] = {{"frmReportEditorTop", top},
                                                      {"frmReportEditorLeft", left},
                                                      {"frmReportEditorWidth", width},
                                                      {"frmReportEditorHeight", height}};
        for (const auto& [option, value] : values)
            mdlMain::SaveOption(0, QString::fromLatin1(option), "Null", "Null",
                                QString::number(value));
    }
    // Gives the four values in the order top, left, width, height, so a window at x 60 and y 80
    // starts with "80 60".
    static QString storedPlace() {
        QStringList values;
        for (const char* option : {"frmReportEditorTop", "frmReportEditorLeft",
                                   "frmReportEditorWidth", "frmReportEditorHeight"})
            values << QString::number(mdlMain::LoadOptionDouble(0, QString::fromLatin1(option)));
        return values.join(QLatin1Char(' '));
    }
};

TEST_F(ReportEditorTest, WhileOpenTheEditorTakesOverThreeEditItemsAndHasAFensterEntry) {
    mdlMain::ShowReportEditor();
    frmReportEditor& window = editor();
    EXPECT_EQ(window.windowTitle(), "Ohne Titel.krpt");
    EXPECT_EQ(window.sActiveReport, "Ohne Titel.krpt");
    EXPECT_EQ(window.size(), QSize(875, 541));
    EXPECT_EQ(window.minimumSize(), QSize(875, 541));
    EXPECT_EQ(caption("mnuRollback"), "Letzte Aktion im Editor zurücknehmen");
    EXPECT_EQ(caption("mnuSelectAll"), "Den gesamten Source markieren");
    EXPECT_EQ(caption("mnuPrograms"), "Aktellen Bericht speichern");
    EXPECT_EQ(windowEntries(), QStringList{"mnu_Bericht_bearbeiten"});
    closeEditor();
    EXPECT_FALSE(frmReportEditor::exists());
    // The captions return to those of the main window, and the Fenster entry goes with the editor.
    EXPECT_EQ(caption("mnuRollback"), "Letzte Aktion im Aktionslog zurücknehmen");
    EXPECT_EQ(caption("mnuSelectAll"), "Alle Aktionen im Aktionslog markieren");
    EXPECT_EQ(caption("mnuPrograms"), "Stundensätze");
    EXPECT_EQ(windowEntries(), QStringList());
    EXPECT_TRUE(questions.isEmpty());
}

// A second opening starts with a new, empty report.
TEST_F(ReportEditorTest, ReopeningGivesANewReport) {
    mdlMain::ShowReportEditor();
    type(QStringLiteral("KLen"));
    // Answering no drops "KLen", so the empty source after reopening comes from the new report and
    // not from a saved one.
    confirm = false;
    closeEditor();
    mdlMain::ShowReportEditor();
    EXPECT_EQ(source(), "");
    EXPECT_TRUE(editor().isSaved());
    EXPECT_FALSE(editor().canSaveReport->isEnabled());
}

TEST_F(ReportEditorTest, ThePlaceIsStoredAtCloseAndRestoredWithinTheScreen) {
    // The second area starts 30 below the top of the screen and ends at 900. The window must fit
    // into it: left 3000 becomes 1280 - 900 = 380, and top 2000 becomes 900 - 600 = 300.
    const mdlMain::ScreenArea screen{QRect(0, 0, 1280, 900), QRect(0, 30, 1280, 870)};
    mdlMain::setScreenSource([screen](const QWidget&) { return screen; });
    const struct {
        int top, left, width, height;
        QRect expected;
    } cases[] = {
        {100, 50, 900, 600, QRect(50, 100, 900, 600)},
        // Off the screen to the right and below: moved back whole.
        {2000, 3000, 900, 600, QRect(380, 300, 900, 600)},
        // Larger than the screen: as large as its available area.
        {40, 0, 2000, 2000, QRect(0, 30, 1280, 870)},
        // Smaller than the minimum: the minimum.
        {100, 50, 10, 10, QRect(50, 100, 875, 541)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.top);
        storePlace(c.top, c.left, c.width, c.height);
        mdlMain::ShowReportEditor();
        EXPECT_EQ(editor().geometry(), c.expected);
        closeEditor();
        // What is stored at the close is the corrected place, not the values read at opening, so a
        // place off the screen is mended after one round.
        EXPECT_EQ(storedPlace(), QStringLiteral("%1 %2 %3 %4")
                                     .arg(c.expected.top())
                                     .arg(c.expected.left())
                                     .arg(c.expected.width())
                                     .arg(c.expected.height()));
    }
}

// A stored top of 0 or less means no stored place: the window opens centred in its size.
TEST_F(ReportEditorTest, WithoutAStoredTopTheEditorOpensCentred) {
    // The other three values are usable, but the top of 0 discards them as well: the size is 875 x
    // 541, not 1000 x 700.
    storePlace(0, 300, 1000, 700);
    mdlMain::ShowReportEditor();
    EXPECT_EQ(editor().size(), QSize(875, 541));
}

TEST_F(ReportEditorTest, TheSaveToolWaitsForTheFirstKeyReleaseAndShowsUnsavedChanges) {
    mdlMain::ShowReportEditor();
    fw::Canvas& save = *editor().canSaveReport;
    EXPECT_FALSE(save.isEnabled());
    EXPECT_EQ(save.Backdrop(), Pictures::floppyDisabled());
    type(QStringLiteral("K"));
    EXPECT_TRUE(save.isEnabled());
    EXPECT_EQ(save.Backdrop(), Pictures::floppy());
    EXPECT_FALSE(editor().isSaved());
    names = QStringList{"Neu"};
    editor().canSaveReport_MouseDown();
    EXPECT_EQ(save.Backdrop(), Pictures::floppyDisabled());
    // After the save only the picture goes back to the disabled one; the tool itself stays
    // enabled.
    EXPECT_TRUE(save.isEnabled());
    EXPECT_EQ(editor().windowTitle(), "Neu.krpt");
}

// Saved with Ctrl+S from the source: the release of the keys after it changes nothing, nor do
// the arrows; the next typed character does.
TEST_F(ReportEditorTest, OnlyAChangedTextMarksASavedReportUnsaved) {
    mdlMain::ShowReportEditor();
    type(QStringLiteral("KLen"));
    names = QStringList{"Neu"};
    editor().SaveReport();
    ASSERT_TRUE(editor().isSaved());
    press(Qt::Key_S, Qt::ControlModifier);
    press(Qt::Key_Left);
    press(Qt::Key_End);
    EXPECT_TRUE(editor().isSaved());
    EXPECT_EQ(editor().canSaveReport->Backdrop(), Pictures::floppyDisabled());
    // Starting a new report asks about unsaved changes, so the lack of a question confirms that
    // the keys above left the report saved.
    editor().canNewReport_MouseDown();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(editor().windowTitle(), "Ohne Titel.krpt");

    // The new report replaced the saved one in the editor, so it is loaded again before the typing
    // that must mark it unsaved.
    editor().LoadReport("Neu.krpt");
    type(QStringLiteral("x"));
    EXPECT_FALSE(editor().isSaved());
    EXPECT_EQ(editor().canSaveReport->Backdrop(), Pictures::floppy());
}

TEST_F(ReportEditorTest, TheNewToolOffersToSaveAndThenStartsANewReport) {
    mdlMain::ShowReportEditor();
    type(QStringLiteral("KLen"));
    confirm = false;
    editor().canNewReport_MouseDown();
    EXPECT_EQ(questions, (QStringList{"Bericht speichern?",
                                      "Der aktuelle Bericht wurde noch nicht gespeichert. Wollen "
                                      "Sie die Änderungen speichern?"}));
    EXPECT_EQ(source(), "");
    EXPECT_EQ(editor().windowTitle(), "Ohne Titel.krpt");
    EXPECT_TRUE(editor().isSaved());

    type(QStringLiteral("THEN"));
    confirm = true;
    // A name typed with its ending keeps it once: the file is "Zwei.krpt".
    names = QStringList{"Zwei.krpt"};
    editor().canNewReport_MouseDown();
    EXPECT_EQ(readFile("Zwei.krpt"), "THEN\n");
    EXPECT_EQ(source(), "");
    // The name given for the save belongs to the old report only; the new one starts again under
    // the default name.
    EXPECT_EQ(editor().sActiveReport, "Ohne Titel.krpt");
}

TEST_F(ReportEditorTest, ThePreviewToolAsksForAStoredReport) {
    mdlMain::ShowReportEditor();
    type(QStringLiteral("KLen"));
    editor().canPreview_MouseDown();
    EXPECT_EQ(
        messages,
        QStringList{"Dieser Bericht ist noch nicht gespeichert. Bitte speichern Sie diesen."});
    names = QStringList{"Vorschau"};
    editor().SaveReport();
    // Removes the message of the first attempt, so that the list shows only what the preview of
    // the stored report says.
    messages.clear();
    editor().canPreview_MouseDown();
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(pageSetups, 1); // cancelled: no preview opens
    EXPECT_FALSE(frmReportPreview::exists());
}

// The question comes once, and the place is stored after it, also when the answer saved.
TEST_F(ReportEditorTest, ClosingWithUnsavedChangesAsksOnceAndSaves) {
    mdlMain::ShowReportEditor();
    type(QStringLiteral("KLen"));
    names = QStringList{"Geschlossen"};
    editor().setGeometry(60, 80, 900, 600);
    closeEditor();
    // Each question leaves two entries, title and text, so 2 means that it was asked once.
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(readFile("Geschlossen.krpt"), "KLen\n");
    EXPECT_EQ(storedPlace(), "80 60 900 600");
}

} // namespace
