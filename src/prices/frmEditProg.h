#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The window "Programm bearbeiten": the hourly rate of one program or document of a project's
// price list. It stores into the project of the flow that opened it (sProject); it is shown
// application-modal without waiting.
class frmEditProg : public QDialog {
    Q_OBJECT
public:
    static frmEditProg& instance();
    static bool exists();

    QLineEdit* txtEditPrice;
    QPushButton* cmdEditOk;
    QPushButton* cmdEditBreak;
    QLabel* lblEditName;
    QLabel* lblEditPrice;
    QLabel* lblName;

    // The project the entry belongs to; empty: none chosen, nothing is stored.
    QString sProject;

    // OK: checks the rate and stores the entry.
    void EditPrice();
    void cmdEditOk_Action();
    void cmdEditBreak_Action();
    void Event_Activate();

protected:
    void changeEvent(QEvent* event) override;

private:
    frmEditProg();
    // Tells why the typed rate is refused and hands the field back for correction.
    void refuse(const QString& why);
};
