#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

// "Bewegen/kopieren": copies or moves the bookings selected in the main list into the project
// chosen in its popup. Shown modally; closing it discards the window, so every opening starts
// with "Kopieren" not ticked.
class frmCopyMove : public QDialog {
    Q_OBJECT
public:
    static frmCopyMove& instance();
    static bool exists();

    QComboBox* cmbProjects;
    QLabel* lblToProject;
    QCheckBox* chkCopy;
    QPushButton* cmdAdd;
    QPushButton* cmdBreak;

    void cmdAdd_Action();
    void cmdBreak_Action();
    void Event_Activate();
    // Closes the window; it is discarded once the running handler has ended.
    void Close();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void reject() override;

private:
    frmCopyMove();
    void Layout();
    void _CreateControls0();
    void FillProjects();
    void updateAdd();
};
