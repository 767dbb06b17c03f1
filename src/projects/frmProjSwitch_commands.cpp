/*
 * Turns what the user does in the navigator (clicks, keys, drops, the context menu) into calls to
 * mdlMain, the dialogs and ProjectsHooks. Column 1 of a row decides whether a command goes to a
 * project or to a set. Clicks and Return take the same path: rowWantsActivation compares the row
 * with the one remembered, activateRow switches the target, and rememberRow stores the row for the
 * next comparison. Deleting is only asked for here, and creating and renaming are handed to the
 * name dialog.
 */
#include "projects/frmProjSwitch.h"

#include "common/mdlMain_dates.h"
#include "common/mdlMain_messages.h"
#include "common/mdlMain_start.h"
#include "db/CProjects.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/Clock.h"
#include "fw/Cursor.h"
#include "projects/DragTypes.h"
#include "projects/Log.h"
#include "projects/NavigatorRows.h"
#include "projects/ProjectList.h"
#include "projects/ProjectsHooks.h"
#include "projects/frmNewProjName.h"
#include "projects/mdlMain_navigator.h"
#include "projects/mdlMain_projects.h"
#include "projects/mdlMain_projectsets.h"
#include "view/MainView.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMimeData>

namespace {

const QString kTitle = QStringLiteral("KV-Horatally");
// These five texts are both the menu's entries and the values by which conProjectSwitch_Action and
// showContextMenu tell them apart, so a changed wording must keep those comparisons working.
const QString kNewProject = QStringLiteral("Neues Projekt");
const QString kRename = QStringLiteral("Projekt bzw. Projektgruppe umbenennen");
const QString kDelete = QStringLiteral("Projekt bzw. Projektgruppe löschen");
const QString kNewSet = QStringLiteral("Neue Projektgruppe");
const QString kEditSet = QStringLiteral("Projektgruppe bearbeiten");

// The entry at the row last activated by a click or Return: a refill or an expansion can put
// another entry at that index.
QString lastName;
// Kept beside the name, because a set and a project may bear the same one.
QString lastKind;

void message(const QString& text) {
    mdlMain::MsgBox(true, text, QString(), kTitle);
}

// Finds a window by its exact title; a window that exists but is hidden does not count as open.
bool windowOpen(const QString& title) {
    for (const QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->windowTitle() == title)
            return true;
    }
    return false;
}

// A drop of archived entries or bookings counts only when it comes from another list of this
// program.
bool fromOwnList(const QObject* source, const QObject* navigator) {
    // The cast yields null for a null source or another kind of object, so both are refused, as is
    // a row dropped back on the navigator itself.
    return qobject_cast<const fw::ListBox*>(source) && source != navigator;
}

// While another program is recorded, its running booking belongs to the project that was active
// until the switch: it ends before the switch, and the booking of the front program opens in the
// new target after it.
bool recordingAway() {
    return ProjectsHooks::hooks().OtherProgramInFront() && mdlMain::bgAutomaticTime;
}

void closeRunningBookingBeforeSwitch() {
    ProjectsHooks::hooks().CloseRunningBooking();
}

void recordAfterSwitch() {
    ProjectsHooks::hooks().RecordCurrentProcess(false, QString());
}

// The mode is set before the dialog is shown and activated, so that neither step works with the
// mode of an earlier call.
void openNameDialog(const QString& mode) {
    frmNewProjName& dialog = frmNewProjName::instance();
    dialog.sMode = mode;
    dialog.show();
    dialog.raise();
    dialog.Event_Activate();
}

} // namespace

bool frmProjSwitch::rowWantsActivation(int row) const {
    const int last = mdlMain::igLastRowInProjectSwitcher;
    // Row 0 always qualifies, because 0 is also the value a drop resets the index to. Otherwise
    // index, name and kind must all match to skip the activation: with row 3 remembered as A, a
    // click on row 3 after a refill that put B there still activates B.
    return row != last || last == 0 || lstProjects->Cell(row, 0) != lastName ||
           lstProjects->Cell(row, 1) != lastKind;
}

// Fills just one of the two arguments of SetActiveProject, which takes a non-empty second one as a
// set.
void frmProjSwitch::activateRow(int row) {
    const QString name = lstProjects->Cell(row, 0);
    if (lstProjects->Cell(row, 1) == NavigatorRows::kSet)
        mdlMain::SetActiveProject(QString(), name);
    else
        mdlMain::SetActiveProject(name, QString());
}

// The three values are written together, because rowWantsActivation is right only if they describe
// the same entry.
void frmProjSwitch::rememberRow(int row) {
    mdlMain::igLastRowInProjectSwitcher = row;
    lastName = lstProjects->Cell(row, 0);
    lastKind = lstProjects->Cell(row, 1);
}

void frmProjSwitch::lstProjects_CellClick(int row, bool contextual) {
    // A contextual click, or a click while bgNoFillLog is set, switches nothing and only renews
    // the tooltip.
    if (!contextual && !mdlMain::bgNoFillLog) {
        // Asked once, before the switch, so that closing the old booking and recording the new one
        // rest on the same answer.
        const bool away = recordingAway();
        if (rowWantsActivation(row)) {
            if (away)
                closeRunningBookingBeforeSwitch();
            activateRow(row);
        }
        // Runs also when the clicked row was already the remembered one; in that case no booking
        // was closed before.
        if (away)
            recordAfterSwitch();
        rememberRow(row);
    }
    lstProjects->setToolTip(lstProjects->Cell(row, 0));
}

void frmProjSwitch::lstProjects_DoubleClick(bool contextual) {
    // A contextual double click puts the window back to its default size and place.
    if (contextual) {
        mdlMain::ShowProjectSwitcher(true);
        return;
    }
    if (ProjectsHooks::hooks().OtherProgramInFront() ||
        ProjectsHooks::hooks().ControlWindowCountsTime()) {
        ProjectsHooks::hooks().AppActivate(false);
        return;
    }
    const int row = lstProjects->ListIndex();
    if (row < 0)
        return;
    if (lstProjects->Cell(row, 1) == NavigatorRows::kSet) {
        mdlMain::ShowEditProjectSet();
        return;
    }
    if (!mdlMain::sgActiveProject.isEmpty() || !mdlMain::sgActiveProjectSet.isEmpty())
        openNameDialog(QStringLiteral("RenameProject"));
}

void frmProjSwitch::lstProjects_ExpandRow(int row) {
    // Column 2 holds the members as one text, so "A,B" adds two rows. A set without members has an
    // empty text there, and skipping empty parts keeps it from getting a nameless row.
    const QStringList members =
        lstProjects->Cell(row, 2).split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& member : members) {
        CProjects projects;
        const int added = lstProjects->AddRow({member});
        NavigatorRows::styleProjectRow(*lstProjects, added,
                                       NavigatorRows::picture(member, projects.GetLogAll(member),
                                                              member == projects.GetPriceMaster()),
                                       projects.IsProjectDefault(member));
        // The underline marks the active project while the budget alert flag is set; the other
        // members are set plain.
        lstProjects->setCellUnderline(
            added, 0, mdlMain::bgAlertOnBudget && member == mdlMain::sgActiveProject);
    }
}

void frmProjSwitch::lstProjects_DragRow(int row, QMimeData& data) {
    // Only the name travels, as UTF-8, not whether the row is a project or a set.
    data.setData(DragTypes::kSwit, lstProjects->Cell(row, 0).toUtf8());
}

void frmProjSwitch::lstProjects_DropObject(const QMimeData& data, const QObject* source) {
    // Comes before the check of the source, so after an ignored drop, too, the next click
    // activates its row even if it is the one last used.
    mdlMain::igLastRowInProjectSwitcher = 0;
    if (!fromOwnList(source, lstProjects)) {
        qCInfo(lcProjects) << "navigator: a drop from outside this program's lists is ignored";
        return;
    }
    if (data.hasFormat(DragTypes::kArch)) {
        fw::Cursor::setWatch();
        const QString name = QString::fromUtf8(data.data(DragTypes::kArch));
        // Navigator and archive are refilled only if the hook reports success; the arrow cursor
        // comes back either way.
        if (ProjectsHooks::hooks().AddNewObjectInProjectSwitcher(name)) {
            mdlMain::ShowProjectSwitcher(false);
            mdlMain::FillProjectSwitcher();
            ProjectsHooks::hooks().FillArchive();
        }
        fw::Cursor::setArrow();
    }
    // Tested apart from the archive format, so data carrying both formats goes through both
    // branches.
    if (!data.hasFormat(DragTypes::kProL))
        return;
    if (MainView::Aggregated())
        message(QStringLiteral(
            "In der kumulierten Anzeige können Sie keine Daten bewegen oder kopieren!"));
    else if (windowOpen(QStringLiteral("Buchung ändern")))
        message(QStringLiteral("Das Fenster Bearbeiten ist offen. Bitte schließen Sie dieses, "
                               "bevor Sie Buchungen kopieren oder verschieben!"));
    else
        MainView::ShowCopyMove();
}

void frmProjSwitch::conProjectSwitch_Open() {
    // The entries are built anew at each opening; without clearing, they would pile up.
    conProjectSwitch->clear();
    for (const QString& item : {kNewProject, kRename, kDelete, kNewSet, kEditSet})
        conProjectSwitch->addAction(item);
}

// Beside the rows only the items that need no row are enabled.
void frmProjSwitch::showContextMenu(const QPoint& at, bool onRow) {
    conProjectSwitch_Open();
    for (QAction* action : conProjectSwitch->actions())
        action->setEnabled(onRow || action->text() == kNewProject || action->text() == kNewSet);
    // exec waits for the choice and returns null when the menu is dismissed, in which case nothing
    // runs.
    if (const QAction* chosen = conProjectSwitch->exec(at))
        conProjectSwitch_Action(chosen->text());
}

// Deletes nothing itself: the hook gets the question and the name of the command. Here all that is
// not a project counts as a set, while activateRow takes all that is not a set as a project; the
// two agree as long as column 1 holds one of the two values.
void frmProjSwitch::askDelete(int row) {
    if (lstProjects->Cell(row, 1) != NavigatorRows::kProject)
        ProjectsHooks::hooks().DisplayMessageYesNo(
            QStringLiteral("Wollen Sie wirklich diese Projektgruppe löschen?"),
            QStringLiteral("Projektgruppe löschen?"), QStringLiteral("DeleteProjectSet"),
            QString());
    else
        ProjectsHooks::hooks().DisplayMessageYesNo(
            QStringLiteral("Wollen Sie wirklich dieses Projekt löschen?"),
            QStringLiteral("Projekt löschen?"), QStringLiteral("DeleteProject"), QString());
}

void frmProjSwitch::conProjectSwitch_Action(const QString& item) {
    // Handled before the selection is looked at, since creating needs no row.
    if (item == kNewProject || item == kNewSet) {
        openNameDialog(item == kNewSet ? QStringLiteral("ProjectSet")
                                       : QStringLiteral("ProjectName"));
        return;
    }
    const int row = lstProjects->ListIndex();
    if (row < 0) {
        message(QStringLiteral("Sie haben keinen Eintrag im Projektnavigator markiert! Bitte "
                               "wählen Sie einen Eintrag aus!"));
        return;
    }
    const bool isSet = lstProjects->Cell(row, 1) != NavigatorRows::kProject;
    // Of the five entries only the delete text contains this part; the match stops before the
    // umlaut.
    if (item.contains(QLatin1String("Projektgruppe l"))) {
        askDelete(row);
    } else if (item == kEditSet) {
        if (isSet)
            mdlMain::ShowEditProjectSet();
        else
            message(QStringLiteral("Sie haben keine Projektgruppe ausgewählt! Bitte wählen Sie "
                                   "eine Projektsammlung!"));
    } else if (item == kRename) {
        openNameDialog(isSet ? QStringLiteral("RenameProjectSet")
                             : QStringLiteral("RenameProject"));
    }
}

bool frmProjSwitch::Event_KeyDown(int key) {
    const int row = lstProjects->ListIndex();
    if (row < 0)
        return false;
    // Of DEL or Return pressed several times in a row, only every second press is dropped: the
    // first acts and sets bKeyPressed, the second clears it, the third acts again. Another key in
    // between clears the flag as well.
    const bool acting = (key == 127 || key == 13) && !bKeyPressed;
    bKeyPressed = acting;
    if (!acting)
        return false;
    // DEL asks even while bgNoFillLog is set; only the activation by Return is held back.
    if (key == 127) {
        askDelete(row);
    } else if (!mdlMain::bgNoFillLog) {
        if (rowWantsActivation(row))
            activateRow(row);
        rememberRow(row);
    }
    return false;
}
