#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// The local time zone of the tests while it lives ("Asia/Tokyo"); the one before comes back.
class LocalZone {
public:
    explicit LocalZone(const QByteArray& zone) : m_old(qgetenv("TZ")) { set(zone); }
    ~LocalZone() { set(m_old); }
    LocalZone(const LocalZone&) = delete;
    LocalZone& operator=(const LocalZone&) = delete;

private:
    static void set(const QByteArray& zone) {
        if (zone.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", zone);
        tzset();
    }
    QByteArray m_old;
};
