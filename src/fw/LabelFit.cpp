#include "fw/LabelFit.h"

#include "fw/WindowPlace.h"

#include <QLabel>
#include <QWidget>

namespace fw {

void growToShowText(QWidget& window, QLabel& label) {
    const int lacking = label.heightForWidth(label.width()) - label.height();
    // Room is left for the window's frame and its title.
    const int room = WindowPlace::availableArea().height() - 60 - window.height();
    const int grow = std::min(lacking, room);
    if (grow <= 0)
        return;
    const int labelBottom = label.geometry().bottom();
    for (QWidget* control : window.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (control != &label && control->y() > labelBottom)
            control->move(control->x(), control->y() + grow);
    label.resize(label.width(), label.height() + grow);
    window.setFixedSize(window.width(), window.height() + grow);
}

} // namespace fw
