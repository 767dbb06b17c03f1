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
#include "projects/NavigatorRows.h"
#include "projects/ProjectList.h"
#include "projects/frmProjSwitch.h"
#include "recording/frmControlWindow.h"
#include "view/MainView.h"
#include "view/mdlMain_view.h"

#include <QLabel>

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
const QString kNotMoved =
    QStringLiteral("Das Projekt bzw. die Projektgruppe konnte nicht ins Archiv verschoben werden. "
                   "Es wurde nichts verändert.");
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

// After an archiving the program has no active project or set: the main list, its totals and
// the control window show none at once; a running watch goes on counting for its own project.
void leaveWithoutTarget() {
    mdlMain::sgActiveProject.clear();
    mdlMain::sgActiveProjectSet.clear();
    const QString title = QStringLiteral("KV-Horatally");
    if (MainView::Exists()) {
        MainView::Refresh();
        MainView::SetTitle(title);
    }
    if (frmControlWindow::exists()) {
        frmControlWindow& window = frmControlWindow::instance();
        window.showProject(title);
        if (!window.watchRuns()) {
            window.lblProgramName->clear();
            window.lblTime->setText(QStringLiteral("00:00:00"));
        }
    }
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

// An archiving that moves nothing says so and changes nothing: the program keeps its target and
// its default project. A moved project takes its default flag into the archive.
bool AddNewObjectInArchive(const QString& name) {
    fw::Database& db = mdlMain::ActiveConnection();
    const bool isSet = navigatorEntryIsSet(name);
    Archiving outcome;
    try {
        outcome = archive(name, isSet);
    } catch (const std::exception& error) {
        qCWarning(lcArchive) << "archiving" << name
                             << "was refused, nothing moved:" << error.what();
        outcome = Archiving::NotMoved;
    }
    switch (outcome) {
    case Archiving::Moved:
        leaveWithoutTarget();
        db.commit();
        return true;
    case Archiving::InProjectSet:
        message(kInProjectSet);
        return false;
    case Archiving::AlreadyArchived:
        message(kAlreadyArchived);
        return false;
    case Archiving::NotMoved:
        message(kNotMoved);
        return false;
    }
    return false;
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
