/*
 * Lets the user choose a target project and starts the copy or move of the bookings selected in
 * the main list. Showing or activating the window refills the project popup. "Übernehmen" checks
 * the target, remembers it as an option, calls CopyMoveRun::Run and refills the main list,
 * whatever the outcome. Closing by button, Escape or title bar hides the dialog, and hideEvent
 * then gives up the shared instance, so the next instance() builds a fresh window.
 */
#include "mainwindow/copymove/frmCopyMove.h"

#include "common/mdlMain_messages.h"
#include "db/mdlMain_options.h"
#include "fw/Cursor.h"
#include "fw/ListBox.h"
#include "log/mdlMain_fills.h"
#include "mainwindow/Log.h"
#include "mainwindow/copymove/CopyMoveRun.h"
#include "mainwindow/frmMainMenu.h"
#include "projects/mdlMain_projects.h"
#include "recording/mdlMain_recording.h"
#include "view/mdlMain_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHideEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace {

// A QPointer becomes null by itself when the window is deleted, so no dangling pointer stays
// behind.
QPointer<frmCopyMove>& current() {
    static QPointer<frmCopyMove> window;
    return window;
}

// Creates a control with the window's common font, position and tool tip. The parent owns it, so
// it is not deleted by hand.
template <typename Control>
Control* make(QWidget* parent, const QRect& geometry, const QString& helpTag = {}) {
    auto* control = new Control(parent);
    QFont font(QStringLiteral("Geneva"));
    font.setPixelSize(12);
    control->setFont(font);
    control->setGeometry(geometry);
    control->setToolTip(helpTag);
    return control;
}

void refuse(const QString& message) {
    mdlMain::MsgBox(true, message, QString(), QStringLiteral("KV-Horatally"));
}

// The booking keys of the selected rows of the main list, top down.
QList<qint64> selectedKeys() {
    const fw::ListBox& list = *frmMainMenu::instance().lstPrograms;
    QList<qint64> keys;
    for (const int row : list.selectedRows()) {
        // A key of 0 means that the row stands for no booking; such rows are left out.
        if (const qint64 key = mdlMain::BookingKeyOfRow(list, row))
            keys << key;
    }
    return keys;
}

} // namespace

// Creates the window when there is none, so a caller that only wants to know whether it is there
// uses exists().
frmCopyMove& frmCopyMove::instance() {
    if (!current())
        current() = new frmCopyMove;
    return *current();
}

bool frmCopyMove::exists() {
    return !current().isNull();
}

frmCopyMove::frmCopyMove() {
    Layout();
    _CreateControls0();
}

void frmCopyMove::Layout() {
    setWindowTitle(QStringLiteral("Bewegen/kopieren"));
    // With CustomizeWindowHint the title bar gets just the parts named here: the title and the
    // close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(300, 137);
}

void frmCopyMove::_CreateControls0() {
    cmbProjects = make<QComboBox>(this, {10, 35, 280, 20},
                                  QStringLiteral("Wählen Sie hier ein Projekt aus, in das die "
                                                 "Eintragungen bewegt bzw. kopiert werden "
                                                 "sollen!"));
    lblToProject = make<QLabel>(this, {10, 14, 201, 15});
    lblToProject->setText(QStringLiteral("Bewegen/kopieren in Projekt:"));
    lblToProject->setWordWrap(true);
    lblToProject->setTextInteractionFlags(Qt::NoTextInteraction);
    chkCopy = make<QCheckBox>(this, {10, 67, 80, 20},
                              QStringLiteral("Ist dies aktiviert, dann werden die Eintragungen "
                                             "kopiert. Anderenfalls werden diese in das Projekt "
                                             "verschoben!"));
    chkCopy->setText(QStringLiteral("Kopieren"));
    cmdAdd = make<QPushButton>(this, {200, 99, 90, 20},
                               QStringLiteral("Hier starten Sie das bewegen bzw. kopieren der "
                                              "Eintragungen"));
    cmdAdd->setText(QStringLiteral("Übernehmen"));
    // Starting from the button's own font keeps family and size; only the weight changes.
    QFont bold = cmdAdd->font();
    bold.setBold(true);
    cmdAdd->setFont(bold);
    cmdAdd->setDefault(true);
    cmdBreak = make<QPushButton>(this, {10, 99, 90, 20},
                                 QStringLiteral("Hier können Sie den Vorgang abbrechen"));
    cmdBreak->setText(QStringLiteral("Abbrechen"));
    // Without this, Enter would trigger "Abbrechen" while it has the focus, instead of the default
    // button "Übernehmen".
    cmdBreak->setAutoDefault(false);
    setTabOrder(cmbProjects, chkCopy);
    setTabOrder(chkCopy, cmdAdd);
    setTabOrder(cmdAdd, cmdBreak);
    connect(cmdAdd, &QPushButton::clicked, this, &frmCopyMove::cmdAdd_Action);
    connect(cmdBreak, &QPushButton::clicked, this, &frmCopyMove::cmdBreak_Action);
    connect(cmbProjects, &QComboBox::currentIndexChanged, this, &frmCopyMove::updateAdd);
}

void frmCopyMove::FillProjects() {
    mdlMain::FillProjectsCombo(*cmbProjects, true);
    // Called here as well, because a refill that ends on the same index sends no change signal.
    updateAdd();
}

// "Übernehmen" only while the popup names a project.
void frmCopyMove::updateAdd() {
    cmdAdd->setEnabled(cmbProjects->currentIndex() >= 0);
}

// Refilling on activation lets the popup pick up projects that changed while another window was in
// front.
void frmCopyMove::Event_Activate() {
    FillProjects();
}

// A wrong target leaves the window open with the focus on the popup. Once the run has been started
// the window closes, also when the run was refused.
void frmCopyMove::cmdAdd_Action() {
    const QString target =
        cmbProjects->currentIndex() >= 0 ? cmbProjects->currentText() : QString();
    const bool copy = chkCopy->isChecked();
    // The key is looked up again because the project may have gone since the popup was filled.
    if (target.isEmpty() || mdlMain::GetProjectKey(target) == 0) {
        refuse(QStringLiteral("Bitte wählen Sie ein Projekt, in das die Buchungen bewegt bzw. "
                              "kopiert werden sollen!"));
        cmbProjects->setFocus();
        return;
    }
    // Only a move is refused for the active project; copying within it is allowed and duplicates
    // the bookings.
    if (target == mdlMain::sgActiveProject && !copy) {
        refuse(QStringLiteral("Ein Bewegen in das selbe Projekt ist nicht möglich! Wählen Sie "
                              "bitte ein anderes Ziel!"));
        cmbProjects->setFocus();
        return;
    }
    fw::Cursor::setWatch();
    // The target is remembered even when the run is refused.
    mdlMain::SaveOption(0, QStringLiteral("MoveCopyLastProject"), target, QStringLiteral("Null"),
                        QStringLiteral("Null"));
    // The selection is read before FillLog rebuilds the list.
    const QString failure = CopyMoveRun::Run(copy, selectedKeys(), target);
    // The current view range is passed on, so the list keeps showing the same period.
    frmMainMenu::instance().FillLog(true, mdlMain::sgStartDateView, mdlMain::sgStartTimeView,
                                    mdlMain::sgEndTimeView);
    // The arrow comes back before a message box may open, so the user does not answer it under the
    // wait cursor.
    fw::Cursor::setArrow();
    if (!failure.isEmpty()) {
        qCWarning(lcMainwindow) << "copy/move into" << target << "refused:" << failure;
        refuse((copy ? QStringLiteral("Die Buchungen konnten nicht kopiert werden. ")
                     : QStringLiteral("Die Buchungen konnten nicht bewegt werden. ")) +
               failure + QStringLiteral(" Es wurde keine Buchung verändert."));
    }
    Close();
}

void frmCopyMove::cmdBreak_Action() {
    Close();
}

void frmCopyMove::Close() {
    // This must not call reject(): the override below leads to cmdBreak_Action and back here,
    // which would never end. The result is Rejected after a successful run too, so it says nothing
    // about success.
    done(QDialog::Rejected);
}

// Escape and the title bar's close button arrive here and take the same path as "Abbrechen".
void frmCopyMove::reject() {
    cmdBreak_Action();
}

void frmCopyMove::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The event is sent for losing the activation too; isActiveWindow() picks out the gain.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void frmCopyMove::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The first showing counts as an activation, also where the platform activates nothing.
    Event_Activate();
}

void frmCopyMove::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // A spontaneous hide comes from the window system, for example on minimising; the window is
    // still in use then.
    if (event->spontaneous())
        return;
    // Cleared at once, because the object lives on until its deferred deletion and instance()
    // would otherwise return the dying window.
    if (current() == this)
        current() = nullptr;
    // Deletion waits for the event loop, as the hide may come from a click handler of this window
    // that is still running.
    deleteLater();
}
