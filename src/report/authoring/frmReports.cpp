/*
 * Shows the time sheet and the report templates in a list and draws the first page of the selected
 * one beside it. A click or key release calls SetPreview with first true, which sizes the window
 * and starts tiRender; the timer calls it again with first false, and that call draws. Drawing
 * lets events run, so m_rendering holds back a second drawing, and a QPointer tells afterwards
 * whether the window still lives. Event_Open installs hooks that point at this window, and
 * closeEvent must clear them before it goes.
 */
#include "report/authoring/frmReports.h"

#include "confirm/mdlKernelExtensionsDesktop_confirm.h"
#include "db/mdlMain_database.h"
#include "fw/Anchors.h"
#include "fw/ListBox.h"
#include "fw/OneWindow.h"
#include "fw/PreviewPages.h"
#include "fw/WindowPlace.h"
#include "mainwindow/frmMainMenu.h"
#include "report/authoring/PageWindow.h"
#include "report/authoring/RenderingMark.h"
#include "report/authoring/ReportCanvas.h"
#include "report/authoring/ReportChooserHooks.h"
#include "report/authoring/mdlKernelExtensionsDesktop_reports.h"
#include "report/authoring/mdlMain_reporteditor.h"
#include "report/engine/CReportGenerator.h"

#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

namespace {

const QSize kDesign(886, 843);
const QString kTitle = QStringLiteral("Report wählen");
const QString kTimeSheet = QStringLiteral("Stundenzettel");
const QString kCaption = QStringLiteral("Vorschau anhand der aktuellen Druckereinstellungen");
const QString kNoDataCaption = QStringLiteral(
    "Vorschau (Es sind keine Daten im Aktionslog und dies kann sich auf die Vorschau auswirken!)");
const char* const kCanvasHelp = "Vorschau auf den ausgewählten Report";

QFont geneva() {
    QFont font(QStringLiteral("Geneva"));
    font.setPixelSize(12);
    return font;
}

// The templates of the report folder, by name: files only, whatever the case of ".krpt".
QStringList templates() {
    const QDir folder(mdlMain::sgDatabasePath + QStringLiteral("Reports/"));
    QStringList names;
    // With an empty database path the folder would be "Reports/" relative to the working
    // directory, so that case ends here with an empty list.
    if (mdlMain::sgDatabasePath.isEmpty() || !folder.exists())
        return names;
    for (const QString& name :
         folder.entryList(QDir::Files | QDir::Hidden, QDir::Name | QDir::IgnoreCase))
        if (name.contains(QLatin1String(".krpt"), Qt::CaseInsensitive))
            names << name;
    return names;
}

} // namespace

frmReports& frmReports::instance() {
    // The constructor is private; the lambda may call it because it stands inside a member
    // function.
    return fw::OneWindow<frmReports>::get([] { return new frmReports; });
}

bool frmReports::exists() {
    return fw::OneWindow<frmReports>::exists();
}

frmReports::frmReports() {
    // Closing deletes the window, so a method that lets events run must check that it still lives
    // before it touches a member again.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowTitle(kTitle);
    ReportCanvas::paintWhite(*this);
    setFixedSize(kDesign);
    auto* anchors = new fw::Anchors(*this, kDesign);
    lblInfo = new QLabel(QStringLiteral("Welcher Bericht soll erstellt werden?"), this);
    lblInfo->setFont(geneva());
    lblInfo->setWordWrap(true);
    // As wide as the list: the desktop's font is wider than the one the window was drawn for.
    anchors->place(lblInfo, {10, 10, 276, 21}, fw::AnchorLeft | fw::AnchorTop);
    lstReportFiles = new fw::ListBox(this);
    lstReportFiles->setColumns(1, 1);
    lstReportFiles->setHasHeading(false);
    lstReportFiles->header()->setStretchLastSection(true);
    lstReportFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    lstReportFiles->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    lstReportFiles->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstReportFiles->setFont(geneva());
    lstReportFiles->setToolTip(
        QStringLiteral("Hier sehen Sie die vorhandenen Reports. Bitte wählen Sie einen Report"));
    anchors->place(lstReportFiles, {10, 31, 276, 799},
                   fw::AnchorLeft | fw::AnchorTop | fw::AnchorBottom);
    const int all = fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight | fw::AnchorBottom;
    fraPreview = new QGroupBox(kCaption, this);
    fraPreview->setFont(geneva());
    anchors->place(fraPreview, {294, 14, 586, 816}, all);
    canPreview = new ReportCanvas(fraPreview);
    canPreview->setToolTip(QString::fromUtf8(kCanvasHelp));
    (new fw::Anchors(*fraPreview, {586, 816}))->place(canPreview, {6, 25, 573, 784}, all);
    // Starting a running single-shot timer begins its 100 ms anew, so stepping quickly through the
    // list draws the row where the selection comes to rest, not the ones passed on the way.
    tiRender = new QTimer(this);
    tiRender->setSingleShot(true);
    tiRender->setInterval(100);
    fw::WindowPlace::centre(*this);
    // Key releases go to the list while it has the focus; the filter lets this window see them.
    lstReportFiles->installEventFilter(this);
    connect(lstReportFiles, &QTreeWidget::itemClicked, this,
            [this](QTreeWidgetItem* item, int column) {
                lstReportFiles_CellClick(lstReportFiles->indexOfTopLevelItem(item), column);
            });
    connect(lstReportFiles, &QTreeWidget::itemDoubleClicked, this,
            &frmReports::lstReportFiles_DoubleClick);
    connect(tiRender, &QTimer::timeout, this, &frmReports::tiRender_Action);
    Event_Open();
}

// While the window lives, the printing of the view sets its title and draws the time sheet on
// its page.
void frmReports::Event_Open() {
    oReportGenerator = std::make_shared<CReportGenerator>();
    ReportChooserHooks::Hooks& hooks = ReportChooserHooks::hooks();
    hooks.SetTitle.set([this](const QString& title) { setWindowTitle(title); });
    // The member is read at the time of the call, so the hook gives the page of the latest time
    // sheet preview, and null before the first one.
    hooks.PreviewPage.set([this]() -> fw::PageSurface* { return m_timeSheetPage.get(); });
}

// bDelete counts only together with bEdit: with bEdit false the window prints, whatever bDelete
// says. The double-click tests the flags in the same order.
void frmReports::Event_Activate() {
    if (!bEdit)
        lblInfo->setText(QStringLiteral("Welcher Bericht soll erstellt werden?"));
    else if (bDelete)
        lblInfo->setText(QStringLiteral("Welcher Bericht soll gelöscht werden?"));
    else
        lblInfo->setText(QStringLiteral("Welcher Bericht soll geladen werden?"));
    FillListbox();
}

void frmReports::FillListbox() {
    lstReportFiles->DeleteAllRows();
    // The time sheet is built in and has no template file, so it can be printed but neither loaded
    // nor deleted.
    if (!bEdit)
        lstReportFiles->AddRow({kTimeSheet});
    for (const QString& name : templates())
        lstReportFiles->AddRow({name});
    // A timer still waiting from an earlier choice then finds row -1 and draws nothing.
    lstReportFiles->setListIndex(-1);
}

bool frmReports::lstReportFiles_CellClick(int row, int column) {
    SetPreview(row, column, true);
    const bool noRows = frmMainMenu::instance().lstPrograms->ListCount() == 0;
    fraPreview->setTitle(noRows ? kNoDataCaption : kCaption);
    return false;
}

// A key released without a selection chooses nothing.
void frmReports::lstReportFiles_KeyUp() {
    const int row = lstReportFiles->ListIndex();
    if (row >= 0)
        SetPreview(row, 0, true);
}

// The row is read when the timer fires, not when it was started, so a selection changed or cleared
// in the meantime counts.
void frmReports::tiRender_Action() {
    const int row = lstReportFiles->ListIndex();
    if (row < 0)
        return;
    // The preview under way ends first; the row selected then is drawn after it.
    if (m_rendering) {
        // This repeats until the drawing has ended. The active timer also tells showRendered that
        // the page being finished is out of date.
        tiRender->start();
        return;
    }
    SetPreview(row, 0, false);
}

void frmReports::SetPreview(int row, int column, bool first) {
    // With three rows, 0 to 2 pass. The -1 that indexOfTopLevelItem gives for an item it does not
    // find ends here.
    if (row < 0 || row >= lstReportFiles->ListCount())
        return;
    sReportName = lstReportFiles->Cell(row, column);
    // Without the dialog the stored or default setup always comes back; the empty result belongs
    // to a cancelled dialog.
    const std::optional<fw::PrinterSetup> setup =
        mdlKernelExtensionsDesktop::GetPrintSettings(sReportName, false);
    if (!setup)
        return;
    canPreview->clear();
    if (first) {
        // The list and the margins are added to the page: a page of 540 by 780 beside a list 276
        // wide asks for 540 + 276 + 50 = 866 by 780 + 60 = 840.
        PageWindow::sizeTo(*this,
                           {setup->Width() + lstReportFiles->width() + 50, setup->Height() + 60});
        tiRender->start();
    } else if (sReportName == kTimeSheet) {
        renderTimeSheet(*setup);
    } else {
        renderTemplate(*setup);
    }
}

// The time sheet draws onto the chooser's page through the printing of the view.
void frmReports::renderTimeSheet(const fw::PrinterSetup& setup) {
    // The local pointers outlast the window: alive turns null when it is deleted, and pages keeps
    // the page in memory while the printing draws on it.
    const QPointer<frmReports> alive(this);
    const std::shared_ptr<fw::PreviewPages> pages =
        canPreview->pagesFor(setup.Width(), setup.Height());
    // Must be set before PrintActualView, because the PreviewPage hook hands out this member.
    m_timeSheetPage = pages;
    const RenderingMark rendering(*this, m_rendering);
    ReportChooserHooks::hooks().PrintActualView(kTimeSheet, true);
    if (alive)
        showRendered(pages);
}

// Closing the window or clicking another row while the run lets events run frees nothing the
// run uses.
void frmReports::renderTemplate(const fw::PrinterSetup& setup) {
    const QPointer<frmReports> alive(this);
    const RenderingMark rendering(*this, m_rendering);
    const std::shared_ptr<fw::PreviewPages> pages =
        canPreview->run(oReportGenerator, sReportName, setup, true, false);
    if (alive)
        showRendered(pages);
}

// A row chosen while the run went on is drawn next: the page of this run is not shown then.
void frmReports::showRendered(const std::shared_ptr<fw::PreviewPages>& pages) {
    if (pages && !tiRender->isActive())
        canPreview->showPage(pages->first());
}

void frmReports::lstReportFiles_DoubleClick() {
    const int row = lstReportFiles->ListIndex();
    if (row < 0)
        return;
    // The first click of the pair has started the timer; its preview must not begin while the
    // report is being handed on.
    tiRender->stop();
    // Copied before the calls below, which may let events run and so rebuild the list or delete
    // the window.
    const QString name = lstReportFiles->Cell(row, 0);
    const QPointer<frmReports> alive(this);
    if (!bEdit)
        ReportChooserHooks::hooks().PrintActualView(name, false);
    else if (!bDelete)
        mdlMain::LoadReportInEditor(name);
    else
        mdlKernelExtensionsDesktop::DisplayMessageYesNo(
            QStringLiteral("Wollen Sie diesen Bericht wirklich löschen? Achtung! Dies kann nicht "
                           "mehr rückgängig gemacht werden!"),
            QStringLiteral("Bericht löschen?"), QStringLiteral("DeleteReport"), name);
    // The window closes in all three modes, after a delete question too, whatever was answered
    // there.
    if (alive)
        close();
}

void frmReports::reject() {}

void frmReports::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Event_Activate();
}

void frmReports::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // ActivationChange also comes when the window loses the focus; rebuilding the list then would
    // drop the selection for nothing.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

bool frmReports::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstReportFiles && event->type() == QEvent::KeyRelease)
        lstReportFiles_KeyUp();
    // The key release is only watched, not consumed, so the list still handles it.
    return QDialog::eventFilter(watched, event);
}

void frmReports::closeEvent(QCloseEvent* event) {
    tiRender->stop();
    ReportChooserHooks::Hooks& hooks = ReportChooserHooks::hooks();
    // Both hooks hold this window's pointer; left in place, they would be called on a deleted
    // window.
    hooks.SetTitle.set({});
    hooks.PreviewPage.set({});
    // This gives up the window's share only. A run under way has locked its own in Generate_Start,
    // so the generator lives until that run returns.
    oReportGenerator.reset();
    // From here on instance() makes a new window instead of handing out the one about to be
    // deleted.
    fw::OneWindow<frmReports>::forget(this);
    // Accepted directly, because QDialog::closeEvent would call reject(), which does nothing here,
    // and then ignore the event since the window is still visible.
    event->accept();
}
