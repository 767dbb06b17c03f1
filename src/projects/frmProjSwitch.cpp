/*
 * Runs the floating project navigator, a list whose mouse and key input is picked up by an event
 * filter and handed to the click, double-click, menu and key handlers. Moving, resizing and
 * closing the window store its place in the options while the projects database is open. The text
 * size is read from the options when the window is made and again whenever it becomes active.
 */
#include "projects/frmProjSwitch.h"

#include "common/mdlMain_menus.h"
#include "common/mdlMain_start.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/OneWindow.h"
#include "projects/DragTypes.h"
#include "projects/ProjectList.h"
#include "projects/frmNewProjName.h"
#include "projects/mdlMain_navigator.h"
#include "projects/mdlMain_projects.h"
#include "projects/mdlMain_projectsets.h"

#include <QCloseEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// A stored size of 0 means none was chosen and gives 12; 15 stays 15. QFont accepts only pixel
// sizes above 0.
int pixelSize(int textSize) {
    return textSize != 0 ? textSize : 12;
}

// Writes the number as text under key 0, the key from which Event_Activate also loads the text
// size.
void saveOption(const char* option, int value) {
    mdlMain::SaveOption(0, QString::fromLatin1(option), QStringLiteral("Null"),
                        QStringLiteral("Null"), QString::number(value));
}

} // namespace

frmProjSwitch& frmProjSwitch::instance() {
    return fw::OneWindow<frmProjSwitch>::get([] { return new frmProjSwitch; });
}

bool frmProjSwitch::exists() {
    return fw::OneWindow<frmProjSwitch>::exists();
}

frmProjSwitch::frmProjSwitch()
    : lstProjects(new ProjectList(this)), conProjectSwitch(new QMenu(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    // Floats above every program and takes clicks without bringing this program forward.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Projektnavigator"));
    setMinimumSize(80, 50);
    resize(185, 300);
    createControls();
    // Opening: the list takes archived entries and bookings, and the Fenster item is checked.
    lstProjects->acceptDragTypes({DragTypes::kArch, DragTypes::kProL});
    mdlMain::SetMenuCheck(QStringLiteral("frmProjectSwitcher"), true);
    // Called directly because the window is shown without being activated, so changeEvent may not
    // run before the user first sees the list.
    Event_Activate();
}

void frmProjSwitch::createControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 0, 1, 1);
    layout->addWidget(lstProjects);
    lstProjects->setColumns(3, 1);
    lstProjects->setHasHeading(false);
    lstProjects->setSelectionMode(QAbstractItemView::SingleSelection);
    lstProjects->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstProjects->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Leaves the double click to lstProjects_DoubleClick instead of also opening or closing the
    // row.
    lstProjects->setExpandsOnDoubleClick(false);
    lstProjects->setToolTip(kHelpTag);
    // Without tracking, moves would reach the filter only while a button is held down.
    lstProjects->setMouseTracking(true);
    // Two filters are needed: mouse events arrive at the viewport, key presses at the list itself.
    lstProjects->viewport()->installEventFilter(this);
    lstProjects->installEventFilter(this);
    connect(lstProjects, &fw::ListBox::ExpandRow, this, &frmProjSwitch::lstProjects_ExpandRow);
    connect(lstProjects, &ProjectList::DragRow, this, &frmProjSwitch::lstProjects_DragRow);
    connect(
        lstProjects, &ProjectList::DropObject, this,
        [this](const QMimeData& data, QObject* source) { lstProjects_DropObject(data, source); });
}

// Returning false lets the list go on with the event, so selection and arrow keys keep working;
// only a right press is swallowed.
bool frmProjSwitch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstProjects && event->type() == QEvent::KeyPress) {
        keyPressEvent(static_cast<QKeyEvent*>(event));
        return false;
    }
    if (watched != lstProjects->viewport())
        return false;
    if (event->type() == QEvent::MouseMove) {
        lstProjects_MouseMove();
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const bool contextual = mouse->button() == Qt::RightButton;
        // Gives -1 for a press on empty space and for a child row, since just top-level rows are
        // looked up. No click is reported then, but a right press still opens the menu and tells
        // it that there is no row.
        const int row =
            lstProjects->indexOfTopLevelItem(lstProjects->itemAt(mouse->position().toPoint()));
        // A right click selects its row before the menu opens: the menu acts on that row.
        if (contextual && row >= 0)
            lstProjects->setListIndex(row);
        if (row >= 0)
            lstProjects_CellClick(row, contextual);
        if (contextual) {
            showContextMenu(mouse->globalPosition().toPoint(), row >= 0);
            // The list may have been refilled meanwhile: the press is not its to handle.
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        lstProjects_DoubleClick(static_cast<QMouseEvent*>(event)->button() == Qt::RightButton);
    }
    return false;
}

// Reduces the key to one number for Event_KeyDown: 127 for Delete, 13 for Return, otherwise the
// code of the first character typed, such as 97 for "a". A key without text, such as an arrow,
// gives 0.
void frmProjSwitch::keyPressEvent(QKeyEvent* event) {
    int code = 0;
    if (event->key() == Qt::Key_Delete)
        code = 127;
    else if (event->key() == Qt::Key_Return)
        code = 13;
    else if (!event->text().isEmpty())
        code = event->text().at(0).unicode();
    Event_KeyDown(code);
    QWidget::keyPressEvent(event);
}

void frmProjSwitch::Event_Activate() {
    QFont font = lstProjects->font();
    font.setPixelSize(
        pixelSize(mdlMain::LoadOptionInteger(0, QStringLiteral("TextSizeProjectNavigator"))));
    lstProjects->setFont(font);
}

void frmProjSwitch::changeEvent(QEvent* event) {
    // Without a database (after the quit) there is no text size to read.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && mdlMain::ProjectsDBOpen())
        Event_Activate();
    QWidget::changeEvent(event);
}

// The stored edges are those of the window's inside, which the platform keeps whether or not the
// window is shown and whatever its frame.
void frmProjSwitch::SaveGeometryOptions() {
    // geometry leaves out the frame, so a stored place must be restored with setGeometry; move
    // counts the frame and would shift the window.
    const QRect inside = geometry();
    saveOption("frmProjectSwitchWidth", inside.width());
    saveOption("frmProjectSwitchHeight", inside.height());
    saveOption("frmProjectSwitchTop", inside.y());
    saveOption("frmProjectSwitchLeft", inside.x());
}

void frmProjSwitch::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Setting bNotSaveWindowPosition lets the window be moved without overwriting the stored
    // place; resizeEvent follows the same rule.
    if (mdlMain::ProjectsDBOpen() && !bNotSaveWindowPosition)
        SaveGeometryOptions();
}

void frmProjSwitch::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (mdlMain::ProjectsDBOpen() && !bNotSaveWindowPosition)
        SaveGeometryOptions();
}

void frmProjSwitch::closeEvent(QCloseEvent* event) {
    // After the quit there is no database to write to, so the menu mark and the place are left
    // alone; bgWinAppClosed is set in either case.
    if (mdlMain::ProjectsDBOpen()) {
        mdlMain::SetMenuCheck(QStringLiteral("frmProjectSwitcher"), false);
        SaveGeometryOptions();
    }
    mdlMain::bgWinAppClosed = true;
    QWidget::closeEvent(event);
    // The next use makes a new window.
    fw::OneWindow<frmProjSwitch>::forget(this);
}

void frmProjSwitch::lstProjects_MouseMove() {
    // The first mouse move over the list replaces the long help text from createControls with the
    // short one, which then stays.
    lstProjects->setToolTip(kShortHelpTag);
}
