#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

// The window "Programm bzw. Dokument in ein Projekt übernehmen": copies the entry selected in
// the project settings window, with its rate as shown there, into the project picked here. It
// is shown application-modal without waiting.
class frmCopyPrice : public QDialog {
    Q_OBJECT
public:
    static frmCopyPrice& instance();
    static bool exists();

    QComboBox* cmbProjects;
    QPushButton* cmdAdd;
    QPushButton* cmdBreak;

    void cmdAdd_Action();
    void cmdBreak_Action();
    // Every activation offers all projects anew, the active one (or the default) preselected.
    void Event_Activate();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    frmCopyPrice();
};
