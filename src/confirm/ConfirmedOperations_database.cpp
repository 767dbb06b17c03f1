#include "confirm/ConfirmedOperations.h"

#include "common/mdlMain_messages.h"
#include "common/mdlMain_start.h"
#include "confirm/ConfirmHooks.h"
#include "confirm/Log.h"
#include "confirm/frmYesNo.h"
#include "confirm/mdlKernelExtensionsDesktop_confirm.h"
#include "db/CProjects.h"
#include "db/DatabaseFiles.h"
#include "db/mdlMain_database.h"
#include "fw/Cursor.h"

#include <QDir>
#include <QFileInfo>

namespace ConfirmedOperations {
namespace {

// Moves the file aside under a dated name when it exists; false when it stays in the way.
bool keepAside(const QString& file, QString& keptAs) {
    if (!QFileInfo::exists(file))
        return true;
    keptAs = DatabaseFiles::moveAside(file);
    if (keptAs.isEmpty())
        qCWarning(lcConfirm) << "Not moved aside:" << file;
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
                   .arg(QDir::toNativeSeparators(kept.database));
    if (!kept.copy.isEmpty())
        text += QStringLiteral(" Ihre Sicherungskopie bleibt unverändert erhalten unter „%1“.")
                    .arg(QDir::toNativeSeparators(kept.copy));
    if (!kept.backup.isEmpty())
        text += QStringLiteral(" Ihre Datensicherung bleibt unverändert erhalten unter „%1“.")
                    .arg(QDir::toNativeSeparators(kept.backup));
    if (text.isEmpty())
        return;
    qCInfo(lcConfirm).noquote() << text.trimmed();
    mdlMain::MsgBox(true, text.trimmed(), QString(), QStringLiteral("KV-Horatally"));
}

// Makes the new database; false (after its message) when none could be made.
bool replaceDatabase() {
    // The old file, its safety copy and the backup set in its folder are kept under dated names:
    // a wrong key setting must not cost the data, and the new database's first safety copy and
    // backup would replace the old ones.
    Kept kept;
    const QString folder = mdlMain::sgDatabasePath;
    if (!keepAside(folder + QStringLiteral("HortalProjects.backup"), kept.copy) ||
        !keepAside(folder + QStringLiteral("Backup"), kept.backup) ||
        !keepAside(folder + QStringLiteral("HortalProjects.ht"), kept.database)) {
        tellWhereKept(kept);
        mdlMain::MsgBox(true,
                        QStringLiteral("Leider konnte keine Projekt-DB angelegt werden! Wenden "
                                       "Sie sich an den Support!"),
                        QString(), QStringLiteral("KV-Horatally"));
        return false;
    }
    tellWhereKept(kept);
    return CProjects().CreateProjectsDB(folder, true);
}

} // namespace

void RestoreProjectsDB() {
    if (!CProjects().RestoreDB(mdlMain::sgDatabasePath)) {
        mdlKernelExtensionsDesktop::DisplayMessageYesNo(
            QStringLiteral("Leider konnte nicht auf die Projektdatenbank zugegriffen werden! "
                           "Wollen Sie eine neue Projektdatenbank anlegen? Achtung, die alte wird "
                           "hierbei überschrieben!"),
            QStringLiteral("Neue Projektdatenbank?"), QStringLiteral("NewProjectDB"), QString());
        return;
    }
    // The next start opens the copy. During the start the start ends the program itself.
    if (!mdlMain::bgFirstStart)
        ConfirmHooks::Quit();
}

void NewProjectDB(frmYesNo& window) {
    fw::Cursor::setWatch();
    const bool created = replaceDatabase();
    // During the start the start itself goes on with the new database, or ends the program.
    if (!mdlMain::bgFirstStart) {
        if (created)
            ConfirmHooks::AfterConnect();
        else
            ConfirmHooks::Quit();
    }
    fw::Cursor::setArrow();
    window.Close();
}

void StartBackup(frmYesNo& window) {
    fw::Cursor::setWatch();
    ConfirmHooks::hooks().StartBackup(QString(), true, false);
    fw::Cursor::setArrow();
    window.Close();
}

void StartRecover(frmYesNo& window) {
    fw::Cursor::setWatch();
    ConfirmHooks::hooks().StartRecover(QString(), false);
    ConfirmHooks::hooks().ReopenOptionsDialog();
    fw::Cursor::setArrow();
    window.Close();
}

} // namespace ConfirmedOperations
