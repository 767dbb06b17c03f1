#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

// The modal window of every message with a single OK button. Its mode tag says what OK does
// beyond closing it.
class frmMessagebox : public QDialog {
    Q_OBJECT
public:
    static frmMessagebox& instance();
    static bool exists();

    QString sMode;
    QLabel* lblMessage;
    QPushButton* cmdOk;

    void cmdOk_Action();

protected:
    void done(int result) override;
    // The window has no cancel: Escape does not close it.
    void reject() override {}

private:
    frmMessagebox();
};
