#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class CReportGenerator;
class QGroupBox;
class QLabel;
class QTimer;
class ReportCanvas;
namespace fw {
class ListBox;
class PreviewPages;
class PrinterSetup;
} // namespace fw

// "Report wählen": the reports of the report folder, for printing (with the built-in time sheet
// "Stundenzettel"), for loading into the report editor or for deleting. A click shows the
// report's first page over the current view beside the list, the window sized to the page; a
// double-click hands the report on and closes the window.
class frmReports : public QDialog {
    Q_OBJECT
public:
    static frmReports& instance();
    static bool exists();

    // Both false: printing. bEdit: loading into the editor; with bDelete as well: deleting. The
    // flags are set before the window is shown and keep their values while it lives.
    bool bEdit = false;
    bool bDelete = false;

    QLabel* lblInfo;
    fw::ListBox* lstReportFiles;
    QGroupBox* fraPreview;
    ReportCanvas* canPreview;
    QTimer* tiRender;

    bool lstReportFiles_CellClick(int row, int column);
    void lstReportFiles_KeyUp();
    void lstReportFiles_DoubleClick();
    void tiRender_Action();
    // The prompt of the mode and the list rebuilt, no row selected: at every activation, the
    // first showing included.
    void Event_Activate();

    // The report last chosen for a preview.
    const QString& reportName() const { return sReportName; }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // Escape closes nothing.
    void reject() override;

private:
    frmReports();
    void Event_Open();
    void FillListbox();
    void SetPreview(int row, int column, bool first);
    void renderTimeSheet(const fw::PrinterSetup& setup);
    void renderTemplate(const fw::PrinterSetup& setup);
    void showRendered(const std::shared_ptr<fw::PreviewPages>& pages);

    std::shared_ptr<CReportGenerator> oReportGenerator;
    QString sReportName;
    // The page the time sheet's preview draws on.
    std::shared_ptr<fw::PreviewPages> m_timeSheetPage;
    // A preview is being drawn; it lets events run.
    bool m_rendering = false;
};
