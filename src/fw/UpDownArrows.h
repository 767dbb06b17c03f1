#pragma once

#include <QWidget>

class QToolButton;

namespace fw {

// A pair of small stacked arrow buttons that reports a click on either arrow. It never takes the
// keyboard focus, so the field beside it keeps its selection.
class UpDownArrows : public QWidget {
    Q_OBJECT
public:
    explicit UpDownArrows(QWidget* parent = nullptr);

    QToolButton* upArrow() const { return m_up; }
    QToolButton* downArrow() const { return m_down; }

signals:
    void Up();
    void Down();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
};

} // namespace fw
