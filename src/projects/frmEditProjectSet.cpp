/*
 * Shows the projects of one project set and lets the user add or remove them. The window title is
 * where the set's name is kept: drops and menu removals read it back through setName, pass it to
 * the set functions, and then refresh the main window if that set is the active one. The
 * constructor raises mdlMain::bgNoFillLog and closeEvent lowers it again, so the two must stay
 * paired. Closing also refills the navigator while the projects database is open.
 */
#include "projects/frmEditProjectSet.h"

#include "common/mdlMain_messages.h"
#include "db/mdlMain_database.h"
#include "fw/OneWindow.h"
#include "projects/DragTypes.h"
#include "projects/Log.h"
#include "projects/ProjectList.h"
#include "projects/mdlKernelExtensionsDesktop_projects.h"
#include "projects/mdlMain_navigator.h"
#include "projects/mdlMain_projectsets.h"
#include "view/MainView.h"
#include "view/mdlMain_view.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

// Serves as the menu caption and as the key by which conRemoveProject_Action recognises the entry,
// so both places must use this constant.
const QString kRemove = QStringLiteral("Projekt entfernen");

QFont smallFont(QFont font) {
    font.setPixelSize(12);
    return font;
}

} // namespace

// The constructor is private, so OneWindow gets a lambda that may call it. Nothing is shown here;
// that is left to the caller.
frmEditProjectSet& frmEditProjectSet::instance() {
    return fw::OneWindow<frmEditProjectSet>::get([] { return new frmEditProjectSet; });
}

bool frmEditProjectSet::exists() {
    return fw::OneWindow<frmEditProjectSet>::exists();
}

frmEditProjectSet::frmEditProjectSet()
    : lstAddToProjectSet(new ProjectList(this)), lblEditProjectSetInfo(new QLabel(this)),
      conRemoveProject(new QMenu(this)) {
    // Closing destroys the window, which is why closeEvent also makes OneWindow forget the
    // instance.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("EditProjectSet"));
    setMinimumSize(300, 64);
    resize(300, 309);
    createControls();
    // Opening: the navigator stops activating, and the list takes projects from it.
    mdlMain::bgNoFillLog = true;
    lstAddToProjectSet->acceptDragTypes({DragTypes::kSwit});
}

void frmEditProjectSet::createControls() {
    lblEditProjectSetInfo->setText(
        QStringLiteral("Bitte ziehen Sie aus dem Projektnavigator die Projekte, die Sie in dieser "
                       "Projektgruppe, benötigen!"));
    lblEditProjectSetInfo->setWordWrap(true);
    lblEditProjectSetInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblEditProjectSetInfo->setFixedHeight(63);
    lblEditProjectSetInfo->setFont(smallFont(lblEditProjectSetInfo->font()));
    lstAddToProjectSet->setColumns(2, 2);
    lstAddToProjectSet->setHasHeading(false);
    lstAddToProjectSet->setSelectionMode(QAbstractItemView::SingleSelection);
    lstAddToProjectSet->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstAddToProjectSet->setDragEnabled(false);
    lstAddToProjectSet->setFont(smallFont(lstAddToProjectSet->font()));
    lstAddToProjectSet->setToolTip(
        QStringLiteral("Hier sehen Sie die Projekte die in dieser Projektgruppe vorhanden sind"));
    // An item view receives its mouse presses on the viewport, so a filter on the list itself
    // would not see the right click.
    lstAddToProjectSet->viewport()->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(7, 6, 7, 12);
    layout->setSpacing(0);
    layout->addWidget(lblEditProjectSetInfo);
    layout->addWidget(lstAddToProjectSet, 1);
    connect(lstAddToProjectSet, &ProjectList::DropObject, this,
            [this](const QMimeData& data, QObject* source) {
                lstAddToProjectSet_DropObject(data, source);
            });
}

// Cuts the first occurrence of the prefix out of the title: "Projektgruppe: Alpha" gives "Alpha".
// A title without the prefix comes back whole, so the prefixed title must be set before any drop
// or removal.
QString frmEditProjectSet::setName() const {
    QString title = windowTitle();
    const qsizetype at = title.indexOf(kTitlePrefix);
    if (at >= 0)
        title.remove(at, kTitlePrefix.size());
    return title;
}

// The filter runs before the list handles the press, and the menu acts on the row that ListIndex
// reports, not on the pointer position. exec waits for the choice and returns null when the menu
// is dismissed, which changes nothing.
bool frmEditProjectSet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstAddToProjectSet->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        conRemoveProject_Open();
        if (const QAction* chosen = conRemoveProject->exec(
                static_cast<QMouseEvent*>(event)->globalPosition().toPoint()))
            conRemoveProject_Action(chosen->text());
    }
    return false;
}

void frmEditProjectSet::lstAddToProjectSet_DropObject(const QMimeData& data,
                                                      const QObject* source) {
    // Only rows of this program's own lists join a set.
    if (!data.hasFormat(DragTypes::kSwit) || !qobject_cast<const fw::ListBox*>(source)) {
        qCInfo(lcProjects) << "set members: a drop without a navigator row is ignored";
        return;
    }
    // The drag data is the project's name as UTF-8 text; the same string becomes the new row's
    // first cell, from which a later removal reads it.
    const QString project = QString::fromUtf8(data.data(DragTypes::kSwit));
    // When this returns false, neither the list nor the main window changes.
    if (!mdlKernelExtensionsDesktop::AddNewProjectInSet(project, setName()))
        return;
    lstAddToProjectSet->AddRow({project});
    showChangedMembers();
}

// The main window shows the edited set's bookings and totals with its members as they are now.
void frmEditProjectSet::showChangedMembers() {
    if (setName() != mdlMain::sgActiveProjectSet)
        return;
    MainView::Refresh();
}

void frmEditProjectSet::conRemoveProject_Open() {
    // The menu is rebuilt at each opening; without clear the entry would appear once more every
    // time.
    conRemoveProject->clear();
    conRemoveProject->addAction(kRemove);
}

void frmEditProjectSet::conRemoveProject_Action(const QString& item) {
    const int row = lstAddToProjectSet->ListIndex();
    if (row < 0) {
        mdlMain::MsgBox(true, QStringLiteral("Sie haben kein Projekt ausgewählt"), QString(),
                        QStringLiteral("KV-Horatally"));
        return;
    }
    if (item == kRemove) {
        // The set is changed before the main window is refreshed, so its totals are computed
        // without the removed project.
        mdlMain::RemoveProjectInSet(setName(), lstAddToProjectSet->Cell(row, 0));
        showChangedMembers();
    }
    mdlMain::FillEditProjectSet(setName());
}

void frmEditProjectSet::closeEvent(QCloseEvent* event) {
    // The flag is lowered even when the database is already closed; only the navigator calls
    // depend on an open one.
    mdlMain::bgNoFillLog = false;
    if (mdlMain::ProjectsDBOpen()) { // not when the program quits with the window open
        mdlMain::ShowProjectSwitcher(false);
        mdlMain::FillProjectSwitcher();
    }
    QWidget::closeEvent(event);
    // The next use makes a new window.
    fw::OneWindow<frmEditProjectSet>::forget(this);
}
