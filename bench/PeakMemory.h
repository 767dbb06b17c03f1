#pragma once

#include <QByteArray>
#include <QFile>

// The process's peak resident memory (VmHWM) in MB, and its reset, so that a figure names the
// peak of one action rather than of the whole run.
inline double statusMegabytes(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toDouble() / 1024;
    }
    return 0;
}

inline double peakMegabytes() {
    return statusMegabytes("VmHWM");
}

// The resident memory now (VmRSS) in MB.
inline double residentMegabytes() {
    return statusMegabytes("VmRSS");
}

// From now on the peak counts from the memory in use now.
inline void resetPeakMemory() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}
