#pragma once

#include <QMap>
#include <QPoint>
#include <QString>

class QTreeWidget;

// The point of a list's row (or, for -1, below its rows) in the list's viewport.
QPoint pointOf(const QTreeWidget& list, int row);

// Right-clicks the list at the point with a real mouse event and clicks the item of the menu that
// opens (Escape when that item is disabled). Each item's text with whether it was enabled.
QMap<QString, bool> rightClickChoosing(QTreeWidget& list, const QPoint& at, const QString& item);
