#pragma once

#include <QString>

// The report templates of the report folder ("Reports" in the database folder) as the report
// editor reads, writes and deletes them. A template is a MacRoman text file; its pictures and
// counters lie in its resource folder, named after it without ".krpt" and with " Resources".
namespace ReportFiles {

// The report folder, ending with "/".
QString folder();
// A name that stays inside the report folder: not blank, no "/" or "\", no leading ".".
bool validName(const QString& name);
// The name with ".krpt" added when it lacks it.
QString withExtension(const QString& name);
QString resourceFolder(const QString& name);
// True when the report folder holds an item of that name.
bool exists(const QString& name);

enum class Read { Done, Missing, Failed };
// The template's text with its lines ending in line feeds and without the line end after the
// last line, which the writing adds again: a template saved unchanged keeps its bytes.
Read read(const QString& name, QString& text);

// The first character of the text that a template cannot hold (MacRoman lacks it); empty when
// there is none.
QString refusedCharacter(const QString& text);
// Writes the text and one line end, replacing an existing file only once the new one is whole;
// reason says why it was not.
bool write(const QString& name, const QString& text, QString* reason = nullptr);

// Deletes the template and its resource folder when that is empty (pictures and counters stay).
void remove(const QString& name);

} // namespace ReportFiles
