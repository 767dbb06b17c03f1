/*
 * Paints a borrowed picture, unscaled, from the widget's top left corner and turns mouse presses
 * into a signal.
 */
#include "fw/Canvas.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

namespace fw {

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
}

void Canvas::setBackdrop(const QPixmap* picture) {
    // Only the pointer is kept, so the picture must stay alive while it is set; null leaves
    // nothing to paint.
    m_backdrop = picture;
    update();
}

void Canvas::paintEvent(QPaintEvent*) {
    if (!m_backdrop)
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, *m_backdrop);
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    emit MouseDown(event->position().toPoint().x(), event->position().toPoint().y());
    QWidget::mousePressEvent(event);
}

} // namespace fw
