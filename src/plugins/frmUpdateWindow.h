#pragma once

#include <QWidget>

class PageViewer;
class QLabel;
class QPushButton;
class UpdateDownload;

// The update window: the maker's page about the new version, and the download of the new
// version onto the Desktop while the user works on. It refuses to close while the download runs.
class frmUpdateWindow : public QWidget {
    Q_OBJECT
public:
    static frmUpdateWindow& instance();
    static bool exists();

    // The file the new version is loaded into: named after the version the user updates from.
    static QString DownloadTarget();

    PageViewer* htmlUpdateInfo;
    QLabel* StaticText1;
    QPushButton* cmdUpdate;
    // True while the download runs.
    bool bLoad = false;

    void cmdUpdate_Action();
    // Cancels a running download and removes what had arrived: the desktop session ends.
    void CancelDownload();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmUpdateWindow();
    void Event_Open();
    void DownloadFinished(bool loaded);

    UpdateDownload* m_download;
};
