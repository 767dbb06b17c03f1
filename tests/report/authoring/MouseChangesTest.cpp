#include "common/Pictures.h"
#include "fw/Canvas.h"
#include "report/authoring/EditorFixture.h"
#include "report/authoring/frmReportEditor.h"
#include "report/authoring/mdlMain_reportwindows.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>
#include <functional>

namespace {

const QStringList kSaveQuestion{
    "Bericht speichern?",
    "Der aktuelle Bericht wurde noch nicht gespeichert. Wollen Sie die Änderungen speichern?"};

// The source changed with the mouse as a user changes it: clicks reach the window as the
// platform delivers them, so that the right button opens the source's own menu.
class MouseChangesTest : public EditorFixture {
protected:
    void SetUp() override {
        EditorFixture::SetUp();
        mdlMain::ShowReportEditor();
        writeFile("Alt.krpt", "KLen\nTHEN\n");
        editor().LoadReport("Alt.krpt");
    }

    static void click(Qt::MouseButton button, int position,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QPlainTextEdit& source = *editor().txtSourceCode;
        QTextCursor cursor(source.document());
        cursor.setPosition(position);
        const QPoint point =
            source.viewport()->mapTo(&editor(), source.cursorRect(cursor).center());
        QTest::mouseClick(editor().windowHandle(), button, modifiers, point);
    }
    static void selectFirstLine() {
        click(Qt::LeftButton, 0);
        click(Qt::LeftButton, 4, Qt::ShiftModifier);
    }
    // A right click into the source, then a click on the item of the menu that opens (the
    // toolkit names its items "edit-delete", "edit-cut", "edit-paste", "edit-copy").
    static void chooseFromMenu(const QString& item) {
        click(Qt::RightButton, 2);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "no menu opened";
        QAction* action = menu->findChild<QAction*>(item);
        ASSERT_NE(action, nullptr) << item.toStdString();
        ASSERT_TRUE(action->isEnabled()) << item.toStdString();
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                          menu->actionGeometry(action).center());
    }
    // Closed as the window manager closes a window (its close button, Alt+F4).
    static void closeAsTheWindowManagerDoes() {
        editor().windowHandle()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(MouseChangesTest, EveryChangeWithTheMouseIsOfferedForSavingAtTheClose) {
    const bool middleButtonPastes = QApplication::clipboard()->supportsSelection();
    const struct {
        const char* way;
        std::function<void()> change;
        const char* changed;
    } ways[] = {
        {"Löschen",
         [] {
             selectFirstLine();
             chooseFromMenu("edit-delete");
         },
         "\nTHEN"},
        {"Ausschneiden",
         [] {
             selectFirstLine();
             chooseFromMenu("edit-cut");
         },
         "\nTHEN"},
        {"Einfügen",
         [] {
             QApplication::clipboard()->setText("Neu");
             click(Qt::LeftButton, 0);
             chooseFromMenu("edit-paste");
         },
         "NeuKLen\nTHEN"},
        {"middle button",
         [] {
             QApplication::clipboard()->setText("Neu", QClipboard::Selection);
             click(Qt::MiddleButton, 0);
         },
         "NeuKLen\nTHEN"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        if (QString(way.way) == "middle button" && !middleButtonPastes)
            continue; // the platform has no selection to paste from
        questions.clear();
        editor().LoadReport("Alt.krpt");
        ASSERT_TRUE(editor().isSaved());
        way.change();
        ASSERT_EQ(source(), way.changed);
        EXPECT_FALSE(editor().isSaved());
        EXPECT_TRUE(editor().canSaveReport->isEnabled());
        EXPECT_EQ(editor().canSaveReport->Backdrop(), Pictures::floppy());
        confirm = true;
        closeAsTheWindowManagerDoes();
        EXPECT_FALSE(frmReportEditor::exists());
        EXPECT_EQ(questions, kSaveQuestion);
        EXPECT_EQ(readFile("Alt.krpt"), QByteArray(way.changed) + "\n");
        writeFile("Alt.krpt", "KLen\nTHEN\n");
        mdlMain::ShowReportEditor();
    }
}

// Once a change made with the mouse is saved, what moves the caret or selects, with the mouse or
// the keys, and the menu's "Kopieren" change nothing: the close asks nothing.
TEST_F(MouseChangesTest, CaretMovesAndSelectionsLeaveASavedReportSaved) {
    selectFirstLine();
    chooseFromMenu("edit-delete");
    editor().canSaveReport_MouseDown();
    ASSERT_TRUE(editor().isSaved());
    click(Qt::LeftButton, 3);
    selectFirstLine();
    chooseFromMenu("edit-copy");
    click(Qt::LeftButton, 2);
    press(Qt::Key_Left);
    press(Qt::Key_Right, Qt::ShiftModifier);
    press(Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(source(), "\nTHEN");
    EXPECT_TRUE(editor().isSaved());
    EXPECT_EQ(editor().canSaveReport->Backdrop(), Pictures::floppyDisabled());
    closeAsTheWindowManagerDoes();
    EXPECT_FALSE(frmReportEditor::exists());
    EXPECT_TRUE(questions.isEmpty()) << questions.join(" | ").toStdString();
}

} // namespace
