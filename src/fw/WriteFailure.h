#pragma once

#include <QFileDevice>
#include <QString>

#include <cerrno>

namespace fw {

// Why a file could not be written, as the user reads it. A write or flush that a full disk cuts
// off after part of its bytes leaves Qt without a reason of its own ("Unbekannter Fehler"): the
// steps run through check() keep the system's reason of the first that failed, in the words Qt
// gives it ("Kein freier Speicherplatz auf dem Gerät vorhanden").
class WriteFailure {
public:
    // Runs a step that leaves errno set when it fails (a write, a flush, a sync); its result.
    template <typename Step> bool check(Step step) {
        errno = 0;
        if (step())
            return true;
        if (errno != 0 && m_system.isEmpty())
            m_system = qt_error_string(errno);
        return false;
    }
    // A checked step failed.
    bool failed() const { return !m_system.isEmpty(); }
    void clear() { m_system.clear(); }

    // In German: the folder is missing or write-protected, the file lacks the permission, or
    // "Die Datei lässt sich nicht schreiben (…)" with the system's reason, else the file's own.
    QString reason(const QFileDevice& file) const;

private:
    QString m_system;
};

} // namespace fw
