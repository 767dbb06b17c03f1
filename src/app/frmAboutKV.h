#pragma once

#include <QDialog>
#include <QString>

class QPlainTextEdit;
class QPushButton;

// The maker's about window: a read-only text about the maker, which its opener puts into sText,
// a button that closes the window and one that opens the maker's home page.
class frmAboutKV : public QDialog {
    Q_OBJECT
public:
    // The open window, made (with its layout and controls) when none is open.
    static frmAboutKV& instance();
    static bool exists();

    QString sText;

    QPlainTextEdit* txtAbout;
    QPushButton* cmdOk;
    QPushButton* cmdHomepage;

    void cmdOk_Action();
    void cmdHomepage_Action();
    void Event_Activate();

protected:
    void changeEvent(QEvent* event) override;

private:
    frmAboutKV();
    void Event_Open();
};
