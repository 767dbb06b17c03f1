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

QString told(const QString& folder, const Ways& ways) {
    QString text =
        QStringLiteral("Die Projektdatenbank im Ordner „%1“ lässt sich mit dem Schlüssel dieses "
                       "Programms nicht öffnen, ihre Sicherungskopie auch nicht: Sie gehört einem "
                       "anderen Benutzer oder ist beschädigt. KV-Horatally hat in diesem Ordner "
                       "nichts verändert.")
            .arg(native(folder));
    if (!ways.back.isEmpty())
        text += QStringLiteral(" „Zurück“ öffnet wieder die Datenbank im Ordner „%1“, mit der "
                               "KV-Horatally zuletzt gestartet ist, auch bei den nächsten Starts.")
                    .arg(native(ways.back));
    if (!ways.standard.isEmpty())
        text += (ways.standardHoldsDatabase
                     ? QStringLiteral(" „Standardordner“ öffnet die Datenbank im Ordner „%1“, "
                                      "auch bei den nächsten Starts.")
                     : QStringLiteral(" „Standardordner“ legt im Ordner „%1“ eine neue Datenbank "
                                      "an und öffnet sie, auch bei den nächsten Starts."))
                    .arg(native(ways.standard)) +
                QStringLiteral(" Einen anderen Ordner wählen Sie danach unter „Einstellungen › "
                               "Speicherort Datenbanken“.");
    if (ways.own)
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

Choice ask(const QString& folder, const Ways& ways) {
    QMessageBox box;
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(kTitle);
    const QString text = told(folder, ways);
    qCWarning(lcDb).noquote() << text;
    box.setText(text);
    const auto offer = [&box](bool offered, const char* caption, QMessageBox::ButtonRole role) {
        return offered ? box.addButton(QString::fromUtf8(caption), role) : nullptr;
    };
    QPushButton* back = offer(!ways.back.isEmpty(), "&Zurück", QMessageBox::AcceptRole);
    QPushButton* standard =
        offer(!ways.standard.isEmpty(), "&Standardordner", QMessageBox::AcceptRole);
    QPushButton* fresh = offer(ways.own, "&Neue Datenbank", QMessageBox::DestructiveRole);
    QPushButton* end = box.addButton(QStringLiteral("&Beenden"), QMessageBox::RejectRole);
    // The way on that writes nothing in this folder is the default; Escape and the window's
    // close end the start without writing anything.
    box.setDefaultButton(back ? back : standard ? standard : end);
    box.setEscapeButton(end);
    fw::Modal::exec(box);
    const QAbstractButton* clicked = box.clickedButton();
    if (!clicked)
        return Choice::End;
    if (clicked == back)
        return Choice::Back;
    if (clicked == standard)
        return Choice::Standard;
    return clicked == fresh ? Choice::New : Choice::End;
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
