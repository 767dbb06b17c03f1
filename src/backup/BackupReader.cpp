/*
 * Reads a backup file record by record. fill() appends chunks to m_buffer, readLine() cuts the
 * next line off at m_position and decodes it, and next() joins lines while a quoted text is still
 * open, as the file's joined rule tells. Failures raise BackupProblem with the file's name and a
 * line.
 */
#include "backup/BackupReader.h"

#include "backup/BackupProblem.h"

#include <QFileInfo>
#include <algorithm>

namespace {

constexpr qint64 kChunk = 64 * 1024;
const QByteArray kByteOrderMark("\xEF\xBB\xBF");

// The first CR or LF at or after from; -1 when there is none.
qsizetype lineBreak(const QByteArray& bytes, qsizetype from) {
    const char* begin = bytes.constData();
    const char* end = begin + bytes.size();
    const char* found =
        std::find_if(begin + from, end, [](char c) { return c == '\n' || c == '\r'; });
    return found == end ? -1 : found - begin;
}

bool isAscii(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) == 0; });
}

} // namespace

BackupReader::BackupReader(const QString& path, const BackupSet::File& file)
    : m_set(file), m_file(path), m_macRoman("macintosh", QStringDecoder::Flag::Stateless) {
    if (!m_file.open(QIODevice::ReadOnly))
        throw BackupProblem(QFileInfo(path).fileName(), 1, m_file.errorString());
    fill();
    if (m_buffer.startsWith(kByteOrderMark)) {
        m_utf8 = true;
        // Reading starts behind the mark, which would otherwise become part of the first field.
        m_position = kByteOrderMark.size();
    }
}

bool BackupReader::next(QString& record) {
    // An empty line with more content after it still counts as a record; only those at the end are
    // dropped.
    if (!readLine(record) || (record.isEmpty() && onlyLineEndsLeft()))
        return false;
    // Kept before further lines are joined, so that an error names the line where the record
    // starts.
    m_recordLine = m_line;
    if (firstLineEnds(record))
        return true;
    QString line;
    do {
        if (!readLine(line))
            throw BackupProblem(QFileInfo(m_file.fileName()).fileName(), m_recordLine,
                                QStringLiteral("the file ends inside a quoted text"));
        // Whatever line end stood in the file, the joined text gets a single CR.
        record += QLatin1Char('\r') + line;
    } while (!continuationEnds(line));
    return true;
}

// An edited file may end with empty lines: they hold no record.
bool BackupReader::onlyLineEndsLeft() {
    for (;;) {
        for (qsizetype i = m_position; i < m_buffer.size(); ++i)
            if (m_buffer[i] != '\r' && m_buffer[i] != '\n')
                return false;
        if (m_atEnd)
            return true;
        // Only bytes that readLine() has consumed are dropped, so a line found later is still
        // there to be read.
        fill();
    }
}

bool BackupReader::firstLineEnds(const QString& line) const {
    switch (m_set.joined) {
    case BackupSet::Joined::No:
        return true;
    case BackupSet::Joined::AtClosingQuote:
        return line.endsWith(QLatin1Char('"'));
    case BackupSet::Joined::AtQuotedField:
        break;
    }
    // The closing quote of the first quoted field, searched from its opening quote on.
    const qsizetype opening = line.indexOf(QLatin1String(";\""));
    // Starting at the opening quote passes over the end of an earlier quoted field: in "a";"b the
    // quote after a would otherwise seem to close the text that begins with b.
    return line.indexOf(QLatin1String("\";"), opening < 0 ? 0 : opening + 1) >= 0;
}

bool BackupReader::continuationEnds(const QString& line) const {
    if (m_set.joined == BackupSet::Joined::AtClosingQuote)
        return line.endsWith(QLatin1Char('"'));
    // The quote is already open here, so the first one followed by ";" closes it.
    return line.contains(QLatin1String("\";"));
}

bool BackupReader::readLine(QString& text) {
    for (;;) {
        qsizetype end = lineBreak(m_buffer, m_position);
        // A CR at the end of what is read may be the first half of CR LF.
        const bool needMore = end < 0 || (end == m_buffer.size() - 1 && m_buffer[end] == '\r');
        if (needMore && !m_atEnd) {
            // fill() moves the unread bytes to the front, so the line end is searched afresh
            // afterwards.
            fill();
            continue;
        }
        // A last line without a line end still counts; a file that ends with one yields no extra
        // empty line.
        if (end < 0) {
            if (m_position >= m_buffer.size())
                return false;
            end = m_buffer.size();
        }
        text = decoded(m_buffer.mid(m_position, end - m_position));
        m_position = std::min(end + 1, m_buffer.size());
        // CR LF is one line end: in "ab", CR, LF, "cd" the position goes from 0 to 3 and then to
        // 4.
        if (end + 1 < m_buffer.size() && m_buffer[end] == '\r' && m_buffer[end + 1] == '\n')
            ++m_position;
        ++m_line;
        return true;
    }
}

void BackupReader::fill() {
    m_buffer.remove(0, std::min(m_position, m_buffer.size()));
    m_position = 0;
    const QByteArray chunk = m_file.read(kChunk);
    // An empty read means either the end or a failure; only the file's error tells them apart. The
    // line named is the one after the last complete line.
    if (chunk.isEmpty() && m_file.error() != QFileDevice::NoError)
        throw BackupProblem(QFileInfo(m_file.fileName()).fileName(), m_line + 1,
                            m_file.errorString());
    if (chunk.isEmpty())
        m_atEnd = true;
    m_buffer += chunk;
}

// Gets whole lines only, so a character of several bytes is never split between two chunks.
QString BackupReader::decoded(const QByteArray& bytes) {
    if (m_utf8)
        return QString::fromUtf8(bytes);
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    return m_macRoman(bytes);
}
