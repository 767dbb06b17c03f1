#include "fw/FieldFit.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <cmath>

namespace fw {

namespace {

// What QLineEdit keeps on either side of its text, inside its margins.
constexpr int kInnerMargin = 2;

// The field's frame as the field itself gives it to its style.
QStyleOptionFrame frameOf(const QLineEdit& field) {
    QStyleOptionFrame option;
    option.initFrom(&field);
    option.rect = field.rect();
    option.lineWidth =
        field.hasFrame() ? field.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &field)
                         : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    option.features = QStyleOptionFrame::None;
    return option;
}

} // namespace

int widthToShow(const QLineEdit& field, const QString& text) {
    field.ensurePolished();
    const QStyleOptionFrame frame = frameOf(field);
    const int contents =
        field.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &field).width();
    const QMargins margins = field.textMargins();
    const int cursor = field.style()->pixelMetric(QStyle::PM_TextCursorWidth, &frame, &field);
    // The field scrolls its text once the text and a pixel beside the cursor pass its room.
    const int used =
        int(std::ceil(QFontMetricsF(field.font()).horizontalAdvance(text))) + 1 + cursor;
    return used + 2 * kInnerMargin + margins.left() + margins.right() + field.width() - contents;
}

int widenToShow(QLineEdit& field, const QString& text, Qt::Edge edge,
                std::initializer_list<QWidget*> moved) {
    const int grow = widthToShow(field, text) - field.width();
    if (grow <= 0)
        return 0;
    const int shift = edge == Qt::LeftEdge ? -grow : 0;
    field.setGeometry(field.x() + shift, field.y(), field.width() + grow, field.height());
    for (QWidget* control : moved)
        control->move(control->x() + (edge == Qt::LeftEdge ? -grow : grow), control->y());
    return grow;
}

} // namespace fw
