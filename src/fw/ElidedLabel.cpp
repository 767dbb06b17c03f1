/*
 * Draws the label's text cut to the width inside its frame and margins, leaving text() untouched.
 */
#include "fw/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

namespace fw {

QString ElidedLabel::shownText() const {
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // QLabel's own paintEvent() isn't called, so the frame must be drawn here.
    drawFrame(&painter);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(),
                          shownText(), foregroundRole());
}

} // namespace fw
