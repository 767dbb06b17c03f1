#include "settings/frmOptionsDialog.h"

#include "common/mdlMain_messages.h"
#include "db/mdlMain_database.h"
#include "report/engine/CounterFile.h"
#include "settings/Log.h"

#include <QDir>
#include <QLineEdit>

// The invoice and offer numbers: the counters that reports share, shown and set on "Ausdruck".

namespace {

QString counterFolder() {
    return CounterFile::sharedFolder(mdlMain::sgDatabasePath + QStringLiteral("Reports/"));
}

QString counterPath(const QString& name) {
    return CounterFile::path(counterFolder(), name);
}

} // namespace

void frmOptionsDialog::LoadGlobalResources() {
    for (Counter& counter : m_counters) {
        QString reason;
        const CounterFile::Read read =
            CounterFile::read(counterPath(counter.name), counter.loaded, &reason);
        counter.missing = read == CounterFile::Read::Missing;
        if (read == CounterFile::Read::Done)
            counter.field->setText(counter.loaded);
        else if (read == CounterFile::Read::Failed)
            qCWarning(lcSettings) << "counter not read:" << counter.name << reason;
    }
}

// Only a counter the user changed is written (or one that is missing): a report may have
// advanced the others since the window opened.
void frmOptionsDialog::SaveGlobalResources() {
    for (const Counter& counter : m_counters) {
        if (!counter.missing && counter.field->text() == counter.loaded)
            continue;
        // The start makes the folder; one removed since is made again.
        QDir().mkpath(counterFolder());
        QString reason;
        if (CounterFile::write(counterPath(counter.name), counter.field->text(), &reason))
            continue;
        mdlMain::MsgBox(true,
                        QStringLiteral("Der Zähler „%1“ konnte nicht gespeichert werden: %2")
                            .arg(counter.name, reason),
                        QString(), QStringLiteral("KV-Horatally"));
    }
}
