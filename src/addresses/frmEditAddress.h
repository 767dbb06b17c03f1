#pragma once

#include "db/CInvProjects.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The address form "Adresse bearbeiten": the nine fields of one invoice address, added as a new
// address or written over the address it was opened for. A save refreshes an open address book.
class frmEditAddress : public QDialog {
    Q_OBJECT
public:
    static frmEditAddress& instance();
    static bool exists();

    // True: the form edits the address with the key iTKey; false: it adds a new one.
    bool bEdit = false;
    int iTKey = 0;

    QLineEdit* txtCalling;
    QLineEdit* txtFirstName;
    QLineEdit* txtLastName;
    QLineEdit* txtCompany;
    QLineEdit* txtAddress1;
    QLineEdit* txtAddress2;
    QLineEdit* txtCountry;
    QLineEdit* txtPLZ;
    QLineEdit* txtLocation;
    QLabel* StaticText2;
    QLabel* StaticText3;
    QLabel* StaticText4;
    QLabel* StaticText5;
    QLabel* StaticText6;
    QLabel* StaticText7;
    QLabel* StaticText8;
    QLabel* StaticText9;
    QLabel* StaticText10;
    QPushButton* cmdSave;
    QPushButton* cmdBreak;

    // Loads the address once, when the address book opens the form for it: later activations
    // keep what the user typed.
    void EditAddress(int key, const CInvProjects::Address& address);
    // An adding form stays as it is; an editing one becomes an empty adding form.
    void AddAddress();
    // Shows the form and brings it forward.
    void ShowForward();

    void cmdSave_Action();
    void cmdBreak_Action();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the form as its close box does.
    void reject() override;

private:
    frmEditAddress();
    void Event_Open();
    QList<QLineEdit*> fields() const;
    CInvProjects::Address typed() const;
    void showAddress(const CInvProjects::Address& address);
};
