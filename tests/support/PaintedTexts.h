#pragma once

#include <QFont>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

class QLineEdit;
class QWidget;

// A text as a widget paints it: the characters that reach the paint device (an elided text with
// its "…"), the font they are drawn in and where they stand, in the widget's coordinates.
struct PaintedText {
    QString text;
    QFont font;
    QPointF baseline; // the left end of the text's baseline
    QRectF extent;    // from the baseline's left end, the text's advance wide, ascent to descent
};

// Every text the widget paints (with its children) when it is drawn at its present size, in the
// order it paints them. A text the style or a delegate shortens is recorded as painted.
QList<PaintedText> paintedTexts(QWidget& widget);

// What keeps a one-line field from showing its whole text inside its frame as it paints it now:
// the text painted in its place, or how far the text reaches beyond the frame. Empty when it
// shows it whole.
QString fieldTextCut(QLineEdit& field);
