#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Budget": the budget of the active project and whether its budget alert is on. With hidden
// amounts (silent mode) the budget shows as "x.xx" and stays as stored unless a number is typed.
// Not modal; closing it ends the instance.
class frmBud : public QWidget {
    Q_OBJECT
public:
    static frmBud& instance();
    static bool exists();

    QGroupBox* fraBudget;
    QLabel* lblBudget;
    QLineEdit* txtBudget;
    QCheckBox* chkAlertOnBudget;
    QPushButton* cmdBudgetOk;
    QPushButton* cmdBudgetBreak;

    void cmdBudgetOk_Action();
    void cmdBudgetBreak_Action();
    void Event_Open();
    void Event_Activate();

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    frmBud();
    void createControls();
};
