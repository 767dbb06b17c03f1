#pragma once

#include "fw/Progress.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace fw {

// The text encodings of files the system reads and writes.
enum class Encoding { Utf8, MacRoman, WindowsAnsi };

QString decode(const QByteArray& bytes, Encoding encoding);
// The text in the encoding a text file was most likely written in: UTF-8 when its bytes are valid
// UTF-8 (plain ASCII included), else Windows-1252 or MacRoman, whichever reads more of its bytes
// beyond ASCII as the letters and marks of Western European text; MacRoman when neither reads
// more.
QString decodeGuessed(const QByteArray& bytes);
// The same, read piece by piece: goOn hears how many bytes are read, of how many, at least every
// kProgressPiece bytes (a file not in UTF-8 is read once more for each legacy encoding); its false
// ends the reading with no text.
std::optional<QString> decodeGuessed(const QByteArray& bytes, const Progress& goOn);
// Characters the encoding lacks become "?".
QByteArray encode(const QString& text, Encoding encoding);
// Every character of the text has its own byte in the encoding: encoded and decoded again, it
// comes back as it was.
bool holds(Encoding encoding, QStringView text);

// Whole text files; false or an empty text when the file cannot be read or written. A file is
// replaced only by a whole new one.
bool readTextFile(const QString& path, Encoding encoding, QString& text);
bool writeTextFile(const QString& path, const QString& text, Encoding encoding);

} // namespace fw
