#include "db/UnreadableDatabase.h"

#include "common/mdlMain_messages.h"
#include "db/CProjects.h"
#include "db/DatabaseFiles.h"
#include "db/Log.h"

#include <QDir>
#include <QFileInfo>

namespace UnreadableDatabase {
namespace {

const QString kTitle = QStringLiteral("KV-Horatally");

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Moves the file aside under a dated name when it exists; false when it stays in the way.
bool keepAside(const QString& file, const QString& word, QString& keptAs) {
    if (!QFileInfo::exists(file))
        return true;
    keptAs = DatabaseFiles::moveAside(file, word);
    if (keptAs.isEmpty())
        qCWarning(lcDb) << "Not moved aside:" << file;
    return !keptAs.isEmpty();
}

// What of the old database was kept, and where.
struct Kept {
    QString database;
    QString copy;
    QString backup;
};

// Tells where the old database, its safety copy and its backup set were kept.
void tellWhereKept(const Kept& kept) {
    QString text;
    if (!kept.database.isEmpty())
        text = QStringLiteral("Die alte Projektdatenbank bleibt unverändert erhalten unter „%1“.")
                   .arg(native(kept.database));
    if (!kept.copy.isEmpty())
        text += QStringLiteral(" Ihre Sicherungskopie bleibt unverändert erhalten unter „%1“.")
                    .arg(native(kept.copy));
    if (!kept.backup.isEmpty())
        text += QStringLiteral(" Ihre Datensicherung bleibt unverändert erhalten unter „%1“.")
                    .arg(native(kept.backup));
    if (text.isEmpty())
        return;
    qCInfo(lcDb).noquote() << text.trimmed();
    mdlMain::MsgBox(true, text.trimmed(), QString(), kTitle);
}

} // namespace

QString problem(const QString& folder) {
    return QStringLiteral("Die Projektdatenbank im Ordner „%1“ lässt sich mit dem Schlüssel "
                          "dieses Programms nicht öffnen, ihre Sicherungskopie auch nicht: Sie "
                          "gehört einem anderen Benutzer oder ist beschädigt. KV-Horatally hat "
                          "in diesem Ordner nichts verändert.")
        .arg(native(folder));
}

bool replaceByNew(const QString& folder, const QString& word, BackupSet backupSet) {
    // The old file, its safety copy and the backup set in its folder are kept under dated names:
    // a wrong key setting must not cost the data, and the new database's first safety copy and
    // backup would replace the old ones.
    Kept kept;
    if (!keepAside(folder + DatabaseFiles::kProjectsCopy, word, kept.copy) ||
        (backupSet == BackupSet::KeptAside &&
         !keepAside(folder + QStringLiteral("Backup"), word, kept.backup)) ||
        !keepAside(folder + DatabaseFiles::kProjectsFile, word, kept.database)) {
        tellWhereKept(kept);
        mdlMain::MsgBox(true,
                        QStringLiteral("Leider konnte keine Projekt-DB angelegt werden! Wenden "
                                       "Sie sich an den Support!"),
                        QString(), kTitle);
        return false;
    }
    tellWhereKept(kept);
    return CProjects().CreateProjectsDB(folder, true);
}

} // namespace UnreadableDatabase
