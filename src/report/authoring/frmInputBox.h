#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

// A small modal window that asks for one line of text. In the mode "ReportName" it asks for the
// name of a new report and hands the answer to the report editor's sActiveReport: the text as
// typed on "OK", the empty text on "Abbrechen". Closing ends the instance.
class frmInputBox : public QDialog {
    Q_OBJECT
public:
    static frmInputBox& instance();
    static bool exists();

    QString sMode;
    QLabel* lblInput;
    QLineEdit* txtInput;
    QPushButton* cmdOk;
    QPushButton* cmdBreak;

    // Each time the window comes to the front, the mode's prompt and proposal come back.
    void Event_Activate();
    void cmdOk_Action();
    void cmdBreak_Action();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Escape answers as "Abbrechen" does.
    void reject() override;
    void done(int result) override;

private:
    frmInputBox();
    void createControls();
    void answer(const QString& name);
};
