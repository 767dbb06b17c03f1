#pragma once

#include <QString>
#include <QVariantList>

namespace fw {

// A statement that changed the database, with its values.
struct Change {
    QString sql;
    QVariantList params;
};

} // namespace fw
