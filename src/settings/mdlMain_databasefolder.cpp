#include "settings/mdlMain_databasefolder.h"

#include "common/mdlMain_messages.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "fw/Folders.h"
#include "fw/SafeFile.h"
#include "settings/Log.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace mdlMain {

QString sgOldDatabasePath;
QString sgNewDatabasePath;
bool bgCopyDelteOldDatabase = false;

namespace {

// Hold the folder a failed move was meant for, until the next start has told the user: the note
// in the preferences folder, or, where that takes no file (the move may have failed because
// "KVDB.ini" could not be written there), the one in the folder in use, which the next start opens.
QStringList failureNotes() {
    const QString name = QStringLiteral("KVDB-Umzug.txt");
    return {fw::Folders::preferences() + name, sgDatabasePath + name};
}

void noteFailure(const QString& target) {
    for (const QString& path : failureNotes()) {
        QString reason;
        if (fw::SafeFile::write(path, target.toUtf8(), &reason))
            return;
        qCWarning(lcSettings) << "the failed move could not be noted in" << path << ":" << reason;
    }
}

} // namespace

void MoveDatabaseAtQuit() {
    if (!bgCopyDelteOldDatabase)
        return;
    if (CProjects().CopyDeleteOldDatabases(sgDatabasePath, sgNewDatabasePath)) {
        qCInfo(lcSettings) << "database moved from" << sgDatabasePath << "to" << sgNewDatabasePath;
        return;
    }
    qCWarning(lcSettings) << "database not moved from" << sgDatabasePath << "to"
                          << sgNewDatabasePath;
    noteFailure(sgNewDatabasePath);
}

void ReportFailedDatabaseMove() {
    QString target;
    for (const QString& path : failureNotes()) {
        QFile note(path);
        if (!note.open(QIODevice::ReadOnly))
            continue;
        if (target.isEmpty())
            target = QString::fromUtf8(note.readAll());
        note.close();
        note.remove();
    }
    if (target.isEmpty())
        return;
    MsgBox(true,
           QStringLiteral("Die Datenbank konnte beim letzten Beenden nicht in den Ordner „%1“ "
                          "verschoben werden. KV-Horatally arbeitet weiter mit der Datenbank im "
                          "Ordner „%2“; dort ist nichts verloren gegangen.")
               .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(sgDatabasePath)),
           QString(), QStringLiteral("KV-Horatally"));
}

} // namespace mdlMain
