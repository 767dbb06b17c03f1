/*
 * Fills four global records and keeps their addresses in one list, which DialogFilter searches by
 * name. A type that has not gone through Register is not found there.
 */
#include "app/FileTypes.h"

namespace FileTypes {

FileType pText;
FileType pCsv;
FileType pICS;
FileType pKVHT;

namespace {

// Holds addresses, not copies, so a registered type must live as long as the list. The static
// inside the function is made at first use, whatever the order in which globals are set up.
QList<const FileType*>& registry() {
    static QList<const FileType*> types;
    return types;
}

void setUp(FileType& type, const char* name, const char* extensions, const char* macType,
           const char* macCreator) {
    type.name = QString::fromUtf8(name);
    type.extensions = QString::fromUtf8(extensions);
    type.macType = QString::fromUtf8(macType);
    type.macCreator = QString::fromUtf8(macCreator);
    Register(type);
}

} // namespace

void _Initialize() {
    setUp(pText, "text", ".txt", "TEXT", "R*ch");
    setUp(pCsv, "csv", ".csv", "", "");
    setUp(pICS, "ICS", ".ics", "wrbt", "APPL");
    setUp(pKVHT, "KVHT", "ht", "KVHT", "KVHT");
}

void Register(FileType& type) {
    if (type.registered)
        return;
    registry() << &type;
    type.registered = true;
}

QList<const FileType*> Registered() {
    return registry();
}

QString DialogFilter(const QString& name) {
    for (const FileType* type : registry()) {
        if (type->name.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // The pattern supplies its own dot: ".txt" gives "text (*.txt)", and "ht", which has none,
        // gives "KVHT (*.ht)".
        QString extension = type->extensions;
        if (extension.startsWith(QLatin1Char('.')))
            extension.remove(0, 1);
        return QStringLiteral("%1 (*.%2)").arg(type->name, extension);
    }
    return {};
}

} // namespace FileTypes
