#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// The window of every yes/no question. The answer never goes back to the asker: OK carries out
// the operation that sMode names, "Abbrechen" only closes the window. Return, Enter and Escape
// cancel; only a click confirms.
class frmYesNo : public QDialog {
    Q_OBJECT
public:
    static frmYesNo& instance();
    static bool exists();

    QString sMode;
    QString sParameter;

    QPushButton* cmdBreak;
    QPushButton* cmdOk;
    QLabel* lblMessage;
    QWidget* canMessage;

    void cmdBreak_Action();
    void cmdOk_Action();
    // Closes the question; the window is discarded, but stays readable until the running OK
    // action has ended.
    void Close();

protected:
    void reject() override;
    void hideEvent(QHideEvent* event) override;

private:
    frmYesNo();
};
