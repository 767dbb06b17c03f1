#include "fw/WindowPlace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace fw::WindowPlace {
namespace {

// The frame around the inside; none before the window manager has framed the window.
QMargins frame(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}

bool framed(const QWidget& window) {
    return !frame(window).isNull();
}

const QString kWithinOnceFramed = QStringLiteral("fw::WithinOnceFramed");

// Keeps a window within an area once its frame is known: at its first drawing.
class WithinOnceFramed : public QObject {
public:
    WithinOnceFramed(QWidget& window, const QRect& area) : QObject(&window), m_area(area) {
        setObjectName(kWithinOnceFramed);
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() != QEvent::Paint || !framed(*window))
            return false;
        placeInside(*window, keptWithin(*window, inside(*window), m_area));
        deleteLater();
        return false;
    }

private:
    QRect m_area;
};

int within(int at, int low, int high) {
    return std::max(low, std::min(at, high));
}

} // namespace

QPoint inside(const QWidget& window) {
    return window.geometry().topLeft();
}

void placeInside(QWidget& window, const QPoint& at) {
    // The geometry, not move(): a move places the frame, whose size is unknown until the window
    // manager has framed the window.
    window.setGeometry(QRect(at, window.size()));
}

QRect availableArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QPoint keptWithin(const QWidget& window, const QPoint& at, const QRect& area) {
    const QMargins margins = frame(window);
    const QRect inner = area.marginsRemoved(margins);
    return {within(at.x(), inner.left(), inner.right() + 1 - window.width()),
            within(at.y(), inner.top(), inner.bottom() + 1 - window.height())};
}

void placeWithin(QWidget& window, const QPoint& at, const QRect& area) {
    placeInside(window, keptWithin(window, at, area));
    delete window.findChild<QObject*>(kWithinOnceFramed, Qt::FindDirectChildrenOnly);
    if (!framed(window))
        new WithinOnceFramed(window, area);
}

void centre(QWidget& window) {
    const QRect area = availableArea();
    if (area.isEmpty())
        return;
    const QMargins margins = frame(window);
    const QSize outer = window.size().grownBy(margins);
    const QPoint frameAt = area.topLeft() + QPoint((area.width() - outer.width()) / 2,
                                                   (area.height() - outer.height()) / 2);
    placeInside(window, frameAt + QPoint(margins.left(), margins.top()));
}

} // namespace fw::WindowPlace
