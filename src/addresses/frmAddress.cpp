/*
 * Runs the invoice address list in its two uses, upkeep and picking an address for a waiting
 * report. Opening places the window, the first showing loads the rows and settles buttons, title
 * and menu entry, and closing stores the place again. Typing in the filter or deleting an address
 * refills the whole list from a new store query. Editing, deleting and picking then work from the
 * cells of the selected row. bEdit decides what a double-click does.
 */
#include "addresses/frmAddress.h"

#include "addresses/Controls.h"
#include "addresses/Log.h"
#include "addresses/frmEditAddress.h"
#include "common/mdlMain_menus.h"
#include "common/mdlMain_messages.h"
#include "confirm/frmYesNo.h"
#include "db/CInvProjects.h"
#include "db/mdlMain_options.h"
#include "fw/Anchors.h"
#include "fw/Cursor.h"
#include "fw/ListBox.h"
#include "fw/Modal.h"
#include "fw/OneWindow.h"
#include "fw/WindowPlace.h"
#include "mainwindow/mdlMain_windows.h"
#include "report/engine/CReportGenerator.h"
#include "report/engine/ReportDialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using addresses::place;

namespace {

const QSize kDesign(779, 289);
// The list's headings; columns 1 to 9 show the store's fields in their order.
const QStringList kHeadings = {QStringLiteral("Tkey"),      QStringLiteral("Anrede"),
                               QStringLiteral("Vorname"),   QStringLiteral("Name"),
                               QStringLiteral("Firma"),     QStringLiteral("Adresse 1"),
                               QStringLiteral("Adresse 2"), QStringLiteral("Land"),
                               QStringLiteral("PLZ"),       QStringLiteral("Ort")};

// Event_Open() reads these by index and Event_Close() writes them in this order: top, left, width,
// height. A new order has to change both.
const char* const kPlaces[] = {"frmAddressTop", "frmAddressLeft", "frmAddressWidth",
                               "frmAddressHeight"};

int stored(const char* option) {
    return int(mdlMain::LoadOptionDouble(0, QString::fromLatin1(option)));
}

void alert(const QString& text) {
    mdlMain::MsgBox(false, text, QString(), QString());
}

} // namespace

frmAddress& frmAddress::instance() {
    return fw::OneWindow<frmAddress>::get([] { return new frmAddress; },
                                          [](frmAddress& window) { window.Event_Open(); });
}

bool frmAddress::exists() {
    return fw::OneWindow<frmAddress>::exists();
}

frmAddress::frmAddress() {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinMaxButtonsHint);
    setWindowTitle(QStringLiteral("Adressen pflegen"));
    resize(kDesign);
    setMinimumSize(kDesign);
    makeControls();
    // makeControls() must have run by now, since it sets the pointers used here. cmbSearch has no
    // connection: another field takes effect with the next refill of the list.
    connect(lstAddress, &QTreeWidget::itemDoubleClicked, this, &frmAddress::lstAddress_DoubleClick);
    connect(txtSearch, &QLineEdit::textChanged, this, &frmAddress::txtSearch_TextChange);
    connect(cmdDelete, &QPushButton::clicked, this, &frmAddress::cmdDelete_Action);
    connect(cmdEdit, &QPushButton::clicked, this, &frmAddress::cmdEdit_Action);
    connect(cmdAddAdress, &QPushButton::clicked, this, &frmAddress::cmdAddAdress_Action);
}

void frmAddress::makeControls() {
    auto* anchors = new fw::Anchors(*this, kDesign);
    const int below = fw::AnchorLeft | fw::AnchorBottom;
    const auto at = [anchors](auto* control, QRect design, int sides) {
        anchors->place(control, design, sides);
        return control;
    };
    lstAddress =
        at(place(new fw::ListBox(this), {11, 8, 758, 247}, "Liste der vorhandenen Adressen"),
           {11, 8, 758, 247}, fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight | fw::AnchorBottom);
    lstAddress->setColumns(int(kHeadings.size()), int(kHeadings.size()));
    lstAddress->setHasHeading(true);
    for (int column = 0; column < kHeadings.size(); ++column)
        lstAddress->setHeading(column, kHeadings[column]);
    lstAddress->setColumnWidths(QStringLiteral("0,40,40,40,40,40,40,40,40,40"));
    // The hidden column carries the address key, which editSelected() and DeleteAddress() read
    // back from the row.
    lstAddress->setColumnHidden(0, true);
    lstAddress->header()->setSectionResizeMode(QHeaderView::Fixed);
    lstAddress->setSelectionMode(QAbstractItemView::SingleSelection);
    lstAddress->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblSearch = at(place(new QLabel(QStringLiteral("Filter:"), this), {11, 263, 56, 20}),
                   {11, 263, 56, 20}, below);
    cmbSearch = at(
        place(new QComboBox(this), {50, 263, 131, 20}, "Auf dieses Feld bezieht sich der Filter"),
        {50, 263, 131, 20}, below);
    // Leaves out "Tkey", so the first entry is "Anrede". FillAddressList() looks the chosen text
    // up in kHeadings again, so the wording must stay the same in both.
    cmbSearch->addItems(kHeadings.mid(1));
    txtSearch = at(place(new QLineEdit(this), {190, 262, 146, 21},
                         "Beim Tippen wird die Liste der Adressen im ausgewähltem Feld gefiltert"),
                   {190, 262, 146, 21}, below);
    cmdAddAdress = at(place(new QPushButton(QStringLiteral("Hinzufügen"), this), {348, 262, 84, 18},
                            "Eine neue Adresse hinzufügen"),
                      {348, 262, 84, 18}, below);
    cmdEdit = at(place(new QPushButton(QStringLiteral("Bearbeiten"), this), {441, 262, 84, 18},
                       "Hier kann die aktive Adresse bearbeitet werden"),
                 {441, 262, 84, 18}, below);
    cmdDelete = at(place(new QPushButton(QStringLiteral("Löschen"), this), {532, 262, 84, 18},
                         "Löschen der aktiven Adresse. Achtung, die kann nicht rückgängig "
                         "gemacht werden!!!"),
                   {532, 262, 84, 18}, below);
    // Return in the filter field presses no button.
    for (QPushButton* button : {cmdAddAdress, cmdEdit, cmdDelete})
        button->setAutoDefault(false);
    setTabOrder(lstAddress, cmbSearch);
    setTabOrder(cmbSearch, txtSearch);
    setTabOrder(txtSearch, cmdDelete);
    setTabOrder(cmdDelete, cmdEdit);
    setTabOrder(cmdEdit, cmdAddAdress);
}

// The stored place is used only when its top is below the screen's top edge and the screen
// that holds the window holds it; otherwise the window opens centred in its design size.
void frmAddress::Event_Open() {
    fw::WindowPlace::centre(*this);
    if (mdlMain::LoadOptionDouble(0, QString::fromLatin1(kPlaces[0])) <= 0)
        return;
    // Kept before the move, as the way back. With top 120, left 1300, width 779 and height 289
    // stored, the window would reach to 1300 + 779 = 2079, so on a single screen 1920 pixels wide
    // the check fails and this rectangle is set again.
    const QRect centred = geometry();
    const QRect place(stored(kPlaces[1]), stored(kPlaces[0]), stored(kPlaces[2]),
                      stored(kPlaces[3]));
    // The window moves first, because the check asks for the screen of the window itself and uses
    // its geometry after the move.
    setGeometry(place);
    if (!mdlMain::ScreenOf(*this).full.contains(geometry())) {
        qCInfo(lcAddresses) << "the stored place of the address book lies off the screen:" << place;
        setGeometry(centred);
    }
}

// bFirstStart turns true once the set-up has run, so a window that PickFor() hides and shows again
// keeps its rows, its buttons and its one menu entry.
void frmAddress::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!bFirstStart)
        Event_Activate();
}

// The set-up of the first showing; later activations change nothing.
void frmAddress::Event_Activate() {
    CInvProjects store;
    store.GetAddresses(QString(), QString());
    FillAddress(store);
    // The title must change before m_menuTitle is taken from it, or the menu entry would carry the
    // upkeep title.
    if (!bEdit) {
        fw::Cursor::setArrow();
        for (QPushButton* button : {cmdAddAdress, cmdEdit, cmdDelete})
            button->hide();
        setWindowTitle(QStringLiteral("Adresse für die Rechnung wählen"));
    }
    m_menuTitle = windowTitle();
    mdlMain::AddWindowInMenu(m_menuTitle, false, this);
    bFirstStart = true;
}

void frmAddress::FillAddressList() {
    // indexOf() gives -1 for an unknown text and 0 for "Tkey"; both lead to an empty column name.
    // The store's field list does not start with the key, hence the shift by one: "PLZ" is heading
    // 8 and takes FieldColumns()[7].
    const qsizetype heading = kHeadings.indexOf(cmbSearch->currentText().trimmed());
    const QString column = heading > 0 ? CInvProjects::FieldColumns()[heading - 1] : QString();
    CInvProjects store;
    store.GetAddresses(column, txtSearch->text());
    FillAddress(store);
}

void frmAddress::FillAddress(const CInvProjects& store) {
    lstAddress->DeleteAllRows();
    // The store's lists are read from index 1, so entry 1 becomes row 0 and an empty result adds
    // no row. The key goes in front of the fields to match the headings.
    for (int i = 1; i < store.TKey.size(); ++i)
        lstAddress->AddRow(QStringList{QString::number(store.TKey[i])} +
                           store.AddressAt(i).fields());
    lstAddress->setListIndex(-1);
}

void frmAddress::txtSearch_TextChange() {
    FillAddressList();
}

void frmAddress::cmdAddAdress_Action() {
    frmEditAddress& form = frmEditAddress::instance();
    form.AddAddress();
    form.ShowForward();
}

void frmAddress::cmdEdit_Action() {
    if (lstAddress->ListIndex() < 0) {
        alert(QStringLiteral("Sie müssen eine Adresse auswählen um diese bearbeiten zu können!"));
        return;
    }
    editSelected();
}

// Both callers have checked that a row is selected. The form gets the texts as they were at the
// last refill, without asking the store again.
void frmAddress::editSelected() {
    const int row = lstAddress->ListIndex();
    QStringList fields;
    for (int column = 1; column < kHeadings.size(); ++column)
        fields << lstAddress->Cell(row, column);
    frmEditAddress& form = frmEditAddress::instance();
    form.EditAddress(lstAddress->Cell(row, 0).toInt(), CInvProjects::Address::of(fields));
    form.ShowForward();
}

// The question is set directly: it keeps its window's own title (the program's name) and no
// line breaks.
void frmAddress::cmdDelete_Action() {
    if (lstAddress->ListIndex() < 0) {
        alert(QStringLiteral("Sie müssen eine Adresse markieren um diese löschen zu können!"));
        return;
    }
    frmYesNo& question = frmYesNo::instance();
    // This slot deletes nothing itself: the mode tells the question which operation it stands for.
    question.sMode = QStringLiteral("DeleteAddress");
    question.lblMessage->setText(QStringLiteral("Wollen Sie diese Adresse wirklich löschen?"));
    fw::Modal::exec(question);
}

void frmAddress::DeleteAddress() {
    const int row = lstAddress->ListIndex();
    if (row < 0)
        return;
    CInvProjects().DeleteAddress(lstAddress->Cell(row, 0).toInt(), false);
    // The refill keeps the current filter and clears the selection, so a second call straight
    // after this one deletes nothing.
    FillAddressList();
}

// A double-click beside the rows selects nothing and does nothing.
void frmAddress::lstAddress_DoubleClick() {
    const int row = lstAddress->ListIndex();
    if (row < 0)
        return;
    if (bEdit)
        editSelected();
    else
        pick(row);
}

// The run goes on inside the double-click, the window still shown; it closes when the run (or
// the subject question) has returned, with or without a report.
void frmAddress::pick(int row) {
    // The pointer is null when the window was shown without PickFor() and bEdit was left at its
    // default of false. The window then stays open.
    if (!oReportGenerator) {
        qCWarning(lcAddresses) << "an address was picked with no report run waiting for it";
        return;
    }
    CReportGenerator& run = *oReportGenerator;
    fw::Cursor::setWatch();
    setWindowTitle(run.sReportName());
    // The order must follow the headings from column 1 on: column 8, "PLZ", goes to entry 7,
    // sAddressZipCode. The run needs these texts before it continues below.
    QString* const fields[] = {&run.sAddressTitle,   &run.sAddressFirstName, &run.sAddressLastName,
                               &run.sAddressCompany, &run.sAddress1,         &run.sAddress2,
                               &run.sAddressCountry, &run.sAddressZipCode,   &run.sAddressPlace};
    for (int column = 1; column < kHeadings.size(); ++column)
        *fields[column - 1] = lstAddress->Cell(row, column);
    if (run.bSubject())
        ReportDialogs::askSubject()(run);
    else
        run.Generate_Start();
    fw::Cursor::setArrow();
    close();
}

void frmAddress::PickFor(CReportGenerator& generator) {
    // The window keeps just the address of the run, so the run has to live until exec() returns.
    // Both members are set before showing because the first showing reads bEdit to choose buttons
    // and title; in a window already set up they change what a double-click does.
    oReportGenerator = &generator;
    bEdit = false;
    // A window shown without modality becomes modal only when it is shown anew.
    if (isVisible())
        hide();
    fw::Modal::exec(*this);
}

void frmAddress::closeEvent(QCloseEvent* event) {
    // QDialog's own handler is not called, since it would call reject(), which leads back to
    // close().
    Event_Close();
    event->accept();
}

void frmAddress::reject() {
    close();
}

void frmAddress::Event_Close() {
    if (!m_menuTitle.isEmpty())
        mdlMain::AddWindowInMenu(m_menuTitle, true);
    // geometry() leaves out the window frame, and setGeometry() does the same when the place is
    // read back, so the window does not creep by the frame's size from one opening to the next.
    const QRect place = geometry();
    const int values[] = {place.top(), place.left(), place.width(), place.height()};
    for (int i = 0; i < 4; ++i)
        mdlMain::SaveOption(0, QString::fromLatin1(kPlaces[i]), QStringLiteral("Null"),
                            QStringLiteral("Null"), QString::number(values[i]));
}
