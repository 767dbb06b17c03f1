#pragma once

#include <QByteArray>
#include <QString>

// The files of an export are written whole or not at all: into a temporary file beside the
// target that replaces it only once every byte is on disk.
namespace ExportFile {

// False (and logged) when the file could not be written; an earlier file then stays as it was.
bool write(const QString& path, const QByteArray& bytes);

} // namespace ExportFile
