#include "report/authoring/frmReportEditor.h"

#include "fw/Encoding.h"
#include "fw/KeyCodes.h"
#include "report/authoring/Log.h"
#include "report/authoring/ReportFiles.h"
#include "report/authoring/SourceText.h"
#include "report/engine/CReportGenerator.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextCharFormat>
#include <algorithm>

namespace {

bool isModifier(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock;
}

} // namespace

QString frmReportEditor::sourceText() const {
    return SourceText(*txtSourceCode->document());
}

// The document counts the end of its last paragraph as a character of its own.
qsizetype frmReportEditor::grown() const {
    return txtSourceCode->document()->characterCount() - 1 - sLastSource.size();
}

void frmReportEditor::setSourceText(const QString& text) {
    {
        const QScopedValueRollback<bool> quiet(m_quiet, true);
        txtSourceCode->setPlainText(text);
    }
    rememberText();
}

void frmReportEditor::rememberText() {
    m_text = sourceText();
}

void frmReportEditor::SyntaxHighlighting() {
    const QScopedValueRollback<bool> quiet(m_quiet, true);
    oReportGenerator->SyntaxHighlighting(*txtSourceCode->document());
}

// A new generator colours the whole text.
void frmReportEditor::colourAnew() {
    newGenerator();
    SyntaxHighlighting();
}

// The undo command and select all come from the menu, also while the source has the focus; the
// key then takes no snapshot of its own.
bool frmReportEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched != txtSourceCode)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::SelectAll)) {
            key->ignore();
            return true;
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!isModifier(key->key()))
            return txtSourceCode_KeyDown(fw::KeyCodes::code(*key));
    } else if (event->type() == QEvent::KeyRelease) {
        if (!isModifier(static_cast<QKeyEvent*>(event)->key()))
            txtSourceCode_KeyUp();
    }
    return QWidget::eventFilter(watched, event);
}

// An ordinary key press takes the undo snapshot first; a text that grew by more than 4 since the
// last key release (an insertion from the navigator) keeps the snapshot from before it.
bool frmReportEditor::txtSourceCode_KeyDown(int key) {
    if (grown() <= 4) {
        bReload = false;
        HandleRollbackFiles(false, false);
    }
    if (key == fw::KeyCodes::kHelp || key == fw::KeyCodes::kFunction)
        insertWord(selectedWord());
    else if (key == fw::KeyCodes::kHome)
        moveNavigatorSelection(-1);
    else if (key == fw::KeyCodes::kEnd)
        moveNavigatorSelection(1);
    // What is typed is black until its line is coloured.
    QTextCharFormat black;
    black.setForeground(QColor(0, 0, 0));
    txtSourceCode->setCurrentCharFormat(black);
    return false;
}

// The release of a key colours the text anew when its letters changed since the last release.
void frmReportEditor::txtSourceCode_KeyUp() {
    const QString text = sourceText();
    if (text.compare(sLastSource, Qt::CaseInsensitive) != 0) {
        QScrollBar* scroll = txtSourceCode->verticalScrollBar();
        const int position = scroll->value();
        SyntaxHighlighting();
        scroll->setValue(position);
    }
    sLastSource = text;
}

// Whatever changed the text (a key, the context menu, a paste with the middle button, a drop)
// marks the report unsaved; a caret move, a selection or a new colour changes no text and marks
// nothing. A paste or an insertion of 4 or more characters colours the whole text anew.
void frmReportEditor::txtSourceCode_TextChange() {
    if (m_quiet || !oReportGenerator)
        return;
    const QString before = m_text;
    rememberText();
    if (m_text == before)
        return;
    markChanged();
    if (grown() >= 4)
        colourAnew();
}

QString frmReportEditor::snapshotPath(bool reload) const {
    return ReportFiles::folder() +
           (reload ? QStringLiteral(" Reload") : QStringLiteral(" Rollback"));
}

void frmReportEditor::HandleRollbackFiles(bool reload, bool restore) {
    const QString path = snapshotPath(reload);
    if (restore) {
        QString text;
        if (!fw::readTextFile(path, fw::Encoding::Utf8, text)) {
            qCWarning(lcAuthoring) << "the undo snapshot cannot be read:" << path;
            return;
        }
        setSourceText(text);
        colourAnew();
        return;
    }
    QFile::remove(path);
    if (!fw::writeTextFile(path, sourceText(), fw::Encoding::Utf8))
        qCWarning(lcAuthoring) << "the undo snapshot cannot be written:" << path;
}

// Undo puts the snapshot back and keeps the replaced text for the redo; the same command then
// redoes. Without a snapshot to put back nothing happens.
void frmReportEditor::Rollback() {
    const bool redo = bReload;
    if (!QFileInfo(snapshotPath(redo)).isFile()) {
        qCInfo(lcAuthoring) << "no snapshot to restore:" << snapshotPath(redo);
        return;
    }
    const int position = txtSourceCode->textCursor().selectionStart();
    const QString before = m_text;
    HandleRollbackFiles(!redo, false);
    HandleRollbackFiles(redo, true);
    if (m_text != before)
        markChanged();
    bReload = !redo;
    QTextCursor cursor = txtSourceCode->textCursor();
    const int length = int(sourceText().size());
    cursor.setPosition(std::clamp(position + (redo ? 1 : -1), 0, length));
    txtSourceCode->setTextCursor(cursor);
}

void frmReportEditor::SelectAll() {
    txtSourceCode->selectAll();
}
