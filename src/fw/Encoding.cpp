#include "fw/Encoding.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>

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
    QStringEncoder encoder(nameOf(encoding));
    QByteArray bytes = encoder(text);
    // The converter writes the substitute control character for what it cannot encode.
    if (!text.contains(QChar(0x1a)))
        bytes.replace('\x1a', '?');
    return bytes;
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
