#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QLabel;
class QPushButton;

// The modal window of every message with a single OK button. Its mode tag says what OK does
// beyond closing it: "RestoreProjectsDB" puts back the safety copy of the database (or offers a
// new one), "TimeOut" stops the running query of the action log.
class frmMessagebox : public QDialog {
    Q_OBJECT
public:
    static frmMessagebox& instance();
    static bool exists();
    // The window for the next message: the instance, or a new one while the instance still waits
    // for its OK (a message from the work of that OK).
    static frmMessagebox& forMessage();
    // What OK does for "RestoreProjectsDB"; the confirmed operations register it at start.
    static void setRestoreProjectsDB(std::function<void()> restore);

    QString sMode;
    QLabel* lblMessage;
    QPushButton* cmdOk;
    // The clock logo.
    QLabel* canLogo;

    void cmdOk_Action();

protected:
    void done(int result) override;
    // The window has no cancel: Escape does not close it.
    void reject() override {}

private:
    frmMessagebox();
};
