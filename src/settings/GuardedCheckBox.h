#pragma once

#include <QCheckBox>
#include <functional>

// A check box that asks before it changes: a click, the space bar and a shortcut all reach the
// guard first, and the box changes only when the guard lets it. Setting the value from code does
// not ask.
class GuardedCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

    // True: the box may change.
    void setGuard(std::function<bool()> guard) { m_guard = std::move(guard); }

protected:
    void nextCheckState() override;

private:
    std::function<bool()> m_guard;
};
