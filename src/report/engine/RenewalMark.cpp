/*
 * Keeps a list of names in memory and in a small text file, one UTF-8 name per line. The
 * constructor loads it; add and remove change the list first and then bring the file in line
 * through store.
 */
#include "report/engine/RenewalMark.h"

#include "fw/SafeFile.h"
#include "report/engine/Log.h"

#include <QFile>

RenewalMark::RenewalMark(const QString& reportFolder)
    : m_path(reportFolder + QStringLiteral(" Renewal")) {
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.exists())
            qCWarning(lcReport) << "the renewal mark cannot be read:" << m_path
                                << file.errorString();
        return;
    }
    // The file ends with a line break, so the split yields an empty last piece, which is skipped.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            m_names << QString::fromUtf8(line);
    }
}

bool RenewalMark::add(const QString& name, QString* reason) {
    if (holds(name))
        return true;
    m_names << name;
    if (store(reason))
        return true;
    // Taken back, so that holds does not report a name that could not be stored.
    m_names.removeAll(name);
    return false;
}

void RenewalMark::remove(const QString& name) {
    if (!holds(name))
        return;
    m_names.removeAll(name);
    QString reason;
    // The name has left memory even so; the file keeps it for the next start to find.
    if (!store(&reason))
        qCWarning(lcReport).noquote() << "the renewal mark still names" << name << reason;
}

// Written whole before a copy is touched; an empty mark is no file at all.
bool RenewalMark::store(QString* reason) {
    if (!m_names.isEmpty())
        return fw::SafeFile::write(m_path, (m_names.join(QLatin1Char('\n')) + '\n').toUtf8(),
                                   reason);
    QFile file(m_path);
    if (!file.exists() || file.remove())
        return true;
    *reason = file.errorString();
    return false;
}
