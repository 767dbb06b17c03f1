#pragma once

#include <QLabel>

namespace fw {

// A one-line label that shows a text too long for it cut at its end with "…", never a piece from
// its middle; text() stays the whole text.
class ElidedLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    // What the label shows at its present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace fw
