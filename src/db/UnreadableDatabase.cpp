#include "db/UnreadableDatabase.h"

#include "common/mdlMain_messages.h"
#include "db/CProjects.h"
#include "db/DatabaseFiles.h"
#include "db/Log.h"
#include "fw/Modal.h"

#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

namespace UnreadableDatabase {
namespace {

const QString kTitle = QStringLiteral("KV-Horatally");

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString told(const QString& folder, const QString& back, bool own) {
    QString text =
        QStringLiteral("Die Projektdatenbank im Ordner „%1“ lässt sich mit dem Schlüssel dieses "
                       "Programms nicht öffnen, ihre Sicherungskopie auch nicht: Sie gehört einem "
                       "anderen Benutzer oder ist beschädigt. KV-Horatally hat in diesem Ordner "
                       "nichts verändert.")
            .arg(native(folder));
    if (!back.isEmpty())
        text += QStringLiteral(" „Zurück“ öffnet wieder die Datenbank im Ordner „%1“, mit der "
                               "KV-Horatally zuletzt gestartet ist, auch bei den nächsten Starts.")
                    .arg(native(back));
    if (own)
        text +=
            QStringLiteral(" Ist es Ihre eigene Datenbank, legt „Neue Datenbank“ hier eine neue "
                           "an; die alte und ihre Sicherungskopie bleiben unter anderem Namen "
                           "erhalten.");
    return text + QStringLiteral(" „Beenden“ beendet KV-Horatally, ohne etwas zu schreiben.");
}

// Moves the file aside under a dated name when it exists; false when it stays in the way.
bool keepAside(const QString& file, QString& keptAs) {
    if (!QFileInfo::exists(file))
        return true;
    keptAs = DatabaseFiles::moveAside(file);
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

Choice ask(const QString& folder, const QString& back, bool own) {
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(kTitle);
    const QString text = told(folder, back, own);
    qCWarning(lcDb).noquote() << text;
    box.setText(text);
    QPushButton* backButton =
        back.isEmpty() ? nullptr
                       : box.addButton(QStringLiteral("&Zurück"), QMessageBox::AcceptRole);
    QPushButton* newButton =
        own ? box.addButton(QStringLiteral("&Neue Datenbank"), QMessageBox::DestructiveRole)
            : nullptr;
    QPushButton* end = box.addButton(QStringLiteral("&Beenden"), QMessageBox::RejectRole);
    // What changes nothing is the default, and the answer of Escape and of the window's close.
    box.setDefaultButton(backButton ? backButton : end);
    box.setEscapeButton(end);
    fw::Modal::exec(box);
    if (backButton && box.clickedButton() == backButton)
        return Choice::Back;
    if (newButton && box.clickedButton() == newButton)
        return Choice::New;
    return Choice::End;
}

bool replaceByNew(const QString& folder) {
    // The old file, its safety copy and the backup set in its folder are kept under dated names:
    // a wrong key setting must not cost the data, and the new database's first safety copy and
    // backup would replace the old ones.
    Kept kept;
    if (!keepAside(folder + DatabaseFiles::kProjectsCopy, kept.copy) ||
        !keepAside(folder + QStringLiteral("Backup"), kept.backup) ||
        !keepAside(folder + DatabaseFiles::kProjectsFile, kept.database)) {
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
