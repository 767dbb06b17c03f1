#pragma once

#include <QApplication>
#include <QFont>
#include <QRect>
#include <QString>

// The address windows place their controls at their design positions, in the system font.
namespace addresses {

// pixelSize 0 keeps the system's default size.
template <typename Control>
Control* place(Control* control, QRect where, const char* tip = nullptr, int pixelSize = 12) {
    control->setGeometry(where);
    QFont font = QApplication::font();
    if (pixelSize > 0)
        font.setPixelSize(pixelSize);
    control->setFont(font);
    if (tip)
        control->setToolTip(QString::fromUtf8(tip));
    return control;
}

} // namespace addresses
