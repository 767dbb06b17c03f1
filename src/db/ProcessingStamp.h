#pragma once

#include <QString>

class QDateTime;

// The date and time texts with which every written row is stamped: the long German date in its
// stored (escaped) form and the time of day followed by " Uhr".
struct ProcessingStamp {
    QString date;
    QString time;

    static ProcessingStamp of(const QDateTime& moment);
    static ProcessingStamp now();
};
