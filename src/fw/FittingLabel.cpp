#include "fw/FittingLabel.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace fw {

namespace {

int widthIn(const QFont& font, const QString& text) {
    return QFontMetrics(font).horizontalAdvance(text);
}

// The font with its size as a number of pixels, whichever way it was given.
QFont inPixels(QFont font) {
    if (font.pixelSize() <= 0)
        font.setPixelSize(std::max(1, QFontInfo(font).pixelSize()));
    return font;
}

} // namespace

QFont FittingLabel::shownFont() const {
    const int room = contentsRect().width();
    const QString shown = text();
    if (widthIn(font(), shown) <= room)
        return font();
    QFont smaller = inPixels(font());
    // The width grows about linearly with the size; hinting may need a step or two more.
    int size = std::max(1, smaller.pixelSize() * room / std::max(1, widthIn(smaller, shown)));
    smaller.setPixelSize(size);
    while (size > 1 && widthIn(smaller, shown) > room)
        smaller.setPixelSize(--size);
    return smaller;
}

void FittingLabel::paintEvent(QPaintEvent* event) {
    const QFont shown = shownFont();
    if (shown == font()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setFont(shown);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(),
                          text(), foregroundRole());
}

} // namespace fw
