#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QCryptographicHash>
#include <QFile>
#include <QString>
#include <future>

// One file of a backup set while it is written, line by line, readable by its owner only (a set
// holds the database's content in the clear). Lines are MacRoman; once a line holds a character
// MacRoman lacks, the whole file becomes UTF-8 with a byte-order mark, so that nothing is lost.
// Every failure raises BackupError naming the file (its name without the last suffix: the
// temporary suffix it is written under).
class BackupFile {
public:
    explicit BackupFile(const QString& path);
    BackupFile(const BackupFile&) = delete;
    BackupFile& operator=(const BackupFile&) = delete;

    void writeLine(const QString& line);
    // The line as UTF-8 bytes, without its line end.
    void writeLine(QByteArrayView utf8);
    // Writes what is buffered and closes the file.
    void close();
    // What the file holds once closed: its size and checksum.
    qint64 size() const { return m_size; }
    QByteArray checksum() const { return m_checksum.result(); }

private:
    void write(QByteArrayView bytes);
    // Hands what is buffered to the file and the checksum, beside the lines that follow.
    void writeBuffer();
    // Waits until the piece handed on is written; raises what its writing raised.
    void finishWriting();
    // Rewrites what was written so far as UTF-8 and goes on in UTF-8.
    void switchToUtf8();
    // Raises BackupError with cause, else the file's own or a full disk.
    [[noreturn]] void fail(QString cause = {}) const;

    QFile m_file;
    // Lines are gathered into large pieces: a line at a time costs more than the line.
    QByteArray m_buffer;
    bool m_utf8 = false;
    qint64 m_size = 0;
    QCryptographicHash m_checksum{QCryptographicHash::Sha1};
    // The piece being written and summed on a thread of its own; until it is done nothing else
    // touches the file or the checksum. Declared last: leaving, the writing ends first.
    QByteArray m_piece;
    std::future<void> m_writing;
};
