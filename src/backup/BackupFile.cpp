/*
 * Encodes lines into m_buffer and passes them on in large pieces, which a task on another thread
 * writes and adds to the checksum. At most one piece is under way: writeBuffer waits for the last
 * before it starts the next. An error in the task therefore surfaces at a later call, at the
 * latest in close(), and only after close() do size and checksum describe the whole file.
 */
#include "backup/BackupFile.h"

#include "backup/BackupError.h"
#include "fw/Encoding.h"
#include "fw/SafeFile.h"

#include <QFileInfo>
#include <QStorageInfo>
#include <cerrno>

namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");
constexpr qsizetype kBufferSize = 1 << 20;

bool isAscii(const QString& text) {
    for (QChar c : text) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

bool isAscii(QByteArrayView bytes) {
    for (const char c : bytes) {
        if (c & 0x80)
            return false;
    }
    return true;
}

// A character that MacRoman lacks does not survive the way there and back, so the texts differ.
bool fitsMacRoman(const QString& text) {
    return fw::decode(fw::encode(text, fw::Encoding::MacRoman), fw::Encoding::MacRoman) == text;
}

} // namespace

BackupFile::BackupFile(const QString& path) : m_file(path) {
    if (!m_file.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered))
        fail();
    // Restricted while the file is still empty, before any content reaches it.
    if (!m_file.setPermissions(QFile::ReadOwner | QFile::WriteOwner))
        fail();
    // A piece passes the limit by part of its last line; the extra room spares a reallocation for
    // that.
    m_buffer.reserve(kBufferSize + 4096);
    m_piece.reserve(kBufferSize + 4096);
}

void BackupFile::writeLine(const QString& line) {
    const QString text = line + QLatin1Char('\n');
    if (isAscii(text)) {
        write(text.toLatin1());
        return;
    }
    if (!m_utf8 && !fitsMacRoman(text))
        switchToUtf8();
    write(m_utf8 ? text.toUtf8() : fw::encode(text, fw::Encoding::MacRoman));
}

void BackupFile::writeLine(QByteArrayView utf8) {
    // An ASCII line is the same in MacRoman and UTF-8.
    if (!isAscii(utf8)) {
        writeLine(QString::fromUtf8(utf8));
        return;
    }
    write(utf8);
    write("\n");
}

void BackupFile::close() {
    writeBuffer();
    // writeBuffer only starts the last piece; flushing before it is done would miss it.
    finishWriting();
    if (!m_file.flush())
        fail();
    // The set takes its names by renames: a file not on the disk by then could stand empty under
    // its name after a power cut.
    if (!fw::SafeFile::syncFile(m_file))
        fail(qt_error_string(errno));
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        fail();
}

void BackupFile::write(QByteArrayView bytes) {
    m_buffer.append(bytes);
    m_size += bytes.size();
    if (m_buffer.size() >= kBufferSize)
        writeBuffer();
}

void BackupFile::writeBuffer() {
    finishWriting();
    if (m_buffer.isEmpty())
        return;
    // The swap hands the bytes over without a copy, and the emptied buffer keeps its room for the
    // next lines.
    m_piece.swap(m_buffer);
    m_buffer.resize(0);
    m_writing = std::async(std::launch::async, [this] {
        // An exception raised here is kept in the future and raised again by get() in
        // finishWriting.
        if (m_file.write(m_piece) != m_piece.size())
            fail();
        m_checksum.addData(m_piece);
    });
}

void BackupFile::finishWriting() {
    if (m_writing.valid())
        m_writing.get();
}

void BackupFile::switchToUtf8() {
    // All earlier lines must be in the file before it is read back and cut to nothing.
    writeBuffer();
    finishWriting();
    if (!m_file.flush() || !m_file.seek(0))
        fail();
    const QString written = fw::decode(m_file.readAll(), fw::Encoding::MacRoman);
    if (!m_file.resize(0) || !m_file.seek(0))
        fail();
    m_utf8 = true;
    // Size and checksum start again, since write() counts the mark and the converted text anew:
    // "ä" and its line end, 2 bytes in MacRoman, become 6 with the mark.
    m_size = 0;
    m_checksum.reset();
    write(kByteOrderMark + written.toUtf8());
}

void BackupFile::fail(QString cause) const {
    const QFileInfo file(m_file.fileName());
    // A write cut short by a full disk carries no cause of its own.
    if (cause.isEmpty())
        cause = QStorageInfo(file.absolutePath()).bytesAvailable() == 0
                    ? QStringLiteral("der Datenträger ist voll")
                    : m_file.errorString();
    throw BackupError(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden (%2).")
                          .arg(file.completeBaseName(), cause));
}
