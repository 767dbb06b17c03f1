#pragma once

#include <QString>

class QVariant;

namespace BackupSet {
struct File;
}
namespace fw {
class Row;
}

// The text of one row in a backup file: its fields in the file's order, joined by ";".
//
// Nothing of a row may be lost, and the reader splits lines at line ends and fields at every
// ";". Stored texts hold no backslash (the storage escaping replaces it), so a backslash in a
// field always starts one of these marks, case-sensitive:
//   \r  a carriage return      \n  a line feed      \s  a ";" in a text that is not quoted
//   \N  as the whole field of an option text: no text at all
// A quoted text writes its ";" as "sesesese". A number, integer or flag without a value is
// written NULL. A text column without a value other than an option text is written empty.
namespace BackupLine {

QString of(const BackupSet::File& file, const fw::Row& row);

// A key or decimal number: whole values without decimals, else the shortest text that reads back
// as the same number, with the regional decimal point.
QString number(const QVariant& value);

} // namespace BackupLine
