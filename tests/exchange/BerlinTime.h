#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

// The local time of the tests while it lives: Berlin, an hour ahead of UTC in March.
class BerlinTime {
public:
    BerlinTime() : m_old(qgetenv("TZ")) { set("Europe/Berlin"); }
    ~BerlinTime() { set(m_old); }
    BerlinTime(const BerlinTime&) = delete;
    BerlinTime& operator=(const BerlinTime&) = delete;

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
