#include "db/CProjects.h"

#include "db/DatabaseFiles.h"
#include "db/Log.h"
#include "db/ReplacedReports.h"
#include "db/mdlMain_database.h"
#include "fw/Clock.h"
#include "fw/Database.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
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

QString staged(const QString& folder, const QString& name, const QString& mark) {
    return folder + name + QLatin1Char('.') + mark + kStaged;
}

void removeStaged(const QString& folder, const QStringList& names, const QString& mark) {
    for (const QString& name : names)
        QFile::remove(staged(folder, name, mark));
}

// Every database file of the old folder as a checked copy under a temporary name in the new
// folder; the names staged, or none when one copy failed (its siblings are removed again).
std::optional<QStringList> stageCopies(const QString& oldFolder, const QString& newFolder,
                                       const QString& mark) {
    QStringList names;
    for (const QString& name : databaseFiles()) {
        if (!QFileInfo::exists(oldFolder + name))
            continue;
        if (!DatabaseFiles::copyChecked(oldFolder + name, staged(newFolder, name, mark),
                                        fw::Database::defaultKey())) {
            removeStaged(newFolder, names, mark);
            return std::nullopt;
        }
        names << name;
    }
    return names;
}

// A file that belongs to a database of the folder beside the database itself (a journal left by
// a cut-off commit, changes that wait for the next start), or empty: a copy of the database alone
// would lose what it holds.
QString unsettled(const QString& folder) {
    for (const QString& name : databaseFiles()) {
        for (const QString& companion : DatabaseFiles::companions(folder + name)) {
            if (QFileInfo::exists(companion))
                return companion;
        }
    }
    return {};
}

// The database files that folder already holds, each with everything that belongs to it (its
// journal among them), are renamed beside themselves, all dated at, before the moved ones take
// their names: nothing of them stays beside the moved database. False when one could not be
// renamed; those renamed already then get their names back.
bool keepReplaced(const QString& folder, const QDateTime& at) {
    QList<std::pair<QString, QString>> kept; // each file and the name it was kept under
    const auto undo = [&kept] {
        for (const auto& [file, aside] : kept)
            DatabaseFiles::moveIntoPlace(aside, file);
    };
    for (const QString& name : databaseFiles()) {
        const QString file = folder + name;
        const QStringList ours = QStringList{file} + DatabaseFiles::companions(file);
        if (std::none_of(ours.begin(), ours.end(),
                         [](const QString& path) { return QFileInfo::exists(path); }))
            continue;
        const QString suffix = QLatin1Char('.') + QFileInfo(name).suffix();
        const QString keptAs =
            DatabaseFiles::freeStem(folder + QFileInfo(name).completeBaseName(),
                                    QLatin1String(DatabaseFiles::kReplaced), at, {suffix}) +
            suffix;
        const QStringList aside = QStringList{keptAs} + DatabaseFiles::companions(keptAs);
        for (qsizetype i = 0; i < ours.size(); ++i) {
            if (!QFileInfo::exists(ours[i]))
                continue;
            if (!DatabaseFiles::moveIntoPlace(ours[i], aside[i])) {
                qCWarning(lcDb) << "the database file in the way could not be renamed:" << ours[i];
                undo();
                return false;
            }
            kept.append({ours[i], aside[i]});
        }
    }
    return true;
}

// The report folder is copied; the old folder keeps its own, the new one the templates only it
// has, and those of its files that ours replace are kept under other names first.
bool copyReports(const QString& oldFolder, const QString& newFolder, const QDateTime& at) {
    const QString source = oldFolder + kReports;
    if (!QFileInfo(source).isDir())
        return true;
    const QString target = newFolder + kReports;
    QStringList kept;
    if (!ReplacedReports::keep(target, ReplacedReports::items(source, target), at, kept))
        return false;
    if (DatabaseFiles::copyFolderInto(source, target))
        return true;
    ReplacedReports::removeKept(kept);
    return false;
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

bool CProjects::CopyDeleteOldDatabases(const QString& oldFolder, const QString& newFolder,
                                       const QString& mark) {
    if (oldFolder.isEmpty() || newFolder.isEmpty() || !QFileInfo(newFolder).isDir() ||
        DatabaseFiles::sameFolder(oldFolder, newFolder))
        return false;
    if (const QString left = unsettled(oldFolder); !left.isEmpty()) {
        qCWarning(lcDb) << "the database is not moved while this belongs to it:" << left;
        return false;
    }
    const std::optional<QStringList> names = stageCopies(oldFolder, newFolder, mark);
    if (!names)
        return false;
    const QDateTime now = fw::Clock::now();
    if (!copyReports(oldFolder, newFolder, now) || !keepReplaced(newFolder, now)) {
        removeStaged(newFolder, *names, mark);
        return false;
    }
    for (const QString& name : *names) {
        if (!DatabaseFiles::moveIntoPlace(staged(newFolder, name, mark), newFolder + name)) {
            removeStaged(newFolder, *names, mark);
            return false;
        }
    }
    // The next start opens the new folder only once all of it is there. The old folder keeps its
    // files: a user who meant a copy still has the original.
    return mdlMain::WriteDatabaseFolderFile(newFolder).isEmpty();
}

void CProjects::RemoveStagedCopies(const QString& folder, const QString& mark) {
    removeStaged(folder, databaseFiles(), mark);
}

void CProjects::GetDBTemplate(const QString& targetFile) {
    DatabaseFiles::replaceByCopy(mdlMain::sgAppPath + QStringLiteral("DBTemplate/") + kDatabase,
                                 targetFile);
}
