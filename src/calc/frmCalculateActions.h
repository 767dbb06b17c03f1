#pragma once

#include <QWidget>

#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "Tätigkeiten beeinflussen": the hourly rate and time rule of the active project's calculated
// activities, and a one-time linking of their times. OK stores the options, records every
// activity of the project as one undoable step and recalculates them. Not modal; closing it ends
// the instance.
class frmCalculateActions : public QWidget {
    Q_OBJECT
public:
    static frmCalculateActions& instance();
    static bool exists();

    QLineEdit* txtPrice;
    QLabel* lblPrice;
    QPushButton* cmdBreak;
    QPushButton* cmdOk;
    QCheckBox* chkWithTimes;
    QGroupBox* fraLinkActions;
    QCheckBox* chkLinkSimple;
    QCheckBox* chkLinkComplex;
    QLabel* lblLinkSimpleTimes;
    QLabel* lblLinkComplexTimes;
    QLabel* lblCheckWithTimes;

    void cmdBreak_Action();
    void cmdOk_Action();
    // The boxes' handlers run on every change of their value, also one made by code.
    void chkWithTimes_Action();
    void chkLinkSimple_Action();
    void chkLinkComplex_Action();
    void Event_Open();
    // Shows the stored options of the project active now; unsaved edits are replaced.
    void Event_Activate();

protected:
    void Calculate();
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    frmCalculateActions();
    void createControls();
    // The typed rate, or nothing after the user was told why it is refused.
    std::optional<double> acceptedRate();
    void storeOptions(double projectKey, double rate);
};
