#pragma once

#include <QString>
#include <QVariantList>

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
// ";". A backslash in a field always starts one of these marks, case-sensitive:
//   \r  a carriage return      \n  a line feed      \s  a ";" in a text that is not quoted
//   \\  a backslash            \N  as the whole field of an option text: no text at all
// A quoted text writes its ";" as "sesesese". A number, integer or flag without a value is
// written NULL. A text column without a value other than an option text is written empty.
//
// Sets written with line breaks and ";" as they stood are read too: a backslash that starts no
// mark stays, a quoted text's "sesesese" in any letter case is its ";", and an option text
// "Null" is that text.
namespace BackupLine {

QString of(const BackupSet::File& file, const fw::Row& row);

// The values of a record of the file for its columns in their order, as the database takes them:
// what of() wrote. Fields beyond the columns are left aside. False when the record lacks a field,
// or a field is not of its column's kind (a number that is none, a quoted text without quotes).
bool valuesOf(const BackupSet::File& file, const QString& record, QVariantList& values);

// A key or decimal number: whole values without decimals, else the shortest text that reads back
// as the same number, with the regional decimal point.
QString number(const QVariant& value);

} // namespace BackupLine
