/*
 * Turns a key event into the one code that handlers compare, looking first at the key itself, then
 * at the modifiers, then at the text, and converts such codes to one-character strings and back.
 */
#include "fw/KeyCodes.h"

#include <QKeyEvent>

namespace fw::KeyCodes {

namespace {

int controlKeyCode(int key) {
    switch (key) {
    case Qt::Key_Home:
        return kHome;
    case Qt::Key_Enter:
        return kEnter;
    case Qt::Key_End:
        return kEnd;
    case Qt::Key_Help:
    case Qt::Key_Insert:
        return kHelp;
    case Qt::Key_Backspace:
        return kBackspace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return kTab;
    case Qt::Key_PageUp:
        return kPageUp;
    case Qt::Key_PageDown:
        return kPageDown;
    case Qt::Key_Return:
        return kReturn;
    case Qt::Key_Escape:
        return kEscape;
    case Qt::Key_Left:
        return kLeft;
    case Qt::Key_Right:
        return kRight;
    case Qt::Key_Up:
        return kUp;
    case Qt::Key_Down:
        return kDown;
    case Qt::Key_Delete:
        return kDelete;
    default:
        break;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35)
        return kFunction;
    return kNone;
}

} // namespace

int code(const QKeyEvent& event) {
    // This runs before the modifier test, so Ctrl+Left still gives 28; arrow keys deliver no text,
    // so codeOf() could not find them.
    if (const int control = controlKeyCode(event.key()); control != kNone)
        return control;
    // With Ctrl the event's text is a control character (Ctrl+E gives 5): a shortcut, no key
    // of the handlers.
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return kNone;
    return codeOf(event.text());
}

QString text(int code) {
    // The test keeps 0 from becoming a string that holds a null character, which is not empty; 65
    // gives "A", and codeOf() turns that back into 65.
    return code == kNone ? QString() : QString(QChar(code));
}

int codeOf(const QString& key) {
    return key.isEmpty() ? kNone : key.at(0).unicode();
}

} // namespace fw::KeyCodes
