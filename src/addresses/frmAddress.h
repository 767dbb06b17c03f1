#pragma once

#include <QDialog>
#include <QString>

class CInvProjects;
class CReportGenerator;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace fw {
class ListBox;
}

// The invoice address book "Adressen pflegen": the addresses by company in a list, filtered while
// the user types in the field chosen beside "Filter:". For maintenance (bEdit) it adds, edits and
// deletes addresses; in pick mode a report run waits modally, and a double-click hands the
// address to the run and continues it.
class frmAddress : public QDialog {
    Q_OBJECT
public:
    static frmAddress& instance();
    static bool exists();

    // True: maintenance; false: pick mode. Set before the window is first shown.
    bool bEdit = false;
    // The report run that waits for an address (pick mode only).
    CReportGenerator* oReportGenerator = nullptr;

    fw::ListBox* lstAddress;
    QLabel* lblSearch;
    QComboBox* cmbSearch;
    QLineEdit* txtSearch;
    QPushButton* cmdDelete;
    QPushButton* cmdEdit;
    QPushButton* cmdAddAdress;

    void lstAddress_DoubleClick();
    void txtSearch_TextChange();
    void cmdDelete_Action();
    void cmdEdit_Action();
    void cmdAddAdress_Action();

    // Refills the list with the chosen field and the search text; no row is selected after it.
    void FillAddressList();
    // The list shows the rows of a store query.
    void FillAddress(const CInvProjects& store);
    // Deletes the address of the selected row and refills the list.
    void DeleteAddress();

    // Shows the window modally for the waiting run; an open maintenance window serves as it is.
    void PickFor(CReportGenerator& generator);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the window as its close box does.
    void reject() override;

private:
    frmAddress();
    void makeControls();
    void Event_Open();
    void Event_Activate();
    void Event_Close();
    void editSelected();
    void pick(int row);

    bool bFirstStart = false;
    // The title the Windows-menu entry was made under; a pick changes the window's title.
    QString m_menuTitle;
};
