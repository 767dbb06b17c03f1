#pragma once

#include <QByteArray>
#include <QString>

namespace fw {

// The text encodings of files the system reads and writes.
enum class Encoding { Utf8, MacRoman, WindowsAnsi };

QString decode(const QByteArray& bytes, Encoding encoding);
// The encoding a text file was most likely written in: UTF-8 when its bytes are valid UTF-8 (plain
// ASCII included), else Windows-1252 or MacRoman, whichever reads more of its bytes beyond ASCII
// as the letters and marks of Western European text; MacRoman when neither reads more.
Encoding guessEncoding(const QByteArray& bytes);
// The text in the encoding guessEncoding finds.
QString decodeGuessed(const QByteArray& bytes);
// Characters the encoding lacks become "?".
QByteArray encode(const QString& text, Encoding encoding);

// Whole text files; false or an empty text when the file cannot be read or written.
bool readTextFile(const QString& path, Encoding encoding, QString& text);
bool writeTextFile(const QString& path, const QString& text, Encoding encoding);

} // namespace fw
