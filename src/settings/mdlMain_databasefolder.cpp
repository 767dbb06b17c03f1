#include "settings/mdlMain_databasefolder.h"

#include "common/mdlMain_messages.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "fw/Folders.h"
#include "settings/Log.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace mdlMain {

QString sgOldDatabasePath;
QString sgNewDatabasePath;
bool bgCopyDelteOldDatabase = false;

namespace {

// Holds the folder a failed move was meant for, until the next start has told the user.
QString failureNote() {
    return fw::Folders::preferences() + QStringLiteral("KVDB-Umzug.txt");
}

void noteFailure(const QString& target) {
    QSaveFile note(failureNote());
    if (!note.open(QIODevice::WriteOnly) || note.write(target.toUtf8()) < 0 || !note.commit())
        qCWarning(lcSettings) << "the failed move could not be noted:" << note.errorString();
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
    QFile note(failureNote());
    if (!note.open(QIODevice::ReadOnly))
        return;
    const QString target = QString::fromUtf8(note.readAll());
    note.close();
    note.remove();
    MsgBox(true,
           QStringLiteral("Die Datenbank konnte beim letzten Beenden nicht in den Ordner „%1“ "
                          "verschoben werden. KV-Horatally arbeitet weiter mit der Datenbank im "
                          "Ordner „%2“; dort ist nichts verloren gegangen.")
               .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(sgDatabasePath)),
           QString(), QStringLiteral("KV-Horatally"));
}

} // namespace mdlMain
