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
        qCWarning(lcConfirm) << "The unreadable database could not be moved aside:" << file;
    return !keptAs.isEmpty();
}

// Tells where the old database and its safety copy were kept.
void tellWhereKept(const QString& database, const QString& copy) {
    QString text;
    if (!database.isEmpty())
        text = QStringLiteral("Die alte Projektdatenbank bleibt unverändert erhalten unter „%1“.")
                   .arg(QDir::toNativeSeparators(database));
    if (!copy.isEmpty())
        text += QStringLiteral(" Ihre Sicherungskopie bleibt unverändert erhalten unter „%1“.")
                    .arg(QDir::toNativeSeparators(copy));
    if (!text.isEmpty())
        mdlMain::MsgBox(true, text.trimmed(), QString(), QStringLiteral("KV-Horatally"));
}

// Makes the new database; false (after its message) when none could be made.
bool replaceDatabase() {
    // The old file and its safety copy are kept under dated names: a wrong key setting must not
    // cost the data, and the new database's first safety copy would replace the old copy.
    QString keptCopy;
    QString keptDatabase;
    if (!keepAside(mdlMain::sgDatabasePath + QStringLiteral("HortalProjects.backup"), keptCopy) ||
        !keepAside(mdlMain::sgDatabasePath + QStringLiteral("HortalProjects.ht"), keptDatabase)) {
        tellWhereKept(keptDatabase, keptCopy);
        mdlMain::MsgBox(true,
                        QStringLiteral("Leider konnte keine Projekt-DB angelegt werden! Wenden "
                                       "Sie sich an den Support!"),
                        QString(), QStringLiteral("KV-Horatally"));
        return false;
    }
    tellWhereKept(keptDatabase, keptCopy);
    return CProjects().CreateProjectsDB(mdlMain::sgDatabasePath, true);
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
