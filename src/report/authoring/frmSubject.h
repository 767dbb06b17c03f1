#pragma once

#include <QDialog>
#include <memory>

class CReportGenerator;
class QLabel;
class QLineEdit;
class QPushButton;

// "Betreff": asks for the subject of a report run that waits modally for it, offering the run's
// project name. "Start" gives the run the subject (the project's name and figures stay the
// project's) and runs the report inside the window; "Abbrechen" ends the run without output.
class frmSubject : public QDialog {
    Q_OBJECT
public:
    static frmSubject& instance();
    static bool exists();

    // The run waiting for its subject; set before the window is shown, it fills the field with
    // the run's project name once. What the user types there stays until Start.
    void setOReportGenerator(CReportGenerator& generator);

    QLabel* lblInfo;
    QLineEdit* txtSubject;
    QPushButton* cmdGenerate;
    QPushButton* cmdBreak;

    void cmdGenerate_Action();
    void cmdBreak_Action();
    // The arrow cursor at every activation, the first showing included.
    void Event_Activate();

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    // Escape presses no button.
    void reject() override;

private:
    frmSubject();

    CReportGenerator* oReportGenerator = nullptr;
    // Keeps a generator held by a shared pointer alive while the window waits with it.
    std::shared_ptr<CReportGenerator> m_keep;
};
