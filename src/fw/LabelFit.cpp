#include "fw/LabelFit.h"

#include "fw/WindowPlace.h"

#include <QLabel>
#include <QScrollArea>
#include <QWidget>

namespace fw {
namespace {

void grow(QWidget& window, QLabel& label, int pixels) {
    const int labelBottom = label.geometry().bottom();
    for (QWidget* control : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (control != &label && control->y() > labelBottom)
            control->move(control->x(), control->y() + pixels);
    label.resize(label.width(), label.height() + pixels);
    window.setFixedSize(window.width(), window.height() + pixels);
}

// The label's place shows its text scrolling, the label as wide as the place leaves beside the
// scroll bar.
void scrollText(QLabel& label) {
    auto* area = new QScrollArea(label.parentWidget());
    area->setGeometry(label.geometry());
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(true);
    area->setWidget(&label);
    area->show();
}

} // namespace

void growToShowText(QWidget& window, QLabel& label) {
    const int lacking = label.heightForWidth(label.width()) - label.height();
    // Room is left for the window's frame and its title.
    const int room = WindowPlace::availableArea().height() - 60 - window.height();
    const int grown = std::min(lacking, room);
    if (grown > 0)
        grow(window, label, grown);
    if (lacking > std::max(grown, 0))
        scrollText(label);
}

} // namespace fw
