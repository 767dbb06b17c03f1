/*
 * Keeps controls in place while their container changes size: place() records a control with its
 * design rectangle, and the container's resize events, caught by an event filter, lay out the
 * recorded ones again. Each layout starts from the design rectangle and size, not from the current
 * geometry, so repeated resizes add no drift.
 */
#include "fw/Anchors.h"

#include <QEvent>
#include <QWidget>

namespace fw {

namespace {

// One axis: the start and length of a control after the container grew by delta.
std::pair<int, int> follow(int start, int length, bool near, bool far, int delta) {
    // With start 10, length 100 and delta 20, both edges give 10 and 120, the far edge alone 30
    // and 100.
    if (near && far)
        return {start, length + delta};
    if (far)
        return {start + delta, length};
    return {start, length};
}

} // namespace

Anchors::Anchors(QWidget& container, QSize designSize)
    : QObject(&container), m_container(container), m_design(designSize) {
    container.installEventFilter(this);
}

void Anchors::place(QWidget* control, QRect design, int anchors) {
    // The bare pointer stays on the list, so the control must outlive the container's last resize.
    m_placements.append({control, design, anchors});
    control->setGeometry(placed(design, anchors, m_design, m_container.size()));
}

QRect Anchors::placed(QRect design, int anchors, QSize designSize, QSize size) {
    const auto [x, w] = follow(design.x(), design.width(), anchors & AnchorLeft,
                               anchors & AnchorRight, size.width() - designSize.width());
    const auto [y, h] = follow(design.y(), design.height(), anchors & AnchorTop,
                               anchors & AnchorBottom, size.height() - designSize.height());
    return {x, y, w, h};
}

bool Anchors::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &m_container && event->type() == QEvent::Resize)
        relayout();
    return QObject::eventFilter(watched, event);
}

void Anchors::relayout() {
    for (const Placement& p : m_placements)
        p.control->setGeometry(placed(p.design, p.anchors, m_design, m_container.size()));
}

} // namespace fw
