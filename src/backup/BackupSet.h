#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The tables a backup set holds, one file each, and how each column is written.
namespace BackupSet {

enum class Kind {
    Number,     // keys and decimal numbers
    Integer,    // whole numbers
    Boolean,    // "1" or "0"
    Quoted,     // a text between double quotes, its ";" written "sesesese"
    Plain,      // a text as stored
    OptionText, // the text of an option: as stored, "\N" for none
};

// How a record whose text ran over several lines in a set written with the line breaks as they
// stood is read back: its lines are joined with a CR between them.
enum class Joined {
    No,             // every line is a record
    AtQuotedField,  // until a line holds a closing double quote followed by ";"
    AtClosingQuote, // until a line ends with a double quote (the only quoted field is the last)
};

struct Field {
    QString column;
    Kind kind;
};

struct File {
    QString name;  // the file's name in the backup folder, such as "Projects.csv"
    QString table; // the table it holds
    QList<Field> fields;
    // Only the address lines end with a ";" after their last field.
    bool closingSemicolon = false;
    // The option files leave out the rows of the access password and the backup settings.
    bool optionRows = false;
    Joined joined = Joined::No;
    // A set of an earlier version lacks the file: its table is then restored empty. The file
    // belongs to a set only where the set's list names it.
    bool optional = false;
};

// The seventeen files in the order they are written.
const QList<File>& files();
// The file names alone, in the same order.
QStringList fileNames();

} // namespace BackupSet
