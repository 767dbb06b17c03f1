#pragma once

#include "fw/PrinterSetup.h"

#include <QDialog>
#include <QString>
#include <memory>

class CReportGenerator;
class QPushButton;
class QTimer;
class ReportCanvas;

// "Vorschau auf die letzte Seite": a template report as the printer would put it out, drawn
// anew 100 ms after every activation from the current view and the saved template; the window
// shows the run's last page. Only the first render may ask for an address or a subject.
class frmReportPreview : public QDialog {
    Q_OBJECT
public:
    static frmReportPreview& instance();
    static bool exists();
    // The editor's preview tool: the window sized to the page, for that report, shown. An open
    // window takes the new report and renders it without dialogs.
    static void Open(const QString& reportName, const fw::PrinterSetup& setup);

    // The template's file name with ".krpt", and the page setup of the renders.
    QString sReportName;
    fw::PrinterSetup oPrinterSetup;

    ReportCanvas* canPreview;
    QPushButton* cmdOk;
    QTimer* tiRender;

    void cmdOk_Action();
    void tiRender_Action();
    // Arms the render, 100 ms later.
    void Event_Activate();
    // The window as wide as the page and 50 higher, within the screen's available area.
    void sizeToPage(const fw::PrinterSetup& setup);

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape presses nothing.
    void reject() override;

private:
    frmReportPreview();
    void Event_Open();
    void Event_Close();
    // At the stored place, kept on the screen, or centred when no place is stored.
    void placeOnScreen();

    std::shared_ptr<CReportGenerator> oReportGenerator;
    bool bSecondRender = false;
    bool m_rendering = false;
    bool m_placeStored = false;
    QPoint m_storedPlace;
};
