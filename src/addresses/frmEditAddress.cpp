/*
 * Shows one address in nine text fields and writes it to the store, as a change to an existing key
 * or as a new entry. The caller first chooses the mode with EditAddress() or AddAddress() and then
 * calls ShowForward(). Saving turns the fields back into an address, refreshes an open address
 * book and closes the form.
 */
#include "addresses/frmEditAddress.h"

#include "addresses/Controls.h"
#include "addresses/frmAddress.h"
#include "common/mdlMain_menus.h"
#include "fw/OneWindow.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using addresses::place;

namespace {

// Serves as window title and as the name of the menu entry. The entry is removed by this same
// text, so the title stays the same for new addresses too.
const QString kTitle = QStringLiteral("Adresse bearbeiten");

// A field at its place with its label before it; fields and labels in the default size.
QLineEdit* field(QWidget* form, QRect where, const char* tip, QLabel*& label, const char* caption,
                 int labelTop) {
    // The label goes back through the reference, so one call fills both the label member and the
    // field member.
    label =
        place(new QLabel(QString::fromUtf8(caption), form), {12, labelTop, 100, 20}, nullptr, 0);
    return place(new QLineEdit(form), where, tip, 0);
}

} // namespace

frmEditAddress& frmEditAddress::instance() {
    return fw::OneWindow<frmEditAddress>::get([] { return new frmEditAddress; },
                                              [](frmEditAddress& form) { form.Event_Open(); });
}

bool frmEditAddress::exists() {
    return fw::OneWindow<frmEditAddress>::exists();
}

frmEditAddress::frmEditAddress() {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowTitle(kTitle);
    setFixedSize(279, 303);
    txtCalling = field(this, {124, 8, 80, 22}, "Die Anrede (wie Herr, Frau, Dr. etc.)", StaticText2,
                       "Anrede:", 10);
    txtFirstName = field(this, {124, 36, 147, 22}, "Hier können Sie einen Vornamen erfassen",
                         StaticText3, "Vorname:", 37);
    txtLastName = field(this, {124, 63, 147, 22}, "Erfassen Sie hier bitte einen Nachnamen",
                        StaticText4, "Name:", 62);
    txtCompany = field(this, {124, 90, 147, 22}, "Hier können Sie den Namen der Firma eintragen",
                       StaticText5, "Firma:", 89);
    txtAddress1 =
        field(this, {124, 119, 147, 22}, "Bitte erfassen Sie hier den ersten Teil der Adresse",
              StaticText6, "Adresse 1:", 120);
    txtAddress2 =
        field(this, {124, 147, 147, 22}, "Bitte erfassen Sie hier den zweiten Teil der Adresse",
              StaticText7, "Adresse 2:", 152);
    txtCountry = field(this, {124, 176, 147, 22},
                       "Hier können Sie das Land angeben (Deutschland, Schweiz etc.)", StaticText8,
                       "Land:", 178);
    txtPLZ = field(this, {124, 204, 74, 22}, "Geben Sie hier bitte die Postleitzahl an",
                   StaticText9, "PLZ:", 205);
    txtLocation = field(this, {124, 233, 147, 22}, "Geben Sie die Stadt an (Frankfurt, Mainz etc.)",
                        StaticText10, "Ort:", 234);
    cmdSave = place(new QPushButton(QStringLiteral("Speichern"), this), {180, 267, 91, 20},
                    "Hier können Sie die Adresse speichern");
    cmdBreak = place(new QPushButton(QStringLiteral("Abbrechen"), this), {12, 267, 91, 20},
                     "Hier können Sie die Erfassung abbrechen");
    // Return saves from the text fields, and from Abbrechen too, since that button does not become
    // the default when it has the focus.
    cmdSave->setDefault(true);
    cmdBreak->setAutoDefault(false);
    QWidget* previous = nullptr;
    for (QWidget* next : std::initializer_list<QWidget*>{
             txtCalling, txtFirstName, txtLastName, txtCompany, txtAddress1, txtAddress2,
             txtCountry, txtPLZ, txtLocation, cmdSave, cmdBreak}) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
    connect(cmdSave, &QPushButton::clicked, this, &frmEditAddress::cmdSave_Action);
    connect(cmdBreak, &QPushButton::clicked, this, &frmEditAddress::cmdBreak_Action);
}

void frmEditAddress::Event_Open() {
    mdlMain::AddWindowInMenu(kTitle, false, this);
}

// typed() and showAddress() both rely on this order matching the one of CInvProjects::Address; a
// swapped pair would put texts into the wrong fields.
QList<QLineEdit*> frmEditAddress::fields() const {
    return {txtCalling,  txtFirstName, txtLastName, txtCompany, txtAddress1,
            txtAddress2, txtCountry,   txtPLZ,      txtLocation};
}

CInvProjects::Address frmEditAddress::typed() const {
    QStringList texts;
    for (const QLineEdit* text : fields())
        texts << text->text();
    return CInvProjects::Address::of(texts);
}

void frmEditAddress::showAddress(const CInvProjects::Address& address) {
    const QStringList texts = address.fields();
    const QList<QLineEdit*> shown = fields();
    // value() gives an empty text past the end of the list, so a shorter list clears the remaining
    // fields.
    for (qsizetype i = 0; i < shown.size(); ++i)
        shown[i]->setText(texts.value(i));
}

// Replaces whatever the form holds, even a half-typed address.
void frmEditAddress::EditAddress(int key, const CInvProjects::Address& address) {
    bEdit = true;
    iTKey = key;
    showAddress(address);
}

// After an edit, say of key 12, this clears the fields and sets the key to 0. A second call finds
// bEdit false and returns, so a new address being typed survives another click on Hinzufügen.
void frmEditAddress::AddAddress() {
    if (!bEdit)
        return;
    bEdit = false;
    iTKey = 0;
    showAddress({});
}

// A form that is already open may lie behind other windows, and show() alone would not bring it to
// the front.
void frmEditAddress::ShowForward() {
    QDialog::show();
    raise();
    activateWindow();
}

// The texts go to the store as typed, blanks included; every field may be empty. A refused
// statement leaves the form open with the typed address.
void frmEditAddress::cmdSave_Action() {
    // The refill after saving uses the address book's current filter, so a saved address that does
    // not match it is not listed.
    CInvProjects store;
    if (bEdit)
        store.UpdateAddress(iTKey, typed());
    else
        store.AddAddress(typed());
    // A closed address book stays closed: only an open one shows the saved address.
    if (frmAddress::exists())
        frmAddress::instance().FillAddressList();
    close();
}

void frmEditAddress::cmdBreak_Action() {
    close();
}

void frmEditAddress::closeEvent(QCloseEvent* event) {
    mdlMain::AddWindowInMenu(kTitle, true);
    event->accept();
}

// Escape takes the same way as Abbrechen: nothing is saved, and closeEvent() removes the menu
// entry.
void frmEditAddress::reject() {
    close();
}
