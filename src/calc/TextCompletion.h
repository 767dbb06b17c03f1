#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QPlainTextEdit;
class QWidget;

namespace fw {
class ListBox;
}

// Completes the word before the cursor of a text area from the stored templates and then the
// dictionary's words, shown in a one-column list beside it. Home and End move through the list,
// Help, Insert or a function key (F13) takes the selected entry in place of the word, a click on
// an entry takes it with a blank behind it, and a typed "<br>" becomes a line break. The window
// owns the controls and its buttons; this object handles their events and keeps the state.
class TextCompletion : public QObject {
    Q_OBJECT
public:
    // The list gets one column; the delete button is enabled while the selected entry is a
    // stored template.
    TextCompletion(QPlainTextEdit& text, fw::ListBox& list, QWidget& deleteButton);

    // The text with line breaks as carriage returns, the form in which texts are stored.
    QString Text() const;
    void setText(const QString& text);
    int SelStart() const;
    void setSelStart(int position);

    // Rebuilds the list: the templates that begin with the prefix (all for an empty one), then,
    // for a prefix, the dictionary's words that begin with it. No row is selected.
    void FillTemplates(const QString& prefix);
    // Selects the first row, none when the list is empty.
    void SelectFirst();

    // The handlers; the controls' events call them, a window may call them too. KeyDown returns
    // True when the key is kept from the text area.
    bool KeyDown(int code);
    void KeyUp(int code);
    void SelChange();
    void MouseUp();
    void CellClick(int row);
    // "Vorlage speichern" and "Vorlage löschen".
    void SaveTemplate();
    void DeleteTemplate();
    // After a take by key the key's character may end the text: it is cut off, and the flag
    // cleared, before the text is used.
    void DropTrailingTakeKey();

    // Keys other than the list keys and the take keys go to the window first (Return saves in
    // every window that completes); True keeps the key from the text area.
    std::function<bool(int code)> otherKeyDown;
    // Whether a mouse release in the text looks up the word before the cursor anew.
    bool followMouseUp = false;

    // An entry was taken by key since the text was last used.
    bool bInsertedFromDic = false;
    // The cursor position right behind the entry taken last.
    int iSelStart = 0;
    // The word before the cursor as last looked up; a take replaces it.
    QString smValue;
    // The key released last in the text.
    QString sKey;
    // A click took an entry; the next selection change of the text is its own and is skipped.
    bool bClicked = false;

signals:
    // An entry was taken by a click: the text changed.
    void EntryClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString WordBeforeCursor() const;
    // Replaces the word before the cursor by the entry and returns the whole new text.
    QString TextWithEntry(const QString& entry, const QString& behind);
    void FinishTake();
    void UpdateDeleteButton();
    void ConvertLineBreaks();
    void MoveSelection(int step);
    void TakeSelected();
    void ScheduleSelChange();

    QPlainTextEdit& m_text;
    fw::ListBox& m_list;
    // Compared by address only: the filter also sees events while the fields are destroyed.
    const QObject* m_textViewport;
    const QObject* m_listViewport;
    QWidget& m_deleteButton;
    bool m_selChangePending = false;
};
