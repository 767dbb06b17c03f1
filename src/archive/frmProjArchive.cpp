/*
 * Shows the archived entries in a small fixed window and turns drops, drags, keys and the context
 * menu into moves and deletions. The handlers pass an entry's name to mdlKernelExtensionsDesktop,
 * which does the work, and refill the navigator and this list only when a move reports success.
 * Keys and mouse presses come in through one event filter and end in the same restoreSelected and
 * askDelete. The constructor sets a global flag and a menu check mark that closeEvent takes back.
 */
#include "archive/frmProjArchive.h"

#include "archive/Log.h"
#include "archive/mdlKernelExtensionsDesktop_archive.h"
#include "archive/mdlMain_archive.h"
#include "common/Pictures.h"
#include "common/mdlMain_menus.h"
#include "common/mdlMain_messages.h"
#include "common/mdlMain_start.h"
#include "confirm/mdlKernelExtensionsDesktop_confirm.h"
#include "fw/Cursor.h"
#include "fw/OneWindow.h"
#include "fw/WindowPlace.h"
#include "projects/DragTypes.h"
#include "projects/ProjectList.h"
#include "projects/frmProjSwitch.h"
#include "projects/mdlMain_navigator.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace {

// Row tags that record an entry's kind. rowIsSet compares with kSetRow, so anything else counts as
// a project.
const QString kSetRow = QStringLiteral("Set");
const QString kProjectRow = QStringLiteral("Project");

// After a move the navigator keeps its place and shows the live entries, the archive its own.
void refreshAfterMove() {
    mdlMain::ShowProjectSwitcher(false);
    mdlMain::FillProjectSwitcher();
    mdlMain::FillArchive();
}

// The character code of a key as the window's keys are told apart: 127 forward delete,
// 13 Return, 3 the keypad's Enter.
int keyCode(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Delete:
        return 127;
    case Qt::Key_Return:
        return 13;
    case Qt::Key_Enter:
        return 3;
    default:
        // Other keys give the first character of their text, or 0 for a key without text, such as
        // an arrow key.
        return event.text().isEmpty() ? 0 : event.text().at(0).unicode();
    }
}

bool fromNavigator(const QObject* source) {
    // The exists() test comes first, so that instance() is called only for a navigator that is
    // already there.
    return frmProjSwitch::exists() && source == frmProjSwitch::instance().lstProjects;
}

} // namespace

frmProjArchive& frmProjArchive::instance() {
    return fw::OneWindow<frmProjArchive>::get([] { return new frmProjArchive; },
                                              [](frmProjArchive& window) { window.show(); });
}

bool frmProjArchive::exists() {
    return fw::OneWindow<frmProjArchive>::exists();
}

frmProjArchive::frmProjArchive()
    : lstProjectArchive(new ProjectList(this)), conProjectArchive(new QMenu(this)) {
    // Qt deletes the window after it has closed, which is why closeEvent must make OneWindow
    // forget it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowTitle(kTitle);
    setFixedSize(300, 300);
    createControls();
    fw::WindowPlace::centre(*this);
    // Opening: the navigator stops activating, the list takes navigator rows, and the Fenster
    // item is checked.
    mdlMain::bgNoFillLog = true;
    lstProjectArchive->acceptDragTypes({DragTypes::kSwit});
    mdlMain::SetMenuCheck(QStringLiteral("frmArchive"), true);
}

void frmProjArchive::createControls() {
    // In the 300 by 300 window this leaves one pixel free at the left (x = 1), at the right (1 +
    // 298 = 299) and at the bottom.
    lstProjectArchive->setGeometry(1, 0, 298, 299);
    lstProjectArchive->setColumns(1, 1);
    lstProjectArchive->setHasHeading(false);
    lstProjectArchive->setSelectionMode(QAbstractItemView::SingleSelection);
    lstProjectArchive->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstProjectArchive->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstProjectArchive->setRootIsDecorated(false);
    QFont font(QStringLiteral("Sans Serif"));
    font.setPixelSize(12);
    lstProjectArchive->setFont(font);
    lstProjectArchive->setToolTip(QStringLiteral(
        "Dies ist das Archiv. Sie können hier wieder Projekte bzw. Projektgruppen in den "
        "Projektnavigator verschieben oder komplett löschen. Weitere Optionen erhalten Sie wenn "
        "Sie die rechte Maustaste klicken."));
    // Both filters are needed: mouse presses arrive at the list's viewport, key presses at the
    // list itself.
    lstProjectArchive->viewport()->installEventFilter(this);
    lstProjectArchive->installEventFilter(this);
    connect(lstProjectArchive, &ProjectList::DragRow, this,
            &frmProjArchive::lstProjectArchive_DragRow);
    connect(lstProjectArchive, &ProjectList::DropObject, this,
            [this](const QMimeData& data, QObject* source) {
                lstProjectArchive_DropObject(data, source);
            });
}

void frmProjArchive::addEntry(const QString& name, bool projectSet) {
    const int row = lstProjectArchive->AddRow({name});
    // The name alone does not tell the kind, since a project and a set of the same name can both
    // be archived.
    lstProjectArchive->setRowTag(row, projectSet ? kSetRow : kProjectRow);
    if (!projectSet)
        lstProjectArchive->setRowPicture(row, Pictures::Watch());
}

bool frmProjArchive::rowIsSet(int row) const {
    return lstProjectArchive->RowTag(row).toString() == kSetRow;
}

QString frmProjArchive::selectedName() const {
    const int row = lstProjectArchive->ListIndex();
    return row < 0 ? QString() : lstProjectArchive->Cell(row, 0);
}

bool frmProjArchive::selectedIsSet() const {
    // False means a project as well as no selection, so a caller must know that a row is selected
    // before relying on it.
    const int row = lstProjectArchive->ListIndex();
    return row >= 0 && rowIsSet(row);
}

void frmProjArchive::lstProjectArchive_DragRow(int row, QMimeData& data) {
    // Only the name travels, as UTF-8. The kind is found again by archiveEntryIsSet, from the
    // selected row if its name matches, otherwise by a look into the archive.
    data.setData(DragTypes::kArch, lstProjectArchive->Cell(row, 0).toUtf8());
}

void frmProjArchive::lstProjectArchive_DropObject(const QMimeData& data, const QObject* source) {
    // The format alone is not enough: the drag must also have started in the list of the open
    // navigator.
    if (!data.hasFormat(DragTypes::kSwit) || !fromNavigator(source)) {
        qCInfo(lcArchive) << "archive: a drop that is no navigator row is ignored";
    } else {
        fw::Cursor::setWatch();
        const QString name = QString::fromUtf8(data.data(DragTypes::kSwit));
        // On false nothing was moved and the user has already had a message, so both lists stay as
        // they are.
        if (mdlKernelExtensionsDesktop::AddNewObjectInArchive(name))
            refreshAfterMove();
        fw::Cursor::setArrow();
    }
    // A navigator of one row activates it again at the next click.
    if (frmProjSwitch::exists() && frmProjSwitch::instance().lstProjects->ListCount() == 1)
        mdlMain::igLastRowInProjectSwitcher = 1;
}

void frmProjArchive::conProjectArchive_Open() {
    // The menu is built anew at each opening; without clear() its two items would pile up.
    conProjectArchive->clear();
    conProjectArchive->addAction(kRestore);
    conProjectArchive->addAction(kDelete);
}

// A right click on a row selects it before the menu opens, so that the menu acts on the row the
// user pointed at; beside the rows the menu's items are disabled.
void frmProjArchive::openContextMenuAt(const QPoint& inList, const QPoint& onScreen) {
    // Beside the rows itemAt finds no item and the index is -1: the selection stays as it was, and
    // the menu opens with its items disabled.
    const int row = lstProjectArchive->indexOfTopLevelItem(lstProjectArchive->itemAt(inList));
    if (row >= 0)
        lstProjectArchive->setListIndex(row);
    conProjectArchive_Open();
    for (QAction* action : conProjectArchive->actions())
        action->setEnabled(row >= 0);
    // exec waits for the choice and returns null when the menu is dismissed. The choice is handed
    // on by its text, so conProjectArchive_Action depends on the wording of kRestore and kDelete.
    if (const QAction* chosen = conProjectArchive->exec(onScreen))
        conProjectArchive_Action(chosen->text());
}

void frmProjArchive::conProjectArchive_Action(const QString& item) {
    if (lstProjectArchive->ListIndex() < 0) {
        mdlMain::MsgBox(true,
                        QStringLiteral("Sie haben keinen Eintrag im Projektnavigator markiert! "
                                       "Bitte wählen Sie einen Eintrag aus!"),
                        QString(), QStringLiteral("KV-Horatally"));
        return;
    }
    // The order of the tests matters: kRestore contains "Projektnavigator" and therefore "Projekt"
    // too, while kDelete contains only "Projekt". Tested the other way round, restoring would ask
    // for a deletion.
    if (item.contains(QLatin1String("Projektnavigator")))
        restoreSelected();
    else if (item.contains(QLatin1String("Projekt")))
        askDelete();
}

void frmProjArchive::restoreSelected() {
    fw::Cursor::setWatch();
    if (mdlKernelExtensionsDesktop::AddNewObjectInProjectSwitcher(selectedName()))
        refreshAfterMove();
    fw::Cursor::setArrow();
}

// The question names the entry: the deletion cannot be undone.
void frmProjArchive::askDelete() {
    // This only puts the question and deletes nothing itself. ArchiveAnswers gives the yes/no
    // window DeleteSelectedArchiveEntry through a hook for the deletion.
    mdlKernelExtensionsDesktop::DisplayMessageYesNo(
        QStringLiteral("Wollen Sie den Eintrag „%1“ wirklich aus dem Archiv löschen? Dies kann "
                       "nicht mehr rückgängig gemacht werden!")
            .arg(selectedName()),
        QStringLiteral("Aus dem Archiv löschen?"), QStringLiteral("DeleteFromArchive"), QString());
}

bool frmProjArchive::Event_KeyDown(int key) {
    if (lstProjectArchive->ListIndex() < 0) {
        bKeyPressed = false;
        return false;
    }
    // Only forward delete and Return act here: the keypad's Enter arrives as 3 and does nothing.
    // The flag stops a second key that comes in while a question or message of the first is still
    // open.
    if ((key != 127 && key != 13) || bKeyPressed)
        return false;
    bKeyPressed = true;
    if (key == 127)
        askDelete();
    else
        restoreSelected();
    // The operation has ended (the question is answered): the keys work again.
    bKeyPressed = false;
    return false;
}

bool frmProjArchive::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstProjectArchive && event->type() == QEvent::KeyPress) {
        // The result is not used: the filter returns false for every key, so the list still
        // handles it, for example to move the selection with the arrow keys.
        Event_KeyDown(keyCode(*static_cast<QKeyEvent*>(event)));
        return false;
    }
    if (watched == lstProjectArchive->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // A left click with the Control modifier opens the menu just like a right click.
        if (mouse->button() == Qt::RightButton ||
            (mouse->button() == Qt::LeftButton && mouse->modifiers() & Qt::ControlModifier)) {
            // Two positions are needed: itemAt looks up the row in viewport coordinates, while the
            // menu is placed in screen coordinates.
            openContextMenuAt(mouse->position().toPoint(), mouse->globalPosition().toPoint());
            // The list has been refilled meanwhile: the press is not its to handle.
            return true;
        }
    }
    return false;
}

void frmProjArchive::closeEvent(QCloseEvent* event) {
    // Takes back what the constructor set: the navigator may activate entries again, and the menu
    // item loses its check mark.
    mdlMain::bgNoFillLog = false;
    mdlMain::SetMenuCheck(QStringLiteral("frmArchive"), false);
    QWidget::closeEvent(event);
    // The next use makes a new window.
    fw::OneWindow<frmProjArchive>::forget(this);
}
