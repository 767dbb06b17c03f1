#pragma once

#include <QString>
#include <stdexcept>

// Where a restore found a backup file it cannot take: the file's name and the line of the record.
class BackupProblem : public std::runtime_error {
public:
    BackupProblem(const QString& file, int line, const QString& why)
        : std::runtime_error(why.toStdString()), m_file(file), m_line(line) {}

    // "Datei: Projects.csv, Zeile: 3", as the user reads it.
    QString place() const { return QStringLiteral("Datei: %1, Zeile: %2").arg(m_file).arg(m_line); }

private:
    QString m_file;
    int m_line;
};
