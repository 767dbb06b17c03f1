#pragma once

#include <QColor>
#include <QString>

namespace fw {

// The font and pen in force on a page surface. A new surface starts with these values.
struct PageStyle {
    QString font = QStringLiteral("System");
    double size = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = QColor(0, 0, 0);
    int penWidth = 1;
};

} // namespace fw
