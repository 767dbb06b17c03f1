#pragma once

#include <QWidget>

class PageViewer;
class QCheckBox;
class QGroupBox;
class QPushButton;
class QTextEdit;
class QUrl;

// The start information window: an introduction to the program beside the maker's news, and the
// choice whether it opens at every start. While it is open the Windows menu lists it.
class frmStartInfo : public QWidget {
    Q_OBJECT
public:
    static frmStartInfo& instance();
    static bool exists();

    // The maker's news page, with this run's visitor token; empty without a server.
    static QUrl NewsPage();

    QCheckBox* chkViewDialog;
    QGroupBox* fraInfo;
    QTextEdit* txtStartInfo;
    QGroupBox* fraNews;
    PageViewer* HTMLStartInfo;
    QPushButton* cmdViewInBrowser;

    void cmdViewInBrowser_Action();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmStartInfo();
    void Event_Open();
};
