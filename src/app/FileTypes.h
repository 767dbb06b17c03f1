#pragma once

#include <QList>
#include <QString>

// The kinds of file the program reads and writes. Open and save dialogs ask for them by name;
// on this platform a registered type becomes a file-dialog filter (the Mac codes are kept but do
// nothing).
namespace FileTypes {

struct FileType {
    QString name;
    QString extensions;
    QString macType;
    QString macCreator;
    bool registered = false;
};

extern FileType pText;
extern FileType pCsv;
extern FileType pICS;
extern FileType pKVHT;

// Sets up and registers the four types; run once at start, before the application object.
void _Initialize();
// Hands the type to the registry unless it is registered already.
void Register(FileType& type);
// The registered types, in order of registration.
QList<const FileType*> Registered();
// The dialog filter of the registered type of that name, letter case ignored ("csv (*.csv)");
// the empty text for a name that no registered type has.
QString DialogFilter(const QString& name);

} // namespace FileTypes
