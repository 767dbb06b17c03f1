#include "db/CProjects.h"

#include "db/DatabaseFiles.h"
#include "db/Log.h"
#include "db/mdlMain_database.h"
#include "fw/Clock.h"
#include "fw/Database.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {

const QString kDatabase = QStringLiteral("HortalProjects.ht");
const QString kDatabaseCopy = QStringLiteral("HortalProjects.backup");
const QString kPlugInDatabase = QStringLiteral("PlugInDB.ht");
const QString kPlugInDatabaseCopy = QStringLiteral("PlugInDB.backup");
const QString kReports = QStringLiteral("Reports");

const QString kStaged = QStringLiteral(".kvhtmove");

const QStringList& databaseFiles() {
    static const QStringList names = {kDatabase, kDatabaseCopy, kPlugInDatabase,
                                      kPlugInDatabaseCopy};
    return names;
}

void removeStaged(const QString& newFolder, const QStringList& names) {
    for (const QString& name : names)
        QFile::remove(newFolder + name + kStaged);
}

// Every database file of the old folder as a checked copy under a temporary name in the new
// folder; the names staged, or none when one copy failed (its siblings are removed again).
std::optional<QStringList> stageCopies(const QString& oldFolder, const QString& newFolder) {
    QStringList staged;
    for (const QString& name : databaseFiles()) {
        if (!QFileInfo::exists(oldFolder + name))
            continue;
        if (!DatabaseFiles::copyChecked(oldFolder + name, newFolder + name + kStaged,
                                        fw::Database::defaultKey())) {
            removeStaged(newFolder, staged);
            return std::nullopt;
        }
        staged << name;
    }
    return staged;
}

// The database files that folder already holds are renamed beside themselves, all with one date,
// before the moved ones take their names. False when one could not be renamed; those renamed
// already then get their names back.
bool keepReplaced(const QString& folder) {
    const QDateTime now = fw::Clock::now();
    QList<std::pair<QString, QString>> kept; // each file and the name it was kept under
    for (const QString& name : databaseFiles()) {
        if (!QFileInfo::exists(folder + name))
            continue;
        const QString keptAs =
            DatabaseFiles::keepAside(folder + name, QLatin1String(DatabaseFiles::kReplaced), now);
        if (keptAs.isEmpty()) {
            qCWarning(lcDb) << "the database file in the way could not be renamed:"
                            << folder + name;
            for (const auto& [file, aside] : kept)
                DatabaseFiles::moveIntoPlace(aside, file);
            return false;
        }
        kept.append({folder + name, keptAs});
    }
    return true;
}

} // namespace

void CProjects::CreateBackupDB(const QString& databaseFolder, bool withCompact) {
    // Runs on the copy thread: it works on connections of its own, never the shared one.
    DatabaseFiles::snapshot(databaseFolder + kDatabase, databaseFolder + kDatabaseCopy,
                            fw::Database::defaultKey());
    CreateBackupPlugInDB(databaseFolder, withCompact);
}

void CProjects::CreateBackupPlugInDB(const QString& databaseFolder, bool /*withCompact*/) {
    const QString plugIns = databaseFolder + kPlugInDatabase;
    if (QFileInfo::exists(plugIns))
        DatabaseFiles::replaceByCopy(plugIns, databaseFolder + kPlugInDatabaseCopy);
}

bool CProjects::RestoreDB(const QString& databaseFolder) {
    try {
        mdlMain::gActiveProjectsDB.reset();
        const QString copy = databaseFolder + kDatabaseCopy;
        const QString file = databaseFolder + kDatabase;
        // Only a copy that opens with the key is put back; without one the caller must hear
        // that nothing was restored.
        if (!DatabaseFiles::opensWithKey(copy, fw::Database::defaultKey())) {
            qCWarning(lcDb) << "no safety copy that opens with the key in" << databaseFolder;
            return false;
        }
        // The unreadable file is kept under a dated name: a wrong key must not cost the data.
        if (QFileInfo::exists(file) && DatabaseFiles::moveAside(file).isEmpty()) {
            qCWarning(lcDb) << "the unreadable database could not be moved aside in"
                            << databaseFolder;
            return false;
        }
        if (DatabaseFiles::replaceByCopy(copy, file))
            return true;
        qCWarning(lcDb) << "the safety copy could not replace the database in" << databaseFolder;
        return false;
    } catch (const std::exception& error) {
        qCWarning(lcDb) << "the safety copy was not restored:" << error.what();
        return false;
    }
}

bool CProjects::CopyDeleteOldDatabases(const QString& oldFolder, const QString& newFolder) {
    if (oldFolder.isEmpty() || newFolder.isEmpty() || !QFileInfo(newFolder).isDir() ||
        DatabaseFiles::sameFolder(oldFolder, newFolder))
        return false;
    const std::optional<QStringList> staged = stageCopies(oldFolder, newFolder);
    if (!staged)
        return false;
    // The report folder is copied; the old folder keeps its own, the new one the templates only
    // it has.
    if ((QFileInfo(oldFolder + kReports).isDir() &&
         !DatabaseFiles::copyFolderInto(oldFolder + kReports, newFolder + kReports)) ||
        !keepReplaced(newFolder)) {
        removeStaged(newFolder, *staged);
        return false;
    }
    for (const QString& name : *staged) {
        if (!DatabaseFiles::moveIntoPlace(newFolder + name + kStaged, newFolder + name)) {
            removeStaged(newFolder, *staged);
            return false;
        }
    }
    // The next start opens the new folder only once all of it is there. The old folder keeps its
    // files: a user who meant a copy still has the original.
    return mdlMain::WriteDatabaseFolderFile(newFolder).isEmpty();
}

void CProjects::GetDBTemplate(const QString& targetFile) {
    DatabaseFiles::replaceByCopy(mdlMain::sgAppPath + QStringLiteral("DBTemplate/") + kDatabase,
                                 targetFile);
}
