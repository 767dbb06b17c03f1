#pragma once

#include <QByteArray>
#include <QList>

namespace fw {

// The zone of the desktop's clock by a name the zone database knows, so that another desktop
// can read that clock too. A desktop may give none: TZ holds a rule ("CET-1CEST,M3.5.0,M10.5.0/3")
// or the path of a zone file, /etc/localtime is a copy rather than a link.
class DesktopZone {
public:
    // The name the desktop gives, where the zone database knows it; else that of the database's
    // zone whose file holds the same bytes as the desktop's zone file, a zone's own name before
    // a link's. Empty where there is none: a rule, a file of no zone of the database.
    static QByteArray name();
    // The zones of the database: those of the user's country first, then those that stand for a
    // zone of Windows.
    static QList<QByteArray> zones();
};

} // namespace fw
