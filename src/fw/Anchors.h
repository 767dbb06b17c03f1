#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

namespace fw {

// The window edges a control keeps its distance to when its window is resized.
enum Anchor { AnchorLeft = 1, AnchorTop = 2, AnchorRight = 4, AnchorBottom = 8 };

// Places the controls of a container at their design positions and keeps each control's distance
// to the edges it is anchored to: anchored left and right it grows with the width, anchored right
// only it moves with the right edge, otherwise it keeps its place; the same vertically.
class Anchors : public QObject {
    Q_OBJECT
public:
    Anchors(QWidget& container, QSize designSize);

    void place(QWidget* control, QRect design, int anchors);
    // Where a control anchored so stands in a container of that size.
    static QRect placed(QRect design, int anchors, QSize designSize, QSize size);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Placement {
        QWidget* control;
        QRect design;
        int anchors;
    };
    void relayout();

    QWidget& m_container;
    QSize m_design;
    QList<Placement> m_placements;
};

} // namespace fw
