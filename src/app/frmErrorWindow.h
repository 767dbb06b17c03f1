#pragma once

#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;

// Tells the user that the program met an error it cannot recover from. It offers to mail the
// error report to the maker; its button starts the program anew and quits this instance.
class frmErrorWindow : public QDialog {
    Q_OBJECT
public:
    static frmErrorWindow& instance();
    static bool exists();

    // Starts a program file detached; tests replace it.
    using Launcher = std::function<bool(const QString& program)>;
    static void setLauncher(Launcher launcher);

    const QString& sError() const { return m_error; }
    void setSError(const QString& report) { m_error = report; }
    // The name the maker's application file had; the restart uses this program's own file.
    const QString& sAppCarbon() const { return m_appCarbon; }
    void setSAppCarbon(const QString& name) { m_appCarbon = name; }

    QLabel* lblInfo;
    QCheckBox* chkSend;
    QPushButton* cmdOk;

    void cmdOk_Action();

private:
    frmErrorWindow();

    QString m_error;
    QString m_appCarbon;
};
