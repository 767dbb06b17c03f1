#include "fw/InputHold.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace fw {

namespace {

// What the user does to a window: the mouse's buttons and wheel, keys (a shortcut is asked for
// first), and the window manager's close box.
bool fromTheUser(const QEvent& event) {
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
        return true;
    case QEvent::Close:
        return event.spontaneous();
    default:
        return false;
    }
}

// The top-level window that a window system's event goes to. Clicks, the wheel and keys are taken
// where they reach the window, before any of its widgets sees them; a shortcut's question goes
// to the focus widget, and a close box's close to the window's widget, as a spontaneous event
// (the program's own closes are not, and pass).
const QWindow* windowOf(const QObject& receiver, const QEvent& event) {
    const QWindow* window = nullptr;
    if (receiver.isWindowType()) {
        if (event.type() != QEvent::Close)
            window = static_cast<const QWindow*>(&receiver);
    } else if (receiver.isWidgetType()) {
        const auto& widget = static_cast<const QWidget&>(receiver);
        if (event.type() == QEvent::ShortcutOverride || widget.isWindow())
            window = widget.window()->windowHandle();
    }
    while (window && window->parent())
        window = window->parent();
    return window;
}

} // namespace

InputHold::InputHold(QWidget& front, Free free) : m_front(&front), m_free(std::move(free)) {
    QApplication::instance()->installEventFilter(this);
}

InputHold::~InputHold() {
    QApplication::instance()->removeEventFilter(this);
}

bool InputHold::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::WindowActivate) {
        activated(*watched);
        return false;
    }
    if (!fromTheUser(*event))
        return false;
    const QWindow* window = windowOf(*watched, *event);
    if (!window || !holds(*window))
        return false;
    if (event->type() == QEvent::MouseButtonPress)
        bringFrontForward();
    // A refused close leaves the window open; an accepted shortcut question leaves the key to the
    // window, which swallows it here too.
    event->setAccepted(event->type() != QEvent::Close);
    return true;
}

bool InputHold::holds(const QWindow& window) const {
    const Qt::WindowType type = window.type();
    if (type == Qt::Popup || type == Qt::ToolTip || window.modality() != Qt::NonModal)
        return false;
    return !m_free(window);
}

// A held window that the window manager activates (a click on it, the task bar) gives the keys
// back to the window in front once the activation is through.
void InputHold::activated(const QObject& receiver) {
    if (!receiver.isWidgetType() || !static_cast<const QWidget&>(receiver).isWindow())
        return;
    const QWindow* window = static_cast<const QWidget&>(receiver).windowHandle();
    if (window && holds(*window))
        QMetaObject::invokeMethod(this, &InputHold::bringFrontForward, Qt::QueuedConnection);
}

// The window in front is the newest modal one, a question asked meanwhile, else the holding one.
void InputHold::bringFrontForward() {
    QWidget* front = QApplication::activeModalWidget();
    if (!front)
        front = m_front;
    if (!front)
        return;
    front->setWindowState(front->windowState() & ~Qt::WindowMinimized);
    front->raise();
    front->activateWindow();
}

} // namespace fw
