#include "fw/Encoding.h"

#include "fw/SafeFile.h"
#include "fw/TextEncoder.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <bitset>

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

// The end of the piece that begins at from: kProgressPiece bytes on, moved back to the start of
// a UTF-8 sequence, so that no character of valid UTF-8 is cut in two.
qsizetype pieceEnd(const QByteArray& bytes, qsizetype from) {
    qsizetype end = std::min(from + kProgressPiece, bytes.size());
    for (int back = 0; back < 3 && end < bytes.size() && (uchar(bytes[end]) & 0xc0) == 0x80; ++back)
        --end;
    return end;
}

// The bytes read piece by piece, goOn told after each (as done of the pass'th of passes readings
// of the bytes); none once it says stop, or once a piece is no valid text of the encoding when
// strict. Each piece is decoded by itself: only the first loses a byte-order mark.
std::optional<QString> decodePieces(const QByteArray& bytes, const char* encoding, bool strict,
                                    const Progress& goOn, int pass = 0, int passes = 1) {
    using Flag = QStringDecoder::Flag;
    QStringDecoder first(encoding, Flag::Stateless);
    QStringDecoder later(encoding, Flag::Stateless | Flag::ConvertInitialBom);
    QString text;
    text.reserve(bytes.size());
    for (qsizetype from = 0; from < bytes.size();) {
        const qsizetype end = pieceEnd(bytes, from);
        QStringDecoder& decoder = from == 0 ? first : later;
        text += decoder.decode(QByteArrayView(bytes).sliced(from, end - from));
        if (strict && decoder.hasError())
            return std::nullopt;
        if (goOn && !goOn(pass * bytes.size() + end, passes * bytes.size()))
            return std::nullopt;
        from = end;
    }
    return text;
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

// The characters that the encoding has: ASCII, and what its bytes above 0x7F decode into and
// encode back from.
std::bitset<0x10000> charactersOf(Encoding encoding) {
    std::bitset<0x10000> held;
    for (char16_t c = 0; c < 0x80; ++c)
        held.set(c);
    for (int byte = 0x80; byte <= 0xff; ++byte) {
        const QByteArray one(1, char(byte));
        const QString character = decode(one, encoding);
        if (character.size() == 1 && encode(character, encoding) == one)
            held.set(character.at(0).unicode());
    }
    return held;
}

} // namespace

QString decodeGuessed(const QByteArray& bytes) {
    return *decodeGuessed(bytes, {});
}

std::optional<QString> decodeGuessed(const QByteArray& bytes, const Progress& goOn) {
    bool stopped = false;
    const Progress heard = noting(goOn, stopped);
    if (std::optional<QString> utf8 = decodePieces(bytes, nameOf(Encoding::Utf8), true, heard))
        return utf8;
    if (stopped)
        return std::nullopt;
    const std::optional<QString> windows =
        decodePieces(bytes, nameOf(Encoding::WindowsAnsi), false, heard, 0, 2);
    if (!windows)
        return std::nullopt;
    std::optional<QString> macRoman =
        decodePieces(bytes, nameOf(Encoding::MacRoman), false, heard, 1, 2);
    if (!macRoman)
        return std::nullopt;
    return westernCharacters(*windows) > westernCharacters(*macRoman) ? *windows : *macRoman;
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

bool holds(Encoding encoding, QStringView text) {
    if (encoding == Encoding::Utf8)
        return true;
    static const std::bitset<0x10000> macRoman = charactersOf(Encoding::MacRoman);
    static const std::bitset<0x10000> windows = charactersOf(Encoding::WindowsAnsi);
    const std::bitset<0x10000>& held = encoding == Encoding::MacRoman ? macRoman : windows;
    return std::all_of(text.begin(), text.end(),
                       [&held](QChar c) { return c.unicode() < 0x80 || held.test(c.unicode()); });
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
    return SafeFile::write(path, encode(text, encoding));
}

} // namespace fw
