/*
 * Paints the closed list with its text cut to the field, and renews the tip when the index, size
 * or help text changes.
 */
#include "fw/ElidedComboBox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

namespace fw {

ElidedComboBox::ElidedComboBox(QWidget* parent) : QComboBox(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, &ElidedComboBox::updateTip);
}

QString ElidedComboBox::shownText() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // A text that fits comes back unchanged, which updateTip() relies on to tell whether anything
    // was cut.
    return fontMetrics().elidedText(currentText(), Qt::ElideRight, field.width());
}

void ElidedComboBox::setHelpText(const QString& help) {
    m_help = help;
    updateTip();
}

void ElidedComboBox::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Set before the label is drawn, since the style takes the text from the option and would
    // otherwise get the whole one.
    option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void ElidedComboBox::resizeEvent(QResizeEvent* event) {
    QComboBox::resizeEvent(event);
    updateTip();
}

void ElidedComboBox::updateTip() {
    if (shownText() == currentText())
        setToolTip(m_help);
    else if (m_help.isEmpty())
        setToolTip(currentText());
    else
        setToolTip(currentText() + QStringLiteral("\n\n") + m_help);
}

} // namespace fw
