/*
 * Builds one backup line field by field at the end of the caller's byte array, choosing the form
 * of a cell by its column's kind and its storage. Where a kind and a storage have no form here,
 * the helpers return false and append() cuts the line back, so the caller gets a whole row or
 * nothing of it. Integers and whole reals share one digit routine; other reals go through a table
 * of texts that is kept from row to row.
 */
#include "backup/BackupRowBytes.h"

#include "backup/BackupLine.h"
#include "backup/BackupSet.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

using Storage = fw::Row::Storage;

// Whole numbers up to 2^53 are written with all their digits, as BackupLine::number() does.
constexpr qint64 kLargestExactWhole = qint64(1) << 53;
constexpr double kLargestWhole = double(kLargestExactWhole);
// Enough different fractions for any price list; beyond it the kept texts start again.
constexpr qsizetype kKeptFractions = 4096;

// The longest qint64, -9223372036854775808, has 20 characters, so 24 suffice and to_chars cannot
// fail. It writes no ending zero; the length comes from its end pointer.
void appendWhole(qint64 value, QByteArray& line) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    line.append(digits, result.ptr - digits);
}

// Must agree with the switch in appendMarked(), whose default branch takes any other character let
// through here for a ";".
bool isMarked(char c) {
    return c == '\\' || c == '\r' || c == '\n' || c == ';';
}

// The marks of BackupLine, byte by byte: they concern ASCII characters only, which UTF-8 never
// uses inside a longer character. The stretches between them go in whole.
void appendMarked(QByteArrayView text, BackupSet::Kind kind, QByteArray& line) {
    const char* from = text.begin();
    for (;;) {
        // For "a;b" the first pass adds "a" and the text for the mark, the second adds "b" and
        // returns: a\sb in a Plain field, aseseseseb in a Quoted one.
        const char* mark = std::find_if(from, text.end(), isMarked);
        line.append(from, mark - from);
        if (mark == text.end())
            return;
        switch (*mark) {
        case '\\':
            line.append("\\\\", 2);
            break;
        case '\r':
            line.append("\\r", 2);
            break;
        case '\n':
            line.append("\\n", 2);
            break;
        default:
            if (kind == BackupSet::Kind::Quoted)
                line.append("sesesese", 8);
            else
                line.append("\\s", 2);
        }
        from = mark + 1;
    }
}

} // namespace

bool BackupRowBytes::append(const fw::Row& row, QByteArray& line) {
    const qsizetype start = line.size();
    for (int i = 0; i < m_file.fields.size(); ++i) {
        if (i > 0)
            line.append(';');
        if (!appendField(m_file.fields[i].kind, row.cell(i + 1), line)) {
            // Earlier fields of this row may already be in line; what the caller had before start
            // stays.
            line.truncate(start);
            return false;
        }
    }
    if (m_file.closingSemicolon)
        line.append(';');
    return true;
}

bool BackupRowBytes::appendField(BackupSet::Kind kind, const fw::Row::Cell& cell,
                                 QByteArray& line) {
    const Storage storage = cell.storage;
    switch (kind) {
    case BackupSet::Kind::Number:
        return appendNumber(cell, line);
    case BackupSet::Kind::Integer:
    case BackupSet::Kind::Boolean:
        if (storage == Storage::Null)
            line.append("NULL", 4);
        else if (storage != Storage::Integer)
            return false;
        else if (kind == BackupSet::Kind::Integer)
            appendWhole(cell.integer, line);
        else
            line.append(cell.integer != 0 ? '1' : '0');
        return true;
    case BackupSet::Kind::Quoted:
    case BackupSet::Kind::Plain:
    case BackupSet::Kind::OptionText:
        break;
    }
    // A stored text \N comes out as \\N, because appendMarked() doubles the backslash, so it stays
    // apart from this sign for none.
    if (storage == Storage::Null && kind == BackupSet::Kind::OptionText) {
        line.append("\\N", 2);
        return true;
    }
    if (storage != Storage::Text && storage != Storage::Null)
        return false;
    // A null in a Quoted or Plain column is written like an empty text.
    const QByteArrayView text = storage == Storage::Text ? cell.utf8 : QByteArrayView();
    if (kind == BackupSet::Kind::Quoted)
        line.append('"');
    appendMarked(text, kind, line);
    if (kind == BackupSet::Kind::Quoted)
        line.append('"');
    return true;
}

bool BackupRowBytes::appendNumber(const fw::Row::Cell& cell, QByteArray& line) {
    switch (cell.storage) {
    case Storage::Null:
        line.append("NULL", 4);
        return true;
    case Storage::Integer: {
        // Beyond it of() writes the nearest double.
        const qint64 value = cell.integer;
        // Both bounds are included: 9007199254740992 is written here, 9007199254740993 is left to
        // of().
        if (value > kLargestExactWhole || value < -kLargestExactWhole)
            return false;
        appendWhole(value, line);
        return true;
    }
    case Storage::Real: {
        const double value = cell.real;
        // 12.0 becomes "12", while 12.5 goes to appendFraction(). The bound also keeps the cast
        // within qint64: 1e20 is whole, yet takes the other branch.
        if (value == std::trunc(value) && std::fabs(value) <= kLargestWhole)
            appendWhole(qint64(value), line);
        else
            appendFraction(value, line);
        return true;
    }
    case Storage::Text:
    case Storage::Blob:
        break;
    }
    return false;
}

void BackupRowBytes::appendFraction(double number, QByteArray& line) {
    auto kept = m_fractions.constFind(number);
    if (kept == m_fractions.cend()) {
        // Clearing ends the table's iterators, so it comes before the insert that sets kept anew.
        if (m_fractions.size() >= kKeptFractions)
            m_fractions.clear();
        kept = m_fractions.insert(number, BackupLine::number(number).toUtf8());
    }
    line.append(*kept);
}
