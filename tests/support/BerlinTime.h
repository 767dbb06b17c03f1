#pragma once

#include "support/LocalZone.h"

#include <QDateTime>

// The local time of the tests while it lives: Berlin, an hour ahead of UTC in winter and two in
// summer; its clock skips 02:00-03:00 on the last Sunday of March and repeats 02:00-03:00 on the
// last Sunday of October.
class BerlinTime : public LocalZone {
public:
    // The local moment of a UTC time ("2027-10-31T01:01:41").
    static QDateTime fromUtc(const char* iso) {
        QDateTime utc = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate);
        utc.setTimeSpec(Qt::UTC);
        return utc.toLocalTime();
    }

    BerlinTime() : LocalZone("Europe/Berlin") {}
};
