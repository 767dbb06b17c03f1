#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// The window "Kosten bzw. Ertrag buchen": books one cost into the active project, or a revenue
// when the amount is negative. Not modal; a booking, "Abbrechen" and the close box end it.
class frmAddCost : public QDialog {
    Q_OBJECT
public:
    static frmAddCost& instance();
    static bool exists();

    QPushButton* cmdAdd;
    QPushButton* cmdBreak;
    QLabel* lblTitle;
    QLabel* lblAmount;
    QLineEdit* txtTitle;
    QLineEdit* txtAmount;

    // "Add", set by the opener before the window is shown.
    QString sMode;

    void cmdAdd_Action();
    void cmdBreak_Action();
    void Event_Activate();
    // Return and Enter confirm; the next key after such a confirmation only clears the mark.
    // True when the key was taken.
    bool Event_KeyDown(int code);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void done(int result) override;

private:
    frmAddCost();
    void createControls();
    // Checks the fields and the active project, books and closes; a refusal keeps the window.
    void AddCosts();
    bool amountAcceptable();
    bool projectAcceptable();

    bool bClicked1 = false;
};
