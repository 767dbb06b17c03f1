/*
 * Places, fills and styles the project navigator. The geometry comes from the option store and is
 * corrected against the screen before use. A fill reads the sets first, lists the projects that
 * belong to none, and then adds one folder row per set with its members joined in column 2;
 * frmProjSwitch turns that text into rows when a folder is expanded. Several functions reach the
 * window through frmProjSwitch::instance(), which makes it when there is none, so they check the
 * option, exists() or bgWinAppClosed where that matters.
 */
#include "projects/mdlMain_navigator.h"

#include "common/MenuItems.h"
#include "common/Pictures.h"
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Cursor.h"
#include "fw/Database.h"
#include "fw/WindowPlace.h"
#include "log/ActionLog.h"
#include "projects/NavigatorRows.h"
#include "projects/ProjectList.h"
#include "projects/ProjectsHooks.h"
#include "projects/frmProjSwitch.h"
#include "projects/mdlMain_projects.h"
#include "view/MainView.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QSet>

namespace NavigatorRows {

// The first match wins: a price master that also logs everything shows the master picture. Any
// kind other than mixed or Costs ends with the exchange picture.
const QPixmap* picture(const QString& project, bool logAll, bool priceMaster) {
    if (priceMaster)
        return Pictures::WatchMaster();
    if (logAll)
        return Pictures::WatchLogAll();
    const QString kind = ActionLog::GetProjectType(project);
    if (kind == QLatin1String("mixed"))
        return Pictures::Watch();
    if (kind == QLatin1String("Costs"))
        return Pictures::Costs();
    return Pictures::Exchange();
}

// Used for top-level rows and for the members of an expanded set alike. Setting column 1 here
// matters as much as the looks, since the commands read the row's kind from it.
void styleProjectRow(ProjectList& list, int row, const QPixmap* picture, bool isDefault) {
    list.setRowPicture(row, picture);
    list.setCellBold(row, 0, isDefault);
    list.setCellItalic(row, 0, isDefault);
    list.setCell(row, 1, kProject);
}

} // namespace NavigatorRows

namespace mdlMain {

bool bgNoFillLog = false;
bool bgWinAppClosed = false;

namespace {

const QString kShowOption = QStringLiteral("ShowProjectSwitch");

bool navigatorWanted() {
    // The option counts as on only at -1; any other number means off.
    return LoadOptionInteger(0, kShowOption) == -1;
}

int storedInteger(const char* option) {
    return int(LoadOptionDouble(0, QString::fromLatin1(option)));
}

QScreen* screenHolding(const QPoint& point) {
    // screenAt returns null for a point on no screen, for instance after a monitor was removed;
    // the primary screen then stands in.
    QScreen* screen = QGuiApplication::screenAt(point);
    return screen ? screen : QGuiApplication::primaryScreen();
}

// The standard place near the top right corner, the whole window, frame and all, on the screen.
void resetGeometry(frmProjSwitch& navigator) {
    const QRect available = fw::WindowPlace::availableArea();
    // With 1920 pixels available, the left edge is asked for at 1730, so a width of 185 leaves 5
    // pixels on the right, frame aside.
    navigator.resize(185, 300);
    fw::WindowPlace::placeWithin(navigator, {available.width() - 190, available.top() + 20},
                                 available);
    navigator.SaveGeometryOptions();
}

// The stored geometry, kept on the screen that holds it by the stored tests; true when a value
// had to be corrected.
bool restoreGeometry(frmProjSwitch& navigator) {
    // Keeps the move and resize handlers from saving while the stored values are being applied.
    navigator.bNotSaveWindowPosition = true;
    QSize size(storedInteger("frmProjectSwitchWidth"), storedInteger("frmProjectSwitchHeight"));
    QPoint place(storedInteger("frmProjectSwitchLeft"), storedInteger("frmProjectSwitchTop"));
    navigator.setGeometry(QRect(place, size));
    navigator.bNotSaveWindowPosition = false;
    // Copies from before the corrections; comparing with them at the end tells the caller whether
    // the options must be written again.
    const QSize original = size;
    const QPoint originalPlace = place;
    // One side that is too small replaces both: a stored 300 by 40 becomes 80 by 50.
    if (size.width() < 80 || size.height() < 50)
        size = QSize(80, 50);
    QScreen* screen = screenHolding(place);
    const QRect full = screen->geometry();
    const QRect available = screen->availableGeometry();
    // A stored width of 2500 on a screen 1920 wide becomes 1720.
    if (full.width() < size.width())
        size.setWidth(full.width() - 200);
    if (full.height() < size.height())
        size.setHeight(full.height() - 200);
    // QRect::right() is one less than left plus width, hence the + 1. On a single screen of 1920
    // pixels starting at 0, a stored left edge of 2500 lies beyond 1920 and moves to 1730.
    if (full.right() + 1 < place.x())
        place.setX(available.left() + available.width() - 190);
    if (full.bottom() + 1 < place.y())
        place.setY(available.top() + 20);
    navigator.setGeometry(QRect(place, size));
    return size != original || place != originalPlace;
}

} // namespace

void ShowProjectSwitcher(bool reset) {
    // A reset ignores the option ShowProjectSwitch and saves the default geometry at once.
    if (reset) {
        resetGeometry(frmProjSwitch::instance());
    } else if (navigatorWanted()) {
        frmProjSwitch& navigator = frmProjSwitch::instance();
        if (restoreGeometry(navigator))
            navigator.SaveGeometryOptions();
    }
    QAction* item = mnuProjectSwitcher();
    if (item && item->isChecked())
        frmProjSwitch::instance().show();
}

namespace {

QSet<QString> membersOfAnySet(const CProjectSets& sets) {
    QSet<QString> members;
    // Entry 0 is skipped, as the lists here are read from 1. The placeholder of empty sets gets
    // into the result too, which hides nothing because no project may be given that name.
    for (int i = 1; i < sets.sProjectNames.size(); ++i)
        members.insert(sets.sProjectNames[i]);
    return members;
}

void addProjectRows(ProjectList& list, const QSet<QString>& members) {
    CProjects projects;
    projects.GetAvailibleProjects();
    const QString defaultProject = CProjects().GetDefaultProject();
    for (int i = 1; i < projects.sProjects.size(); ++i) {
        const QString& name = projects.sProjects[i];
        // Projects in a set appear only below their folder.
        if (members.contains(name))
            continue;
        const int row = list.AddRow({name});
        NavigatorRows::styleProjectRow(
            list, row, NavigatorRows::picture(name, projects.bLogAll[i], projects.bPriceMaster[i]),
            !defaultProject.isEmpty() && name == defaultProject);
    }
}

// Relies on the entries of one set standing next to each other, since a new folder starts whenever
// the set name changes. The pairs S1/A, S1/B and S2/placeholder give a folder S1 with "A,B" and a
// folder S2 with an empty member text.
void addSetRows(ProjectList& list, const CProjectSets& sets) {
    QString previous;
    int row = -1;
    for (int i = 1; i < sets.sProjectSets.size(); ++i) {
        const QString& setName = sets.sProjectSets[i];
        // The test for row < 0 makes the first entry open a folder whatever its name is.
        if (setName != previous || row < 0) {
            row = list.AddFolder({setName});
            list.setCell(row, 1, NavigatorRows::kSet);
            previous = setName;
        }
        const QString& member = sets.sProjectNames[i];
        if (member == CProjectSets::kEmptyMember)
            continue;
        const QString joined = list.Cell(row, 2);
        list.setCell(row, 2, joined.isEmpty() ? member : joined + QLatin1Char(',') + member);
    }
}

} // namespace

void FillProjectSwitcher() {
    // An open navigator always shows the projects as they are.
    if (!navigatorWanted() && !frmProjSwitch::exists())
        return;
    // Asked before instance() makes the window, after which the answer would be lost.
    const bool opening = !frmProjSwitch::exists();
    ProjectList& list = *frmProjSwitch::instance().lstProjects;
    list.DeleteAllRows();
    CProjectSets sets;
    sets.GetAvailableProjectSets(QString());
    addProjectRows(list, membersOfAnySet(sets));
    addSetRows(list, sets);
    // Filling a closed navigator opens it.
    if (opening)
        frmProjSwitch::instance().show();
}

void RefillProjectSwitcher() {
    // Kept by name, because row numbers change with the refill; a set that is gone by then is
    // simply not expanded.
    QStringList expanded;
    if (frmProjSwitch::exists()) {
        const ProjectList& list = *frmProjSwitch::instance().lstProjects;
        for (int row = 0; row < list.ListCount(); ++row)
            if (list.Cell(row, 1) == NavigatorRows::kSet && list.Expanded(row))
                expanded << list.Cell(row, 0);
    }
    FillProjectSwitcher();
    if (expanded.isEmpty() || !frmProjSwitch::exists())
        return;
    ProjectList& list = *frmProjSwitch::instance().lstProjects;
    // From the last row up, so that the member rows an expansion adds move no row still to come.
    for (int row = list.ListCount() - 1; row >= 0; --row)
        if (list.Cell(row, 1) == NavigatorRows::kSet && expanded.contains(list.Cell(row, 0)))
            list.setExpanded(row, true);
}

void SetTextPropertyInProjectSwitcher(const QString& project, const QString& projectSet, bool reset,
                                      bool bold, bool italic, bool underline) {
    // Without this, instance() below would make a closed navigator anew.
    if (bgWinAppClosed)
        return;
    ProjectList& list = *frmProjSwitch::instance().lstProjects;
    const QString& wanted = project.isEmpty() ? projectSet : project;
    for (int row = 0; row < list.ListCount(); ++row) {
        // Done before the row is tested, so that folders and other projects become plain too.
        if (reset) {
            list.setCellBold(row, 0, false);
            list.setCellItalic(row, 0, false);
            list.setCellUnderline(row, 0, false);
        }
        // The loop goes on after a match, because a project can stand below several expanded sets
        // and each of its rows needs the style.
        if (list.Cell(row, 1) != NavigatorRows::kProject || list.Cell(row, 0) != wanted)
            continue;
        list.setCellBold(row, 0, bold);
        list.setCellItalic(row, 0, italic);
        list.setCellUnderline(row, 0, underline);
    }
}

void ArchiveSelectedEntry() {
    fw::Cursor::setWatch();
    ProjectList& list = *frmProjSwitch::instance().lstProjects;
    const int row = list.ListIndex();
    // Name and kind are read before the refill below, which deletes the row.
    const QString name = list.Cell(row, 0);
    const bool isSet = list.Cell(row, 1) == NavigatorRows::kSet;
    if (row >= 0 && ProjectsHooks::hooks().AddNewObjectInArchive(name)) {
        ShowProjectSwitcher(false);
        FillProjectSwitcher();
        // The main list stays empty unless the archived entry was the active target;
        // SetDefaultProject then runs FillLog again.
        MainView::RemoveAllRows();
        ProjectsHooks::hooks().ShowArchive();
        // The archived entry can no longer be the target.
        if (name == (isSet ? sgActiveProjectSet : sgActiveProject))
            SetDefaultProject();
    }
    fw::Cursor::setArrow();
}

} // namespace mdlMain
