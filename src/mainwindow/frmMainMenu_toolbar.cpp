/*
 * Connects the main window's buttons, list menu and window events to their work. bindOperations
 * ties each control to a handler, and most handlers pass straight on to MainWindowHooks or to a
 * function of mdlMain, some after a password or a project check. Event_Open restores the stored
 * view, Event_Activate and Event_Deactivate keep the menu check mark and the pause button in step,
 * and moves and resizes lead through placeChanged to SavePlace. Whatever reads or writes options
 * at these events first asks databaseOpen, because the window can exist without a database.
 */
#include "common/Pictures.h"
#include "common/mdlMain_menus.h"
#include "common/mdlMain_messages.h"
#include "common/mdlMain_start.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Canvas.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "mainwindow/Log.h"
#include "mainwindow/MainWindowHooks.h"
#include "mainwindow/filter/frmFilter.h"
#include "mainwindow/frmMainMenu.h"
#include "mainwindow/mdlMain_windows.h"
#include "prices/mdlMain_priceswindows.h"
#include "projects/frmNewProjName.h"
#include "projects/mdlMain_projects.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recording.h"
#include "view/mdlMain_view.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

using namespace mdlMain;

namespace {

const QString kTitle = QStringLiteral("KV-Horatally");

bool databaseOpen() {
    return gActiveProjectsDB && gActiveProjectsDB->isConnected();
}

int option(const char* name) {
    return LoadOptionInteger(0, QLatin1String(name));
}

// Both callers share one dialog instance, so the mode has to be set before each show; otherwise
// the dialog would keep the mode of its last use.
void showNewProjName(const QString& mode) {
    frmNewProjName& dialog = frmNewProjName::instance();
    dialog.sMode = mode;
    dialog.show();
}

} // namespace

void frmMainMenu::bindOperations() {
    // The handlers return a bool that the connection drops, so their false has no effect on a
    // press that comes through here.
    const auto onMouseDown = [this](fw::Canvas* canvas, bool (frmMainMenu::*handler)()) {
        connect(canvas, &fw::Canvas::MouseDown, this, [this, handler] { (this->*handler)(); });
    };
    onMouseDown(canNewProject, &frmMainMenu::canNewProject_MouseDown);
    onMouseDown(canNewProjectSet, &frmMainMenu::canNewProjectSet_MouseDown);
    onMouseDown(canProgs, &frmMainMenu::canProgs_MouseDown);
    onMouseDown(canDeleteProgram, &frmMainMenu::canDeleteProgram_MouseDown);
    onMouseDown(canFilter, &frmMainMenu::canFilter_MouseDown);
    onMouseDown(canBackward, &frmMainMenu::canBackward_MouseDown);
    onMouseDown(canForward, &frmMainMenu::canForward_MouseDown);
    onMouseDown(canRefresh, &frmMainMenu::canRefresh_MouseDown);
    onMouseDown(canOptions, &frmMainMenu::canOptions_MouseDown);
    onMouseDown(canPrint, &frmMainMenu::canPrint_MouseDown);
    onMouseDown(canHelp, &frmMainMenu::canHelp_MouseDown);
    connect(cmdAddCosts, &QPushButton::clicked, this, &frmMainMenu::cmdAddCosts_Action);
    connect(cmdBudget, &QPushButton::clicked, this, &frmMainMenu::cmdBudget_Action);
    connect(cmdInfo, &QPushButton::clicked, this, &frmMainMenu::cmdInfo_Action);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmMainMenu::cmdUpdate_Action);

    lstPrograms->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lstPrograms, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // A menu that no activation has built yet is built now rather than shown empty.
        if (conActionMarker->isEmpty())
            BuildContextMenu();
        // The position counts from the list's viewport, while popup wants screen coordinates.
        // popup returns at once, so the chosen row arrives through the triggered signal below.
        conActionMarker->popup(lstPrograms->viewport()->mapToGlobal(at));
    });
    // Connected to the menu and not to its rows, so it also serves rows that BuildContextMenu adds
    // later. A row is known by its text alone: a changed caption changes what
    // conActionMarker_Action receives.
    connect(conActionMarker, &QMenu::triggered, this,
            [this](QAction* row) { conActionMarker_Action(row->text()); });
    // Without tracking, Qt reports movement only while a button is held, and Event_MouseMove would
    // miss a movement between two presses. The central widget needs it as well, since it lies over
    // the window.
    setMouseTracking(true);
    centralWidget()->setMouseTracking(true);
}

bool frmMainMenu::canNewProject_MouseDown() {
    showNewProjName(QStringLiteral("ProjectName"));
    return false;
}

bool frmMainMenu::canNewProjectSet_MouseDown() {
    showNewProjName(QStringLiteral("ProjectSet"));
    return false;
}

bool frmMainMenu::canProgs_MouseDown() {
    if (MainWindowHooks::hooks().PasswordLetsThrough(QStringLiteral("Programs")))
        ShowProgs();
    return false;
}

bool frmMainMenu::canDeleteProgram_MouseDown() {
    DeleteInProgramLog();
    return false;
}

bool frmMainMenu::canFilter_MouseDown() {
    frmFilter::instance().show();
    return false;
}

bool frmMainMenu::canBackward_MouseDown() {
    // The enabled state is tested here too, so a press that still arrives at a disabled button
    // does not step back.
    if (canBackward->isEnabled())
        Backward();
    return false;
}

bool frmMainMenu::canForward_MouseDown() {
    if (canForward->isEnabled())
        Forward();
    return false;
}

bool frmMainMenu::canRefresh_MouseDown() {
    MainWindowHooks::hooks().ShowArchive();
    return false;
}

// The settings hold the password itself: the same guard as the project settings.
bool frmMainMenu::canOptions_MouseDown() {
    if (MainWindowHooks::hooks().PasswordLetsThrough(QStringLiteral("Options")))
        MainWindowHooks::hooks().ShowOptionsDialog();
    return false;
}

// The hint appears only when none of the four view boxes is ticked, and it does not stop the
// printing.
bool frmMainMenu::canPrint_MouseDown() {
    if (!chkActionsOnly->isChecked() && !chkProgramsOnly->isChecked() &&
        !chkViewCosts->isChecked() && !chkViewExchanges->isChecked())
        MsgBox(true,
               QStringLiteral("Hinweis: Beim Drucken sollten Sie entweder nur Tätigkeiten bzw. "
                              "Programme filtern um eine sinnvolle Datei (bei der Gesamtsumme) "
                              "zu erhalten. Sie können nun drucken!"),
               QString(), QStringLiteral("KV-Horatallee"));
    // One page: a report reads the rows of the view apart from the list.
    FillLog(true, sgStartDateView, sgStartTimeView, sgEndTimeView);
    MainWindowHooks::hooks().ShowReports();
    return false;
}

bool frmMainMenu::canHelp_MouseDown() {
    MainWindowHooks::hooks().ShowHelp();
    return false;
}

// A project set is tested before the empty project, so a set gets its own message even when no
// active project is named. Either refusal returns before the hook is called.
void frmMainMenu::cmdAddCosts_Action() {
    if (IsSelectedProjectASet()) {
        MsgBox(true, QStringLiteral("In einer Projektgruppe können keine Kosten erfaßt werden!"),
               QString(), kTitle);
        return;
    }
    if (sgActiveProject.isEmpty()) {
        MsgBox(true,
               QStringLiteral("Sie haben kein Projekt ausgewählt! Sie können also keine Kosten "
                              "erfassen!!!"),
               QString(), kTitle);
        return;
    }
    MainWindowHooks::hooks().ShowAddCosts();
}

// Unlike the costs button, nothing is tested here; refusing a set or a missing project is left to
// what the hook runs.
void frmMainMenu::cmdBudget_Action() {
    MainWindowHooks::hooks().ShowBudget();
}

void frmMainMenu::cmdInfo_Action() {
    MainWindowHooks::hooks().ShowInfo();
}

void frmMainMenu::cmdUpdate_Action() {
    MainWindowHooks::hooks().ShowUpdateWindow();
}

// The stored view comes back: cumulated view and grouping, view switches, filter, column widths.
// The start's flag is cleared by the start itself once the steps that follow this window's
// opening have run.
void frmMainMenu::Event_Open() {
    // This has to come before RestoreViewState, which reads its whole state from the stored
    // options.
    if (!databaseOpen()) {
        qCInfo(lcMainwindow) << "main window made without a database: design settings kept";
        return;
    }
    RestoreViewState();
    // During a pause the control window's button shows the pause caption and stays disabled until
    // Event_Deactivate enables it again. exists() is asked first, so instance() is reached only
    // when there is a control window.
    if (PauseMode() && frmControlWindow::exists()) {
        frmControlWindow::instance().cmdStartStop->setText(PauseCaption());
        frmControlWindow::instance().cmdStartStop->setEnabled(false);
    }
    if (option("ShowMainWindow") == -1)
        SetMenuCheck(QStringLiteral("frmMainMenu"), true);
}

void frmMainMenu::Event_Activate() {
    SetMenuCheck(QStringLiteral("frmMainMenu"), true);
    if (!databaseOpen())
        return;
    // Skipped during the program's start; a menu still empty after that is built on its first
    // request in bindOperations.
    if (!bgFirstStart)
        BuildContextMenu();
    // A stored 0 gives 10 pixels, since QFont accepts only sizes above 0; a stored 14 is used as
    // it is.
    const int size = option("TextSizeActionLog");
    QFont font = lstPrograms->font();
    font.setPixelSize(size == 0 ? 10 : size);
    lstPrograms->setFont(font);
    iListIndex = -1;
}

// Gives back the button that Event_Open disabled for a pause. The check mark is cleared even
// without a database, just as Event_Activate sets it without one.
void frmMainMenu::Event_Deactivate() {
    if (databaseOpen() && PauseMode() && frmControlWindow::exists())
        frmControlWindow::instance().cmdStartStop->setEnabled(true);
    SetMenuCheck(QStringLiteral("frmMainMenu"), false);
}

// Needs an open database, which SavePlace checks. geometry() leaves out the window frame, and
// ShowMainWindow restores with setGeometry, which does the same; saving the frame's place instead
// would shift the window at each restore.
void frmMainMenu::saveGeometry() {
    const QRect place = geometry();
    const QString null = QStringLiteral("Null");
    SaveOption(0, QStringLiteral("frmMainWindowTop"), null, null, QString::number(place.top()));
    SaveOption(0, QStringLiteral("frmMainWindowLeft"), null, null, QString::number(place.left()));
    SaveOption(0, QStringLiteral("frmMainWindowWidth"), null, null, QString::number(place.width()));
    SaveOption(0, QStringLiteral("frmMainWindowHeight"), null, null,
               QString::number(place.height()));
}

void frmMainMenu::SavePlace() {
    // Stopped first, so a save made directly, as on closing, is not followed by a second one still
    // waiting.
    m_savePlace->stop();
    if (!databaseOpen())
        return;
    saveGeometry();
    SaveColumnWidths();
}

// Starting again while the wait is running begins it anew, so a drag with its many events does not
// write the options at each step.
void frmMainMenu::placeChanged() {
    if (databaseOpen())
        m_savePlace->start();
}

void frmMainMenu::Event_Resized() {
    placeChanged();
}

// Saves at once instead of waiting for the delayed save, which might come too late for a closing
// window.
void frmMainMenu::Event_Close() {
    if (!databaseOpen())
        return;
    SavePlace();
    SetMenuCheck(QStringLiteral("frmMainMenu"), false);
}

// Any movement breaks the pair of presses that Event_MouseDown waits for.
void frmMainMenu::Event_MouseMove() {
    bClicked1 = false;
}

// A press on the background, then a contextual press without a movement between them, puts
// the window back to its default size and place.
bool frmMainMenu::Event_MouseDown(bool contextual) {
    // The first press, of whichever kind, only sets the flag. The second clears it in any case:
    // left then right resets the window, while left then left does nothing and the third press
    // counts as a first one again.
    if (!bClicked1) {
        bClicked1 = true;
        return false;
    }
    bClicked1 = false;
    if (contextual)
        ShowMainWindow(true);
    return false;
}

void frmMainMenu::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    Event_Resized();
}

void frmMainMenu::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    placeChanged();
}

// Place and widths are saved before the base class handles the closing.
void frmMainMenu::closeEvent(QCloseEvent* event) {
    Event_Close();
    QMainWindow::closeEvent(event);
}

void frmMainMenu::mousePressEvent(QMouseEvent* event) {
    // A left press with Control held counts as contextual, like a right press.
    const bool contextual =
        event->button() == Qt::RightButton ||
        (event->button() == Qt::LeftButton && event->modifiers().testFlag(Qt::ControlModifier));
    Event_MouseDown(contextual);
    QMainWindow::mousePressEvent(event);
}

void frmMainMenu::mouseMoveEvent(QMouseEvent* event) {
    Event_MouseMove();
    QMainWindow::mouseMoveEvent(event);
}
