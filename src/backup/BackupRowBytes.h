#pragma once

#include "fw/Row.h"

#include <QByteArray>
#include <QHash>

namespace BackupSet {
enum class Kind;
struct File;
} // namespace BackupSet

// The text BackupLine::of() gives a row, made straight from the engine's values as UTF-8 bytes,
// for a file of many rows: no QVariant or QString per value. Values of an unusual storage (a
// number held as text, a blob, a whole number beyond 2^53) are left to BackupLine::of().
class BackupRowBytes {
public:
    explicit BackupRowBytes(const BackupSet::File& file) : m_file(file) {}

    // Appends the row's line without its line end; false, with line cut back, where the row
    // needs BackupLine::of().
    bool append(const fw::Row& row, QByteArray& line);

private:
    bool appendField(BackupSet::Kind kind, const fw::Row::Cell& cell, QByteArray& line);
    bool appendNumber(const fw::Row::Cell& cell, QByteArray& line);
    void appendFraction(double number, QByteArray& line);

    const BackupSet::File& m_file;
    // The texts of the fractions met so far: a set holds the same amounts and prices many times.
    QHash<double, QByteArray> m_fractions;
};
