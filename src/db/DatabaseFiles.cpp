/*
 * Copies and checks database files, renames them into place, looks into them, and words the German
 * messages for a file that cannot be written. snapshot and replaceByCopy fill a temporary file
 * beside the target and rename it over the target last, so a failure before the rename leaves the
 * old target as it was. replaceByCopy, copyTree and copyChecked go through copyBytes, while
 * snapshot goes through fw::Database::copyFile. The temporary name depends on the target alone, so
 * copies to one target must run one after another. cannotSave joins the reason from notSavedIn,
 * which may ask writeProblem, with the ending from savedAgainWhen.
 */
#include "db/DatabaseFiles.h"

#include "db/Log.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "fw/DatedName.h"
#include "fw/PendingChanges.h"
#include "fw/RecordSet.h"
#include "fw/SafeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace DatabaseFiles {
namespace {

// Appended to the whole target path, so the temporary file lies in the target's folder: rename()
// cannot cross file systems.
const QString kTemporarySuffix = QStringLiteral(".kvhttmp");
// How long the copy waits for a commit of another connection to finish.
constexpr int kBusyTimeoutMs = 30000;
// SQLite's result code of a failed file operation.
constexpr int kIoError = 10;
// How long the look into a file waits for another process's lock before calling it locked.
constexpr int kInspectWaitMs = 2000;

// The new name reaches the disk with the folder: a power cut after the call keeps it.
bool renameOver(const QString& from, const QString& to) {
    // rename() replaces an existing target in one step; QFile::rename would refuse one.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    fw::SafeFile::syncFolder(QFileInfo(to).absolutePath());
    return true;
}

// Why access() refused writing, in the user's words.
QString refusal(int error, const QString& folder) {
    switch (error) {
    case EROFS:
        return QStringLiteral("Das Laufwerk ist nur lesbar eingebunden.");
    case EACCES:
    case EPERM:
        // An empty folder means that the file itself was refused; otherwise the folder was, and
        // the sentence names it.
        return folder.isEmpty()
                   ? QStringLiteral("Die Datei ist schreibgeschützt.")
                   : QStringLiteral("Der Ordner „%1“ ist schreibgeschützt; die Datenbank legt "
                                    "dort beim Schreiben eine Hilfsdatei an.")
                         .arg(QDir::toNativeSeparators(folder));
    default:
        return QStringLiteral("Kein Schreibzugriff (Fehler %1).").arg(error);
    }
}

// The reason access() gives for refusing to write path, or 0.
int writeRefusal(const QString& path, int mode) {
    // errno is read within the same expression, before another call can overwrite it.
    return ::access(QFile::encodeName(path).constData(), mode) == 0 ? 0 : errno;
}

// A failed connect and a DatabaseError both count as not passed. SQLite answers a sound database
// with the single row "ok", otherwise with rows that describe the damage, so the first row
// decides.
bool passesIntegrityCheck(const QString& file, const QString& key) {
    fw::Database database;
    database.databaseFile = file;
    database.encryptionKey = key;
    try {
        return database.connect() &&
               database.select(QStringLiteral("PRAGMA integrity_check")).idxField(1).toString() ==
                   QLatin1String("ok");
    } catch (const fw::DatabaseError& error) {
        qCWarning(lcDb) << "Prüfung fehlgeschlagen:" << file << error.what();
        return false;
    }
}

} // namespace

void snapshot(const QString& source, const QString& target, const QString& key) {
    const QString temporary = target + kTemporarySuffix;
    QFile::remove(temporary);
    try {
        fw::Database::copyFile(source, temporary, key, kBusyTimeoutMs);
        // A failed rename is raised as a DatabaseError too, so it reaches the caller the same way
        // as a database failure; the handler below removes the temporary file in either case.
        if (!renameOver(temporary, target))
            throw fw::DatabaseError(QStringLiteral("Kopie nicht umbenannt: ") + target, kIoError);
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
}

bool replaceByCopy(const QString& source, const QString& target) {
    const QString temporary = target + kTemporarySuffix;
    QFile::remove(temporary);
    if (copyBytes(source, temporary) && renameOver(temporary, target))
        return true;
    QFile::remove(temporary);
    return false;
}

bool copyBytes(const QString& source, const QString& target) {
    QFile in(source);
    QFile out(target);
    // The source is opened first: if it is missing, the target is neither created nor emptied.
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // 1 << 20 is 1,048,576 bytes, so a file of 2.5 MiB is copied in three reads without being held
    // in memory whole.
    constexpr qint64 kChunk = 1 << 20;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(kChunk);
        // An empty chunk alone does not tell the end of the file from a failed read; error() does.
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            return false;
        if (out.write(chunk) != chunk.size())
            return false;
    }
    // The order matters: flush() hands Qt's buffer to the system before the sync, and sameContent,
    // which opens both files anew, could otherwise miss the last bytes.
    return in.error() == QFileDevice::NoError && out.flush() && fw::SafeFile::syncFile(out) &&
           out.setPermissions(in.permissions()) && sameContent(source, target);
}

bool copyTree(const QString& source, const QString& target) {
    // mkdir() fails for an existing folder, so a copy is never mixed into older content.
    if (!QDir().mkdir(target))
        return false;
    // Without the Hidden flag, entries whose names begin with a dot would be left out unnoticed.
    const QFileInfoList entries =
        QDir(source).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo& item : entries) {
        const QString copy = target + QLatin1Char('/') + item.fileName();
        if (!(item.isDir() ? copyTree(item.filePath(), copy) : copyBytes(item.filePath(), copy)))
            return false;
    }
    // Synced after its entries are made, so their names reach the disk; each subfolder has done
    // the same in its own call.
    fw::SafeFile::syncFolder(target);
    return true;
}

bool copyChecked(const QString& source, const QString& temporary, const QString& key) {
    QFile::remove(temporary);
    // The source decides how strict the check is: if it does not open with the key, the comparison
    // of bytes in copyBytes has to suffice.
    const bool database = opensWithKey(source, key);
    if (copyBytes(source, temporary) && (!database || passesIntegrityCheck(temporary, key)))
        return true;
    qCWarning(lcDb) << "Kopie nicht vollständig:" << source << temporary;
    QFile::remove(temporary);
    return false;
}

bool sameFolder(const QString& first, const QString& second) {
    const QString a = QFileInfo(first).canonicalFilePath();
    // The canonical path of something missing is empty; without this test two missing folders
    // would count as the same.
    return !a.isEmpty() && a == QFileInfo(second).canonicalFilePath();
}

bool opensWithKey(const QString& file, const QString& key) {
    // SQLite by default creates a missing file on opening, so a path that is no file is turned
    // away before connecting.
    if (!QFileInfo(file).isFile())
        return false;
    fw::Database database;
    database.databaseFile = file;
    database.encryptionKey = key;
    return database.connect();
}

QString moveAside(const QString& file, const QString& word) {
    const QFileInfo info(file);
    // "a.b.ht" is split into "a.b" and ".ht"; a name without a suffix gets no trailing dot.
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    const QString target =
        fw::DatedFreeName(info.absolutePath(), info.completeBaseName(), word, suffix);
    if (!renameOver(file, target))
        return {};
    // A journal left beside it goes with it: played into the file that takes its place, it would
    // mix two databases.
    const QString journal = file + QStringLiteral("-journal");
    // SQLite finds a journal by the database's name plus "-journal", so it takes the new name as
    // well. A failure here is just logged: the database has already moved, and the caller needs
    // its new path.
    if (QFileInfo::exists(journal) && !renameOver(journal, target + QStringLiteral("-journal")))
        qCWarning(lcDb) << "the journal of the file moved aside stays beside the database:"
                        << journal;
    return target;
}

QStringList companions(const QString& file) {
    QStringList result;
    for (const char* ending : {"-journal", "-wal", "-shm"})
        result << file + QLatin1String(ending);
    // Each kept file is followed directly by its journal, so equal positions in the lists of two
    // files correspond.
    for (const QString& kept : fw::PendingChanges::paths(file))
        result << kept << kept + QStringLiteral("-journal");
    return result;
}

bool sameContent(const QString& first, const QString& second) {
    QFile a(first);
    QFile b(second);
    // With equal sizes established, reaching the end of the first file is enough to end the loop;
    // two empty files count as the same.
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly) || a.size() != b.size())
        return false;
    constexpr qint64 kChunk = 1 << 20;
    while (!a.atEnd()) {
        if (a.read(kChunk) != b.read(kChunk))
            return false;
    }
    return true;
}

FileState inspect(const QString& file, const QString& key) {
    switch (fw::Database::inspectFile(file, key, kInspectWaitMs)) {
    case fw::Database::FileState::Tables:
        return FileState::Tables;
    case fw::Database::FileState::NoTables:
        return FileState::NoTables;
    case fw::Database::FileState::Locked:
        return FileState::Locked;
    // Any answer without a case above ends here, so a state added to fw::Database::FileState
    // counts as unreadable until it gets one.
    default:
        qCWarning(lcDb) << "Datenbankdatei nicht lesbar:" << file;
        return FileState::Unreadable;
    }
}

QString writeProblem(const QString& fileOrFolder) {
    const QFileInfo item(fileOrFolder);
    const QString folder = item.isDir() ? item.absoluteFilePath() : item.absolutePath();
    if (!item.isDir()) {
        // A path that does not exist is taken for a file: access() fails with ENOENT, 2 on Linux,
        // and the sentence ends in "(Fehler 2)".
        if (const int error = writeRefusal(item.absoluteFilePath(), W_OK))
            return refusal(error, QString());
    }
    // Creating the journal needs the right to enter the folder (X_OK) as well as to write in it.
    if (const int error = writeRefusal(folder, W_OK | X_OK))
        return refusal(error, folder);
    return {};
}

QString notSavedIn(const QString& file, fw::WriteProblems::Cause cause) {
    using Cause = fw::WriteProblems::Cause;
    if (cause == Cause::Locked)
        return QStringLiteral("KV-Horatally kann die Datei „%1“ nicht speichern: Ein anderes "
                              "Programm hält sie gesperrt, weil es sie gerade liest oder "
                              "schreibt.")
            .arg(QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath()));
    QString reason = cause == Cause::DiskFull
                         ? QStringLiteral("Auf dem Laufwerk ist kein Platz mehr frei.")
                         : writeProblem(file);
    // The rights are looked up now, after the failed save, and may show no obstacle; the user
    // still gets a reason.
    if (reason.isEmpty())
        reason = QStringLiteral("Die Datei oder ihr Ordner kann nicht beschrieben werden.");
    // Both values go into one arg() call, so a "%2" within the folder's name is not taken for a
    // placeholder.
    return QStringLiteral("KV-Horatally kann im Ordner „%1“ nicht speichern: %2")
        .arg(QDir::toNativeSeparators(QFileInfo(file).absolutePath()), reason);
}

QString savedAgainWhen(fw::WriteProblems::Cause cause) {
    switch (cause) {
    case fw::WriteProblems::Cause::DiskFull:
        return QStringLiteral("wieder Platz frei ist");
    case fw::WriteProblems::Cause::Locked:
        return QStringLiteral("das andere Programm sie freigibt");
    case fw::WriteProblems::Cause::NoWriteAccess:
        break;
    }
    return QStringLiteral("dort wieder geschrieben werden kann");
}

QString cannotSave(const QString& file, fw::WriteProblems::Cause cause) {
    // arg() applies to the second literal alone, which leaves percent signs in the path of the
    // first part untouched.
    return notSavedIn(file, cause) +
           QStringLiteral(" Ihre Änderungen und die laufende Zeiterfassung bleiben erhalten, "
                          "solange KV-Horatally läuft, und werden gespeichert, sobald %1.")
               .arg(savedAgainWhen(cause));
}

// The file must already be complete and synced: the rename syncs the folder, not the content. On
// failure it stays under its old name for the caller.
bool moveIntoPlace(const QString& from, const QString& target) {
    if (renameOver(from, target))
        return true;
    qCWarning(lcDb) << "Datei nicht umbenannt:" << from << target;
    return false;
}

void removeWithJournal(const QString& file) {
    // The journal goes first: a stop between the two steps then leaves no lone journal that SQLite
    // could take for that of a new file of this name.
    QFile::remove(file + QStringLiteral("-journal"));
    QFile::remove(file);
}

} // namespace DatabaseFiles
