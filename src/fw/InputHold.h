#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;
class QWindow;

namespace fw {

// A modal hold with exceptions, which Qt's modality does not know. While it lives, the program's
// windows take no clicks, wheel turns, keys or closes from the window system, but for the windows
// that free() names, popups and tool tips, and windows that are modal themselves (a question asked
// meanwhile). A click into a held window, or its activation, brings the window in front forward
// again: the newest modal one, else front.
class InputHold : public QObject {
public:
    using Free = std::function<bool(const QWindow&)>;

    InputHold(QWidget& front, Free free);
    ~InputHold() override;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool holds(const QWindow& window) const;
    void activated(const QObject& receiver);
    void bringFrontForward();

    QPointer<QWidget> m_front;
    Free m_free;
};

} // namespace fw
