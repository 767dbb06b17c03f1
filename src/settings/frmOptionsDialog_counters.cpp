#include "settings/frmOptionsDialog.h"

#include "common/mdlMain_messages.h"
#include "db/mdlMain_database.h"
#include "report/engine/CounterFile.h"
#include "report/engine/CounterSeries.h"
#include "settings/Log.h"

#include <QDir>
#include <QLineEdit>
#include <QTabBar>

#include <algorithm>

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
        if (read == CounterFile::Read::Done) {
            // Shown whole, however long the file's text: cut to the typing limit, it would be
            // stored cut on OK and number an invoice again.
            counter.field->setMaxLength(
                std::max(int(CounterFile::kMaxDigits), int(counter.loaded.size())));
            counter.field->setText(counter.loaded);
        } else if (read != CounterFile::Read::Missing)
            qCWarning(lcSettings) << "counter not read:" << counter.name << reason;
    }
}

bool frmOptionsDialog::CheckGlobalResources() {
    for (const Counter& counter : m_counters) {
        const QString typed = counter.field->text();
        if (typed == counter.loaded || (!typed.isEmpty() && CounterFile::holdsNumber(typed)))
            continue;
        mdlMain::MsgBox(true,
                        QStringLiteral("Die aktuelle %1 darf nur aus höchstens %2 Ziffern "
                                       "bestehen, z. B. 0099. Bitte erfassen Sie die Nummer "
                                       "erneut!")
                            .arg(counter.title, QString::number(CounterFile::kMaxDigits)),
                        QString(), QStringLiteral("KV-Horatally"));
        tabOptionsDialog->setCurrentIndex(Printing);
        counter.field->setFocus();
        return false;
    }
    return true;
}

// Only a counter the user changed is written: a report may have advanced the others since the
// window opened, and one that went missing stays missing until its number is typed (a print
// stops for it meanwhile; made anew empty, it would begin at 1 again).
void frmOptionsDialog::SaveGlobalResources() {
    for (const Counter& counter : m_counters) {
        if (counter.field->text() == counter.loaded)
            continue;
        QDir().mkpath(counterFolder());
        QString reason;
        if (CounterFile::write(counterPath(counter.name), counter.field->text(), &reason)) {
            CounterSeries::noteBegun(counter.name);
            continue;
        }
        mdlMain::MsgBox(true,
                        QStringLiteral("Der Zähler „%1“ konnte nicht gespeichert werden: %2")
                            .arg(counter.name, reason),
                        QString(), QStringLiteral("KV-Horatally"));
    }
}
