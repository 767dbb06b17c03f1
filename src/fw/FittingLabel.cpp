#include "fw/FittingLabel.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace fw {

namespace {

// The text's width to the fraction of a pixel, as it is drawn: a width rounded to whole pixels
// may be a fraction short, and the text, aligned right, then starts a fraction before the label.
qreal widthIn(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text);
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
    const int own = smaller.pixelSize();
    const auto fits = [&](int size) {
        smaller.setPixelSize(size);
        return widthIn(smaller, shown) <= room;
    };
    // The width grows about linearly with the size; hinting may need a step or two either way to
    // the largest size that fits.
    int size = std::clamp(int(own * room / std::max(1.0, widthIn(smaller, shown))), 1,
                          std::max(1, own - 1));
    while (size + 1 < own && fits(size + 1))
        ++size;
    while (size > 1 && !fits(size))
        --size;
    smaller.setPixelSize(size);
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
