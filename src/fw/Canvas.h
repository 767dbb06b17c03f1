#pragma once

#include <QWidget>

class QPixmap;

namespace fw {

// A control that draws a picture as its backdrop and reports mouse presses; it never takes the
// keyboard focus. The picture is one of the program's shared picture objects, so code can tell
// which one it shows by identity.
class Canvas : public QWidget {
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr);

    const QPixmap* Backdrop() const { return m_backdrop; }
    void setBackdrop(const QPixmap* picture);

signals:
    // A press of a mouse button inside the enabled canvas, in its own coordinates.
    void MouseDown(int x, int y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    const QPixmap* m_backdrop = nullptr;
};

} // namespace fw
