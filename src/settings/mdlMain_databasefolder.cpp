#include "settings/mdlMain_databasefolder.h"

#include "common/mdlMain_messages.h"
#include "db/CProjects.h"
#include "db/DatabaseFiles.h"
#include "db/mdlMain_database.h"
#include "fw/Folders.h"
#include "fw/SafeFile.h"
#include "settings/Log.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>

namespace mdlMain {

QString sgOldDatabasePath;
QString sgNewDatabasePath;
bool bgCopyDelteOldDatabase = false;

namespace {

// The move under way, noted before its first copy: the folder it goes to and the mark of its
// staged copies. The note stays when the move does not reach its end (a failure, a kill), until
// the next start has told the user and removed what the move left. It lies in the preferences
// folder or, where that takes no file (the move may fail because "KVDB.ini" cannot be written
// there), in the folder in use, which the next start opens.
QStringList moveNotes() {
    const QString name = QStringLiteral("KVDB-Umzug.txt");
    return {fw::Folders::preferences() + name, sgDatabasePath + name};
}

void noteMove(const QString& target, const QString& mark) {
    for (const QString& path : moveNotes()) {
        QString reason;
        if (fw::SafeFile::write(path, (target + QLatin1Char('\n') + mark).toUtf8(), &reason))
            return;
        qCWarning(lcSettings) << "the move could not be noted in" << path << ":" << reason;
    }
}

// The lines of the note a move left, and no note any more.
QStringList takeMoveNote() {
    QStringList lines;
    for (const QString& path : moveNotes()) {
        QFile note(path);
        if (!note.open(QIODevice::ReadOnly))
            continue;
        if (lines.isEmpty())
            lines = QString::fromUtf8(note.readAll()).split(QLatin1Char('\n'));
        note.close();
        note.remove();
    }
    return lines;
}

} // namespace

void MoveDatabaseAtQuit() {
    if (!bgCopyDelteOldDatabase)
        return;
    const QString mark = QString::number(QRandomGenerator::global()->generate64(), 16);
    noteMove(sgNewDatabasePath, mark);
    if (CProjects().CopyDeleteOldDatabases(sgDatabasePath, sgNewDatabasePath, mark)) {
        qCInfo(lcSettings) << "database moved from" << sgDatabasePath << "to" << sgNewDatabasePath;
        takeMoveNote();
        return;
    }
    qCWarning(lcSettings) << "database not moved from" << sgDatabasePath << "to"
                          << sgNewDatabasePath;
}

void ReportFailedDatabaseMove() {
    const QStringList note = takeMoveNote();
    const QString target = note.value(0);
    // A start in the folder the move went to comes after its last step.
    if (target.isEmpty() || DatabaseFiles::sameFolder(target, sgDatabasePath))
        return;
    if (!note.value(1).isEmpty())
        CProjects::RemoveStagedCopies(target, note.value(1));
    MsgBox(true,
           QStringLiteral("Die Datenbank konnte beim letzten Beenden nicht in den Ordner „%1“ "
                          "verschoben werden. KV-Horatally arbeitet weiter mit der Datenbank im "
                          "Ordner „%2“; dort ist nichts verloren gegangen.")
               .arg(QDir::toNativeSeparators(target), QDir::toNativeSeparators(sgDatabasePath)),
           QString(), QStringLiteral("KV-Horatally"));
}

} // namespace mdlMain
