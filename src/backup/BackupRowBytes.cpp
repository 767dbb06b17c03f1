#include "backup/BackupRowBytes.h"

#include "backup/BackupLine.h"
#include "backup/BackupSet.h"
#include "fw/Row.h"

#include <charconv>
#include <cmath>

namespace {

// Whole numbers up to 2^53 are written with all their digits, as BackupLine::number() does.
constexpr qint64 kLargestExactWhole = qint64(1) << 53;
constexpr double kLargestWhole = double(kLargestExactWhole);
// Enough different fractions for any price list; beyond it the kept texts start again.
constexpr qsizetype kKeptFractions = 4096;

void appendWhole(qint64 value, QByteArray& line) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    line.append(digits, result.ptr - digits);
}

// The marks of BackupLine, byte by byte: they concern ASCII characters only, which UTF-8 never
// uses inside a longer character.
void appendMarked(QByteArrayView text, BackupSet::Kind kind, QByteArray& line) {
    const bool quoted = kind == BackupSet::Kind::Quoted;
    for (const char c : text) {
        switch (c) {
        case '\\':
            line.append("\\\\", 2);
            break;
        case '\r':
            line.append("\\r", 2);
            break;
        case '\n':
            line.append("\\n", 2);
            break;
        case ';':
            if (quoted)
                line.append("sesesese", 8);
            else
                line.append("\\s", 2);
            break;
        default:
            line.append(c);
        }
    }
}

} // namespace

bool BackupRowBytes::append(const fw::Row& row, QByteArray& line) {
    const qsizetype start = line.size();
    for (int i = 0; i < m_file.fields.size(); ++i) {
        if (i > 0)
            line.append(';');
        if (!appendField(row, i, line)) {
            line.truncate(start);
            return false;
        }
    }
    if (m_file.closingSemicolon)
        line.append(';');
    return true;
}

bool BackupRowBytes::appendField(const fw::Row& row, int index, QByteArray& line) {
    using Storage = fw::Row::Storage;
    const BackupSet::Kind kind = m_file.fields[index].kind;
    const int column = index + 1;
    const Storage storage = row.storage(column);
    switch (kind) {
    case BackupSet::Kind::Number:
        return appendNumber(row, column, storage, line);
    case BackupSet::Kind::Integer:
    case BackupSet::Kind::Boolean:
        if (storage == Storage::Null)
            line.append("NULL", 4);
        else if (storage != Storage::Integer)
            return false;
        else if (kind == BackupSet::Kind::Integer)
            appendWhole(row.integer(column), line);
        else
            line.append(row.integer(column) != 0 ? '1' : '0');
        return true;
    case BackupSet::Kind::Quoted:
    case BackupSet::Kind::Plain:
    case BackupSet::Kind::OptionText:
        break;
    }
    if (storage == Storage::Null && kind == BackupSet::Kind::OptionText) {
        line.append("\\N", 2);
        return true;
    }
    if (storage != Storage::Text && storage != Storage::Null)
        return false;
    const QByteArrayView text = storage == Storage::Text ? row.utf8(column) : QByteArrayView();
    if (kind == BackupSet::Kind::Quoted)
        line.append('"');
    appendMarked(text, kind, line);
    if (kind == BackupSet::Kind::Quoted)
        line.append('"');
    return true;
}

bool BackupRowBytes::appendNumber(const fw::Row& row, int column, fw::Row::Storage storage,
                                  QByteArray& line) {
    switch (storage) {
    case fw::Row::Storage::Null:
        line.append("NULL", 4);
        return true;
    case fw::Row::Storage::Integer: {
        // Beyond it of() writes the nearest double.
        const qint64 value = row.integer(column);
        if (value > kLargestExactWhole || value < -kLargestExactWhole)
            return false;
        appendWhole(value, line);
        return true;
    }
    case fw::Row::Storage::Real: {
        const double value = row.number(column);
        if (value == std::trunc(value) && std::fabs(value) <= kLargestWhole)
            appendWhole(qint64(value), line);
        else
            appendFraction(value, line);
        return true;
    }
    case fw::Row::Storage::Text:
    case fw::Row::Storage::Blob:
        break;
    }
    return false;
}

void BackupRowBytes::appendFraction(double number, QByteArray& line) {
    auto kept = m_fractions.constFind(number);
    if (kept == m_fractions.cend()) {
        if (m_fractions.size() >= kKeptFractions)
            m_fractions.clear();
        kept = m_fractions.insert(number, BackupLine::number(number).toUtf8());
    }
    line.append(*kept);
}
