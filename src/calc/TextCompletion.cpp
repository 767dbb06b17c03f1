/*
 * Ties a text area to a suggestion list through one event filter and the text's cursor signal. A
 * cursor change normally leads to a lookup: the word before the cursor goes into smValue and the
 * list is refilled to match it. A take by key has two halves: the press puts the entry in place of
 * smValue and records iSelStart, the release strips the key's character and sets the cursor. Text
 * changes go through setText, which loses the cursor position, so code that needs it calls
 * setSelStart afterwards.
 */
#include "calc/TextCompletion.h"

#include "common/mdlMain_messages.h"
#include "db/CDictionary.h"
#include "db/CProjects.h"
#include "fw/KeyCodes.h"
#include "fw/ListBox.h"
#include "fw/Text.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>

namespace {

namespace Keys = fw::KeyCodes;

// The take keys' codes as characters: a key press may leave one in the text, and FinishTake and
// DropTrailingTakeKey look for them to remove it.
const QChar kHelpChar(Keys::kHelp);
const QChar kFunctionChar(Keys::kFunction);
const QString kLineBreakMarker = QStringLiteral("<br>");

void message(const QString& text) {
    mdlMain::MsgBox(true, text, QString(), QStringLiteral("KV-Horatally"));
}

bool isTakeKey(int code) {
    return code == Keys::kHelp || code == Keys::kFunction;
}

// The number of markers that lie wholly before the position.
int markersBefore(const QString& text, int position) {
    return int(text.left(position).count(kLineBreakMarker, Qt::CaseInsensitive));
}

} // namespace

// The text area is the parent and deletes this object with itself. Key events arrive at the text
// area, but mouse events arrive at the viewports, so these need the filter too.
TextCompletion::TextCompletion(QPlainTextEdit& text, fw::ListBox& list, QWidget& deleteButton)
    : QObject(&text), m_text(text), m_list(list), m_textViewport(text.viewport()),
      m_listViewport(list.viewport()), m_deleteButton(deleteButton) {
    m_list.setColumns(1, 1);
    m_list.setHasHeading(false);
    m_list.header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_list.setSelectionMode(QAbstractItemView::SingleSelection);
    m_text.installEventFilter(this);
    m_text.viewport()->installEventFilter(this);
    m_list.viewport()->installEventFilter(this);
    connect(&m_text, &QPlainTextEdit::cursorPositionChanged, this,
            &TextCompletion::ScheduleSelChange);
}

// A break is one character here as in the control, so positions in this text and SelStart agree.
QString TextCompletion::Text() const {
    return m_text.toPlainText().replace(QLatin1Char('\n'), QLatin1Char('\r'));
}

// The pair "\r\n" is replaced first; otherwise it would turn into two breaks. setPlainText puts
// the cursor back at the start and drops the undo history.
void TextCompletion::setText(const QString& text) {
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_text.setPlainText(shown);
}

int TextCompletion::SelStart() const {
    return m_text.textCursor().position();
}

void TextCompletion::setSelStart(int position) {
    QTextCursor cursor = m_text.textCursor();
    // characterCount includes the closing paragraph mark, so the last valid position is one less:
    // "abc" counts 4 and allows 0 to 3.
    cursor.setPosition(qBound(0, position, int(m_text.document()->characterCount()) - 1));
    m_text.setTextCursor(cursor);
}

void TextCompletion::FillTemplates(const QString& prefix) {
    m_list.DeleteAllRows();
    CProjects templates;
    templates.GetAvailableTemplates(prefix);
    // The entries are read from index 1, here and in sWords; a list with nothing behind element 0
    // adds no row.
    for (qsizetype i = 1; i < templates.sTemplates.size(); ++i)
        m_list.AddRow({templates.sTemplates.at(i)});
    if (prefix.isEmpty())
        return;
    CDictionary dictionary;
    dictionary.GetWords(prefix);
    for (qsizetype i = 1; i < dictionary.sWords.size(); ++i)
        m_list.AddRow({dictionary.sWords.at(i)});
}

void TextCompletion::SelectFirst() {
    m_list.setListIndex(m_list.ListCount() > 0 ? 0 : -1);
}

bool TextCompletion::KeyDown(int code) {
    if (isTakeKey(code)) {
        bInsertedFromDic = true;
        TakeSelected();
        return true;
    }
    // Home and End only move through the list; the cursor stays where it is.
    if (code == Keys::kHome || code == Keys::kEnd) {
        MoveSelection(code == Keys::kHome ? -1 : 1);
        return true;
    }
    return otherKeyDown && otherKeyDown(code);
}

// sKey is set first because the delayed SelChange reads it. FinishTake selects another row, so the
// delete button is updated after it.
void TextCompletion::KeyUp(int code) {
    sKey = Keys::text(code);
    if (isTakeKey(code))
        FinishTake();
    UpdateDeleteButton();
    ConvertLineBreaks();
}

void TextCompletion::SelChange() {
    if (bClicked) {
        bClicked = false;
        return;
    }
    // Home and End have just moved the selection; a lookup now would refill the list and throw
    // that selection back to the first row.
    const int last = Keys::codeOf(sKey);
    if (last == Keys::kHome || last == Keys::kEnd)
        return;
    MouseUp();
}

// Also the common end of a cursor change. smValue must match the text at the cursor, since the
// next take removes as many characters as it holds.
void TextCompletion::MouseUp() {
    smValue = WordBeforeCursor();
    FillTemplates(smValue);
    SelectFirst();
}

void TextCompletion::CellClick(int row) {
    if (m_list.ListIndex() < 0)
        m_deleteButton.setEnabled(false);
    else
        m_deleteButton.setEnabled(CProjects().IsTemplateAvailable(m_list.Cell(row, 0)));
    setText(TextWithEntry(m_list.Cell(row, 0), QStringLiteral(" ")));
    setSelStart(int(Text().size()));
    m_text.setFocus();
    // The cursor change caused above reaches SelChange only through a zero timer, so the flag is
    // set in time although it comes last. Without it the click would start a new lookup.
    bClicked = true;
    emit EntryClicked();
}

void TextCompletion::SaveTemplate() {
    const QString text = Text();
    // Blanks alone are no text: no template of them.
    if (text.trimmed().isEmpty()) {
        message(QStringLiteral("Sie müssen eine Tätigkeit hinterlegen!"));
        return;
    }
    CProjects templates;
    templates.GetAvailableTemplates(QString());
    // The comparison ignores case but covers the whole text: with "Telefonat" stored, "telefonat"
    // is refused and "Telefonat Kunde" is saved.
    for (qsizetype i = 1; i < templates.sTemplates.size(); ++i) {
        if (templates.sTemplates.at(i).compare(text, Qt::CaseInsensitive) == 0) {
            message(QStringLiteral("Diese Vorlage ist bereits vorhanden"));
            return;
        }
    }
    CProjects().AddNewTemplate(text);
    FillTemplates(QString());
}

void TextCompletion::DeleteTemplate() {
    const int row = m_list.ListIndex();
    if (row < 0) {
        message(QStringLiteral("Sie haben keine Vorlage gewählt! Zum löschen müssen Sie eine "
                               "Vorlage wählen!"));
        return;
    }
    CProjects().DeleteTemplate(m_list.Cell(row, 0));
    FillTemplates(QString());
}

void TextCompletion::DropTrailingTakeKey() {
    const QString text = Text();
    if (!bInsertedFromDic || text.isEmpty())
        return;
    if (text.back() != kHelpChar && text.back() != kFunctionChar)
        return;
    bInsertedFromDic = false;
    setText(text.chopped(1));
}

bool TextCompletion::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_text && event->type() == QEvent::KeyPress) {
        const int code = Keys::code(static_cast<QKeyEvent&>(*event));
        // True keeps the press from the text area. Keys without a code are left to it, so ordinary
        // typing goes on.
        return code != Keys::kNone && KeyDown(code);
    }
    if (watched == &m_text && event->type() == QEvent::KeyRelease) {
        if (const int code = Keys::code(static_cast<QKeyEvent&>(*event)); code != Keys::kNone)
            KeyUp(code);
        return false;
    }
    if (watched == m_textViewport && event->type() == QEvent::MouseButtonRelease && followMouseUp) {
        // After the text area has placed the cursor.
        QTimer::singleShot(0, this, &TextCompletion::MouseUp);
        return false;
    }
    if (watched == m_listViewport && event->type() == QEvent::MouseButtonPress) {
        const auto& click = static_cast<QMouseEvent&>(*event);
        if (click.button() == Qt::LeftButton) {
            if (QTreeWidgetItem* item = m_list.itemAt(click.position().toPoint()))
                CellClick(m_list.indexOfTopLevelItem(item));
        }
    }
    // The press is not consumed: the list still handles it and selects the row after CellClick has
    // run.
    return QObject::eventFilter(watched, event);
}

QString TextCompletion::WordBeforeCursor() const {
    const QString before = Text().left(SelStart());
    // Without a blank lastIndexOf gives -1, so mid starts at 0 and the whole text up to the cursor
    // is the word.
    return before.mid(before.lastIndexOf(QLatin1Char(' ')) + 1);
}

QString TextCompletion::TextWithEntry(const QString& entry, const QString& behind) {
    const QString text = Text();
    const int cursor = SelStart();
    // Limited to the cursor so that the cut cannot begin before the text. Example: "am de" with
    // the cursor at 5, smValue "de" and entry "Detail": 2 characters go, iSelStart becomes 5 + 6 -
    // 2 = 9, and the text is "am Detail".
    const int replaced = qMin(int(smValue.size()), cursor);
    iSelStart = cursor + int(entry.size()) - replaced;
    return text.left(cursor - replaced) + entry + behind + text.mid(cursor);
}

void TextCompletion::TakeSelected() {
    const int row = m_list.ListIndex();
    if (row < 0)
        return;
    setText(TextWithEntry(m_list.Cell(row, 0), QString()));
    setSelStart(int(Text().size()));
}

// Runs on release, when the key's character may already stand in the text. It lists all templates
// again, as the word is complete.
void TextCompletion::FinishTake() {
    FillTemplates(QString());
    SelectFirst();
    QString text = Text();
    text.remove(kHelpChar).remove(kFunctionChar);
    // An entry at the very end gets a blank so that the next word can follow; in the middle of a
    // text nothing is added.
    if (text.size() == iSelStart) {
        setText(text + QLatin1Char(' '));
        setSelStart(iSelStart + 1);
        return;
    }
    setText(text);
    setSelStart(iSelStart);
}

void TextCompletion::UpdateDeleteButton() {
    const int row = m_list.ListIndex();
    // Dictionary words share the list but are no templates, so the button stays off for them. The
    // row test comes first because Cell needs a real row.
    m_deleteButton.setEnabled(row >= 0 && CProjects().IsTemplateAvailable(m_list.Cell(row, 0)));
}

void TextCompletion::ConvertLineBreaks() {
    const QString text = Text();
    if (!text.contains(kLineBreakMarker, Qt::CaseInsensitive))
        return;
    const int cursor = SelStart();
    // Four marker characters become one, so each marker before the cursor moves it back by 3: in
    // "ab<br>" the cursor goes from 6 to 3.
    const int shift = 3 * markersBefore(text, cursor);
    setText(fw::Text::replaceAll(text, kLineBreakMarker, QStringLiteral("\r")));
    setSelStart(cursor - shift);
}

void TextCompletion::MoveSelection(int step) {
    const int count = m_list.ListCount();
    if (count == 0)
        return;
    const int row = m_list.ListIndex();
    if (row < 0)
        m_list.setListIndex(step < 0 ? count - 1 : 0);
    else
        m_list.setListIndex((row + step + count) % count);
}

void TextCompletion::ScheduleSelChange() {
    // The text area reports every step of one change; the handler runs once, after it.
    if (m_selChangePending)
        return;
    m_selChangePending = true;
    QTimer::singleShot(0, this, [this] {
        m_selChangePending = false;
        SelChange();
    });
}
