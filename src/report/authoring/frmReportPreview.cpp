/*
 * Shows the last page of a rendered report in a single window that renders again whenever it
 * becomes active. Open sizes the window, hands it the report name and page setup, and shows it;
 * activation starts a timer, and the timer's handler does the render. The render may let events
 * run, so the window can be closed or given another report meanwhile, and the handler checks for
 * both before it draws. Closing stores the position and drops the generator, without which no
 * render starts.
 */
#include "report/authoring/frmReportPreview.h"

#include "common/mdlMain_menus.h"
#include "db/mdlMain_options.h"
#include "fw/Anchors.h"
#include "fw/Cursor.h"
#include "fw/OneWindow.h"
#include "fw/PreviewPages.h"
#include "fw/WindowPlace.h"
#include "mainwindow/mdlMain_windows.h"
#include "report/authoring/PageWindow.h"
#include "report/authoring/RenderingMark.h"
#include "report/authoring/ReportCanvas.h"
#include "report/engine/CReportGenerator.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace {

const QSize kDesign(494, 398);
const QString kTitle = QStringLiteral("Vorschau auf die letzte Seite");
const QString kTop = QStringLiteral("frmReportPreviewTop");
const QString kLeft = QStringLiteral("frmReportPreviewLeft");

const char* const kCanvasHelp =
    "Vorschau auf die letzte Seite Ihres aktuellen Berichtes. Die Anzahl der Seiten können Sie "
    "über Ihr gewähltes Projekt bzw. die Projektgruppe steuern. Die vorhandenen Buchungen im "
    "aktuellem Aktionslog dienen als Datenquelle für den Bericht. Die Vorschau orientiert sich "
    "anhand Ihrer Druckeinstellungen für den Bericht und aktualisiert sich, sobald der Bericht "
    "gespreichert wird.";

} // namespace

frmReportPreview& frmReportPreview::instance() {
    return fw::OneWindow<frmReportPreview>::get(
        [] { return new frmReportPreview; }, [](frmReportPreview& window) { window.Event_Open(); });
}

bool frmReportPreview::exists() {
    return fw::OneWindow<frmReportPreview>::exists();
}

void frmReportPreview::Open(const QString& reportName, const fw::PrinterSetup& setup) {
    // Asked before instance(), which creates the window and would make the answer always true. A
    // window already open stays where the user put it.
    const bool opened = exists();
    frmReportPreview& window = instance();
    // The size is set before placeOnScreen, since centring and keeping the window on the screen
    // depend on it.
    window.sizeToPage(setup);
    window.sReportName = reportName;
    window.oPrinterSetup = setup;
    if (!opened)
        window.placeOnScreen();
    window.show();
    window.raise();
    window.activateWindow();
    // A window that is already active gets no activation change, so the render is armed here too.
    // If both happen, the timer just restarts and one render follows.
    window.Event_Activate();
}

frmReportPreview::frmReportPreview() {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    setWindowTitle(kTitle);
    ReportCanvas::paintWhite(*this);
    // The user cannot resize the window; its opener sizes it to the page.
    setFixedSize(kDesign);
    auto* anchors = new fw::Anchors(*this, kDesign);
    const int all = fw::AnchorLeft | fw::AnchorTop | fw::AnchorRight | fw::AnchorBottom;
    canPreview = new ReportCanvas(this);
    canPreview->setToolTip(QString::fromUtf8(kCanvasHelp));
    anchors->place(canPreview, {-1, 0, 495, 359}, all);
    cmdOk = new QPushButton(QStringLiteral("OK"), this);
    QFont font(QStringLiteral("Geneva"));
    font.setPixelSize(12);
    font.setBold(true);
    cmdOk->setFont(font);
    cmdOk->setToolTip(QStringLiteral("Hier beenden Sie die Vorschau"));
    cmdOk->setDefault(true);
    anchors->place(cmdOk, {390, 364, 84, 21}, fw::AnchorRight | fw::AnchorBottom);
    tiRender = new QTimer(this);
    // Starting a running timer begins its interval again: activations at 0 and 60 ms give one
    // render, at about 160 ms.
    tiRender->setSingleShot(true);
    tiRender->setInterval(100);
    connect(cmdOk, &QPushButton::clicked, this, &frmReportPreview::cmdOk_Action);
    connect(tiRender, &QTimer::timeout, this, &frmReportPreview::tiRender_Action);
}

// A stored place counts only when its top lies below the screen's top edge.
void frmReportPreview::Event_Open() {
    const double top = mdlMain::LoadOptionDouble(0, kTop);
    if (top > 0) {
        // The place is only remembered here; Open applies it once the window has its page size.
        m_placeStored = true;
        m_storedPlace = QPoint(int(mdlMain::LoadOptionDouble(0, kLeft)), int(top));
    }
    mdlMain::AddWindowInMenu(kTitle, false, this);
    oReportGenerator = std::make_shared<CReportGenerator>();
}

void frmReportPreview::sizeToPage(const fw::PrinterSetup& setup) {
    PageWindow::sizeTo(*this, {setup.Width(), setup.Height() + 50});
}

// A place stored before a change of screens may lie off every screen: it is kept on this one.
void frmReportPreview::placeOnScreen() {
    if (!m_placeStored) {
        fw::WindowPlace::centre(*this);
        return;
    }
    fw::WindowPlace::placeWithin(*this, m_storedPlace, mdlMain::ScreenOf(*this).available);
}

void frmReportPreview::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // The event also arrives when the window loses activation, which must not start a render.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void frmReportPreview::Event_Activate() {
    tiRender->start();
}

// A window closed while the run lets events run frees nothing the run uses.
void frmReportPreview::tiRender_Action() {
    // A timeout during a run must not start a second one, and after Event_Close there is no
    // generator left to render with.
    if (m_rendering || !oReportGenerator)
        return;
    const RenderingMark rendering(*this, m_rendering);
    const QPointer<frmReportPreview> alive(this);
    // The run works on copies, because Open can replace both members while it goes on; the copies
    // also show afterwards whether that happened.
    const QString reportName = sReportName;
    const fw::PrinterSetup setup = oPrinterSetup;
    fw::Cursor::setWatch();
    const std::shared_ptr<fw::PreviewPages> pages =
        canPreview->run(oReportGenerator, reportName, setup, false, !bSecondRender);
    // Restored before the check below, so the watch cursor goes away even if the window was closed
    // during the run.
    fw::Cursor::setArrow();
    // The window deletes itself on close, so from here on no member may be touched once the
    // pointer is null.
    if (!alive)
        return;
    bSecondRender = true;
    // A report or page opened while the run went on is drawn next.
    const bool opened =
        sReportName != reportName || oPrinterSetup.SetupString() != setup.SetupString();
    if (pages && !opened)
        canPreview->showPage(pages->current());
    // The activation that the run's own dialogs cause as they close renders nothing.
    QCoreApplication::processEvents();
    // Pending activations have just been delivered and may have started the timer; stopping it
    // earlier would let the run's own dialogs trigger render after render. The start for a newly
    // opened report has to follow the stop, or it would be cancelled as well.
    tiRender->stop();
    if (opened)
        tiRender->start();
}

void frmReportPreview::cmdOk_Action() {
    close();
}

// QDialog calls this for Escape; left empty, it keeps the window open.
void frmReportPreview::reject() {}

// QDialog's own closeEvent goes through reject(), which does nothing here, so calling it would
// keep the window from closing.
void frmReportPreview::closeEvent(QCloseEvent* event) {
    Event_Close();
    event->accept();
}

void frmReportPreview::Event_Close() {
    mdlMain::AddWindowInMenu(kTitle, true);
    // The window may outlive this call until its deferred deletion; a timeout in between finds no
    // generator and returns.
    oReportGenerator.reset();
    const QRect place = geometry();
    mdlMain::SaveOption(0, kTop, QStringLiteral("Null"), QStringLiteral("Null"),
                        QString::number(place.top()));
    mdlMain::SaveOption(0, kLeft, QStringLiteral("Null"), QStringLiteral("Null"),
                        QString::number(place.left()));
    fw::OneWindow<frmReportPreview>::forget(this);
}
