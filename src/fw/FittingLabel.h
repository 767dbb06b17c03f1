#pragma once

#include <QLabel>

namespace fw {

// A one-line label that always shows its whole text: a text wider than the label is drawn in a
// font just small enough to fit, never cut. text() and font() stay as they were set.
class FittingLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // The font the label draws its text in at its present width.
    QFont shownFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace fw
