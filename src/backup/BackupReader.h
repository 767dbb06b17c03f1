#pragma once

#include "backup/BackupSet.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>

// Reads the records of one backup file in turn. A file that starts with a UTF-8 byte-order mark
// is UTF-8, any other MacRoman. Lines end at CR, LF or CR LF. In a set written with its line
// breaks as they stood, a record of a joined file runs over several lines; they come back joined
// with a CR between them. Empty lines at the end hold no record. Failures raise BackupProblem at
// the line being read.
class BackupReader {
public:
    BackupReader(const QString& path, const BackupSet::File& file);
    BackupReader(const BackupReader&) = delete;
    BackupReader& operator=(const BackupReader&) = delete;

    // False at the end of the file; else record is the next record and line the number of the
    // line it starts in.
    bool next(QString& record);
    int line() const { return m_recordLine; }

private:
    // The next line without its line end; false at the end of the file.
    bool readLine(QString& text);
    // Reads the next piece of the file into the buffer.
    void fill();
    bool onlyLineEndsLeft();
    // Whether a record ends with its first line, or with a line that continues it.
    bool firstLineEnds(const QString& line) const;
    bool continuationEnds(const QString& line) const;
    QString decoded(const QByteArray& bytes);

    const BackupSet::File& m_set;
    QFile m_file;
    QByteArray m_buffer;
    qsizetype m_position = 0;
    bool m_atEnd = false;
    bool m_utf8 = false;
    QStringDecoder m_macRoman;
    int m_line = 0;
    int m_recordLine = 0;
};
