#pragma once

#include "common/mdlMain_messages.h"

#include <QFont>
#include <QRect>
#include <QString>

// The price windows place their controls at their design positions in Geneva at 12 pixels.
namespace prices {

template <typename Control>
Control* place(Control* control, QRect where, const char* tip = nullptr) {
    control->setGeometry(where);
    QFont font(QStringLiteral("Geneva"));
    font.setPixelSize(12);
    control->setFont(font);
    if (tip)
        control->setToolTip(QString::fromUtf8(tip));
    return control;
}

template <typename Button> Button* makeBold(Button* button) {
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    return button;
}

// A message of the price windows, in the one-button message window.
inline void message(const QString& text) {
    mdlMain::MsgBox(true, text, QString(), QStringLiteral("KV-Horatally"));
}

} // namespace prices
