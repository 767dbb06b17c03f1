#pragma once

#include <QString>
#include <QWidget>

class QPlainTextEdit;

// Tells the user that the program met an error it cannot recover from, and shows the report.
class frmErrorWindow : public QWidget {
    Q_OBJECT
public:
    static frmErrorWindow& instance();
    static bool exists();

    const QString& sError() const { return m_error; }
    void setSError(const QString& report);
    // The file name of the application that starts the program anew.
    const QString& sAppCarbon() const { return m_appCarbon; }
    void setSAppCarbon(const QString& name) { m_appCarbon = name; }

    QPlainTextEdit* txtError;

private:
    frmErrorWindow();

    QString m_error;
    QString m_appCarbon;
};
