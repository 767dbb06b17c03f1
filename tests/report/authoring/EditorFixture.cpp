/*
 * Gives editor tests a database, a report folder, a menu bar and automatic answers to modal
 * windows, and helpers that work the editor through its source field. Modal windows come to
 * answer(), which decides by their class, using `confirm` and the queue `names`, and keeps what
 * they said in `questions` and `messages`. Tests fill these in before the step that opens a
 * window. Keys and caret moves go to the live widget, while files are written and read as raw
 * bytes.
 */
#include "report/authoring/EditorFixture.h"

#include "common/frmMessagebox.h"
#include "confirm/frmYesNo.h"
#include "db/mdlMain_database.h"
#include "report/authoring/ReportAnswers.h"
#include "report/authoring/frmInputBox.h"
#include "report/authoring/frmReportEditor.h"
#include "support/FensterMenuBar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>

EditorFixture::EditorFixture() = default;
EditorFixture::~EditorFixture() = default;

void EditorFixture::SetUp() {
    EmptyDatabase::SetUp();
    ReportAnswers::install();
    QDir().mkpath(reports());
    m_menuBar = std::make_unique<FensterMenuBar>(
        QStringList{"mnuMainWindow", "mnuRollback", "mnuSelectAll", "mnuPrograms"});
    MenuBar::setProvider([this]() -> MenuBar& { return *m_menuBar; });
    // Without this the new answerer would be constructed before the assignment destroys the old
    // one.
    answers.reset(); // the old answerer leaves before the new one comes
    answers = std::make_unique<DialogAnswers>([this](QDialog& dialog) { answer(dialog); });
}

void EditorFixture::TearDown() {
    // A question raised by a closing window is now declined, whatever the test had chosen.
    confirm = false;
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
    // Delivers the deletions while the menu bar still exists; the provider is then cleared before
    // the bar it refers to is freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    MenuBar::setProvider({});
    m_menuBar.reset();
    EmptyDatabase::TearDown();
}

void EditorFixture::answer(QDialog& dialog) {
    if (auto* question = qobject_cast<frmYesNo*>(&dialog)) {
        // Each question adds two entries, the title and then the trimmed message.
        questions << question->windowTitle() << question->lblMessage->text().trimmed();
        (confirm ? question->cmdOk : question->cmdBreak)->click();
    } else if (auto* prompt = qobject_cast<frmInputBox*>(&dialog)) {
        // An empty queue cancels the prompt. Otherwise each prompt uses up one name, so a test
        // that expects a second prompt must supply a second name.
        if (names.isEmpty()) {
            prompt->cmdBreak->click();
            return;
        }
        prompt->txtInput->setText(names.takeFirst());
        prompt->cmdOk->click();
    } else if (auto* box = qobject_cast<frmMessagebox*>(&dialog)) {
        messages << box->lblMessage->text().trimmed();
        box->cmdOk->click();
    } else {
        // Reports the failure without leaving the function, so that the window is still rejected;
        // left open, it would block the test in its modal loop.
        ADD_FAILURE() << "unexpected window " << dialog.windowTitle().toStdString();
        dialog.reject();
    }
}

QString EditorFixture::reports() {
    return mdlMain::sgDatabasePath + QStringLiteral("Reports/");
}

frmReportEditor& EditorFixture::editor() {
    return frmReportEditor::instance();
}

// Characters beyond ASCII come as the text of a key without a key code of their own.
void EditorFixture::type(const QString& keys) {
    for (const QChar c : keys) {
        // keyClick() with a char knows ASCII only. A letter such as "ü" (0xFC) therefore goes the
        // other way, carrying its text.
        if (c.unicode() < 0x80)
            QTest::keyClick(editor().txtSourceCode, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, editor().txtSourceCode, Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
}

void EditorFixture::press(int key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(editor().txtSourceCode, Qt::Key(key), modifiers);
}

QString EditorFixture::source() {
    return editor().txtSourceCode->toPlainText();
}

void EditorFixture::setCaret(int position) {
    QTextCursor cursor = editor().txtSourceCode->textCursor();
    // textCursor() returns a copy, so the moved cursor has to be set back. Moving it this way also
    // drops any selection.
    cursor.setPosition(position);
    editor().txtSourceCode->setTextCursor(cursor);
}

int EditorFixture::caret() {
    return editor().txtSourceCode->textCursor().position();
}

// Gives one letter per character and "|" between lines: three blue characters, a line break and
// two black ones become "bbb|kk". An empty line adds only its separator. Colours are read from the
// formats stored in the document; those a QSyntaxHighlighter keeps in the layout would not show.
QString EditorFixture::colours(const QTextDocument& document) {
    QString shown;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            const QBrush brush = piece.charFormat().foreground();
            // Text without a colour of its own has no brush and counts as black.
            const QRgb rgb = brush.style() == Qt::NoBrush ? qRgb(0, 0, 0) : brush.color().rgb();
            // Stays "?" for a colour outside the five below, so an unexpected one shows up in the
            // comparison.
            QChar letter = QLatin1Char('?');
            if (rgb == qRgb(0, 0, 0))
                letter = QLatin1Char('k');
            else if (rgb == qRgb(0, 0, 255))
                letter = QLatin1Char('b');
            else if (rgb == qRgb(255, 0, 0))
                letter = QLatin1Char('r');
            else if (rgb == qRgb(255, 127, 36))
                letter = QLatin1Char('o');
            else if (rgb == qRgb(0, 200, 0))
                letter = QLatin1Char('g');
            // A fragment is a stretch of equal format; repeating the letter over its length keeps
            // each letter at its character's position.
            shown += QString(piece.length(), letter);
        }
        if (block.next().isValid())
            shown += QLatin1Char('|');
    }
    return shown;
}

QString EditorFixture::sourceColours() {
    return colours(*editor().txtSourceCode->document());
}

void EditorFixture::writeFile(const QString& name, const QByteArray& bytes) {
    QFile file(reports() + name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes go out without any conversion, so a test controls encoding and line ends. The file
    // is closed, and so written out, when it leaves scope.
    file.write(bytes);
}

QByteArray EditorFixture::readFile(const QString& name) {
    QFile file(reports() + name);
    // The marker tells a missing file from an empty one, which gives no bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QString EditorFixture::caption(const QString& item) const {
    QAction* action = m_menuBar->item(item);
    return action ? action->text() : QStringLiteral("<none>");
}

QStringList EditorFixture::windowEntries() const {
    QStringList names;
    const QList<QAction*> items = m_menuBar->windows.actions();
    for (const QAction* item : items)
        if (item->objectName().startsWith(QLatin1String("mnu_")))
            names << item->objectName();
    return names;
}
