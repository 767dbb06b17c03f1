#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The access password prompt "Bitte geben Sie Ihr Passwort ein". An opener sets the mode and
// shows it without waiting; after the right password the prompt itself carries out what the mode
// stands for (the start of the program, a guarded window, a guarded setting). Modal while it is
// open; every follow-up and every cancel closes it, and the next opener gets an empty one.
class frmPassword : public QDialog {
    Q_OBJECT
public:
    static frmPassword& instance();
    static bool exists();
    // Opens the prompt in the mode (the empty mode: the start of the program).
    static void Open(const QString& mode);
    static bool KnowsMode(const QString& mode);

    QString sMode;
    QString sParameter;
    // In mode "NewPassword": the guarded field of the settings window that asked; it gets the
    // focus after the right password.
    QPointer<QLineEdit> askingField;

    QLineEdit* txtPassword;
    QLabel* lblPassword;
    QPushButton* cmdOk;
    QPushButton* cmdBreak;

    void cmdOk_Action();
    void cmdBreak_Action();
    void Event_Activate();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    frmPassword();
    void Layout();
    void _CreateControls0();
    // The mode's steps after the right password.
    void FollowUp();

    // Set once the right password was typed: the prompt then closes to let the user through.
    bool bLetThrough = false;
};
