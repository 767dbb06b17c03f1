#include "fw/Encoding.h"

#include "fw/TextEncoder.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>

namespace fw {
namespace {

// Qt's own converters lack both legacy encodings; Debian's ICU build supplies them by name.
const char* nameOf(Encoding encoding) {
    switch (encoding) {
    case Encoding::MacRoman:
        return "macintosh";
    case Encoding::WindowsAnsi:
        return "windows-1252";
    case Encoding::Utf8:
        break;
    }
    return "UTF-8";
}

bool isUtf8(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString text = utf8(bytes);
    return !utf8.hasError();
}

// How many characters beyond ASCII are ones that Western European text uses.
int westernCharacters(const QString& text) {
    static const QString common = QStringLiteral("äöüÄÖÜßéèêëàâáíìîïóòôúùûçñÉÈÀÇÑ€–—„“”‚‘’…•°§«»µ");
    int count = 0;
    for (const QChar c : text)
        if (c.unicode() > 0x7f && common.contains(c))
            ++count;
    return count;
}

} // namespace

Encoding guessEncoding(const QByteArray& bytes) {
    if (isUtf8(bytes))
        return Encoding::Utf8;
    return westernCharacters(decode(bytes, Encoding::WindowsAnsi)) >
                   westernCharacters(decode(bytes, Encoding::MacRoman))
               ? Encoding::WindowsAnsi
               : Encoding::MacRoman;
}

QString decodeGuessed(const QByteArray& bytes) {
    return decode(bytes, guessEncoding(bytes));
}

QString decode(const QByteArray& bytes, Encoding encoding) {
    QStringDecoder decoder(nameOf(encoding));
    return decoder(bytes);
}

QByteArray encode(const QString& text, Encoding encoding) {
    TextEncoder encoder(encoding);
    encoder.append(text);
    return encoder.bytes();
}

TextEncoder::TextEncoder(Encoding encoding) : m_encoder(nameOf(encoding)) {}

void TextEncoder::append(const QString& piece) {
    const QByteArray encoded = m_encoder.encode(piece);
    // Room grows by doubling: appending many short pieces must not copy the run each time.
    if (m_bytes.capacity() - m_bytes.size() < encoded.size())
        m_bytes.reserve(std::max(2 * m_bytes.capacity(), m_bytes.size() + encoded.size()));
    m_bytes.append(encoded);
    m_substituteInText = m_substituteInText || piece.contains(QChar(0x1a));
}

QByteArray TextEncoder::bytes() const {
    // The converter writes the substitute control character for what it cannot encode.
    if (m_substituteInText)
        return m_bytes;
    QByteArray bytes = m_bytes;
    bytes.replace('\x1a', '?');
    return bytes;
}

QByteArray TextEncoder::takeEncoded() {
    QByteArray taken;
    taken.swap(m_bytes);
    return taken;
}

bool readTextFile(const QString& path, Encoding encoding, QString& text) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    text = decode(file.readAll(), encoding);
    return true;
}

bool writeTextFile(const QString& path, const QString& text, Encoding encoding) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray bytes = encode(text, encoding);
    return file.write(bytes) == bytes.size();
}

} // namespace fw
