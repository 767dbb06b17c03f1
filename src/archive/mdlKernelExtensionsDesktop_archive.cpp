#include "archive/mdlKernelExtensionsDesktop_archive.h"

#include "archive/CArchive.h"
#include "archive/Log.h"
#include "archive/frmProjArchive.h"
#include "archive/mdlMain_archive.h"
#include "common/mdlMain_messages.h"
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "fw/Savepoint.h"
#include "projects/NavigatorRows.h"
#include "projects/ProjectList.h"
#include "projects/frmProjSwitch.h"
#include "view/MainView.h"
#include "view/mdlMain_view.h"

namespace mdlKernelExtensionsDesktop {
namespace {

void message(const QString& text) {
    mdlMain::MsgBox(true, text, QString(), QStringLiteral("KV-Horatally"));
}

const QString kInProjectSet =
    QStringLiteral("Dieses Projekt ist in einer Projektgruppe vorhanden! Bitte entfernen Sie das "
                   "Projekt aus der Projektgruppe bevor Sie es löschen!");
const QString kAlreadyArchived = QStringLiteral(
    "Dieses Projekt ist bereits im Archiv vorhanden! Bitte löschen Sie das vorhandene!");
const QString kAlreadyLive =
    QStringLiteral("Dieses Projekt ist bereits vorhanden! Bitte vergeben Sie einen anderen Namen!");

// The kind of the navigator entry of that name: its selected row's when that is the entry (a
// dragged row is the selected one), else a project when a live project has the name.
bool navigatorEntryIsSet(const QString& name) {
    if (frmProjSwitch::exists()) {
        const ProjectList& list = *frmProjSwitch::instance().lstProjects;
        const int row = list.ListIndex();
        if (row >= 0 && list.Cell(row, 0) == name)
            return list.Cell(row, 1) == NavigatorRows::kSet;
    }
    return !CProjects().IsProjectAvailable(name);
}

// The kind of the archive entry of that name, taken the same way from the archive window.
bool archiveEntryIsSet(const QString& name) {
    if (frmProjArchive::exists()) {
        const frmProjArchive& window = frmProjArchive::instance();
        if (window.selectedName() == name)
            return window.selectedIsSet();
    }
    return !CArchive::IsInArchive(name, false);
}

// After an archiving the program has no active project or set and an empty main list.
void leaveWithoutTarget() {
    if (MainView::Exists()) {
        if (fw::ListBox* list = MainView::List())
            list->DeleteAllRows();
        MainView::SetTitle(QStringLiteral("KV-Horatally"));
    }
    mdlMain::sgActiveProject.clear();
    mdlMain::sgActiveProjectSet.clear();
}

enum class Archiving { Moved, InProjectSet, AlreadyArchived, NotMoved };

Archiving archive(const QString& name, bool isSet) {
    if (!isSet && CProjectSets().IsProjectInProjectSet(name))
        return Archiving::InProjectSet;
    mdlMain::ShowArchive();
    // An entry of the other kind with the same name is no obstacle.
    if (CArchive::IsInArchive(name, isSet))
        return Archiving::AlreadyArchived;
    const bool moved =
        isSet ? CArchive().AddToArchive(QString(), name) : CArchive().AddToArchive(name, QString());
    return moved ? Archiving::Moved : Archiving::NotMoved;
}

} // namespace

bool AddNewObjectInArchive(const QString& name) {
    fw::Database& db = mdlMain::ActiveConnection();
    const bool isSet = navigatorEntryIsSet(name);
    Archiving outcome;
    try {
        // The default project is cleared whatever follows; a refused move undoes that too.
        fw::Savepoint step(db);
        CProjects().SetDefaultProject(QString());
        outcome = archive(name, isSet);
        step.release();
    } catch (const std::exception& error) {
        qCWarning(lcArchive) << "archiving" << name
                             << "was refused, nothing moved:" << error.what();
        message(QStringLiteral("Das Projekt bzw. die Projektgruppe konnte nicht ins Archiv "
                               "verschoben werden. Es wurde nichts verändert."));
        return false;
    }
    if (outcome == Archiving::InProjectSet) {
        message(kInProjectSet);
        return false;
    }
    if (outcome == Archiving::AlreadyArchived)
        message(kAlreadyArchived);
    leaveWithoutTarget();
    db.commit();
    return outcome == Archiving::Moved;
}

bool AddNewObjectInProjectSwitcher(const QString& name) {
    fw::Database& db = mdlMain::ActiveConnection();
    const bool isSet = archiveEntryIsSet(name);
    // Every live entry counts, set members too, which the navigator shows only inside their set.
    const bool live =
        isSet ? CProjectSets().IsProjectSetAvailable(name) : CProjects().IsProjectAvailable(name);
    bool restored = false;
    if (live) {
        message(kAlreadyLive);
    } else {
        try {
            restored = isSet ? CArchive().AddFromArchive(QString(), name)
                             : CArchive().AddFromArchive(name, QString());
        } catch (const std::exception& error) {
            qCWarning(lcArchive) << "restoring" << name
                                 << "was refused, nothing moved:" << error.what();
            message(QStringLiteral("Der Eintrag konnte nicht aus dem Archiv übernommen werden. "
                                   "Es wurde nichts verändert."));
            return false;
        }
    }
    db.commit();
    return restored;
}

void DeleteFromArchive(const QString& project, const QString& projectSet) {
    try {
        CArchive().DeleteFromArchive(project, projectSet);
    } catch (const std::exception& error) {
        qCWarning(lcArchive) << "deleting" << project << projectSet
                             << "from the archive was refused:" << error.what();
        message(QStringLiteral("Der Eintrag konnte nicht aus dem Archiv gelöscht werden. Es "
                               "wurde nichts verändert."));
    }
}

} // namespace mdlKernelExtensionsDesktop
