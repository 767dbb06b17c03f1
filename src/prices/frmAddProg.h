#pragma once

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The dialog "Programm - Dokument hinzufügen": while it is in the background it watches the
// front application every 10 ms; when it comes back it shows the name seen by the tick before
// the last, which is what recording would book. OK goes on to the rate. It is shown
// application-modal without waiting; automatic recording pauses while it is open.
class frmAddProg : public QDialog {
    Q_OBJECT
public:
    static frmAddProg& instance();
    static bool exists();

    QGroupBox* fraAddProg;
    QLineEdit* txtAddProg;
    QLabel* lblAddProgram;
    QPushButton* cmdOk;
    QTimer* tiAddProg;
    QPushButton* cmdBreak;

    void cmdOk_Action();
    void tiAddProg_Action();
    void cmdBreak_Action();
    void Event_Activate();
    void Event_Deactivate();
    // The OK processing: a name is required; a listed one is offered for adjusting, a new one
    // goes to the rate window.
    void ActionsAfterOk();

protected:
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    frmAddProg();
};
