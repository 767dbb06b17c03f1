#pragma once

#include <QByteArray>
#include <QString>

namespace fw {

// The text encodings of files the system reads and writes.
enum class Encoding { Utf8, MacRoman, WindowsAnsi };

QString decode(const QByteArray& bytes, Encoding encoding);
// Characters the encoding lacks become "?".
QByteArray encode(const QString& text, Encoding encoding);

// Whole text files; false or an empty text when the file cannot be read or written.
bool readTextFile(const QString& path, Encoding encoding, QString& text);
bool writeTextFile(const QString& path, const QString& text, Encoding encoding);

} // namespace fw
