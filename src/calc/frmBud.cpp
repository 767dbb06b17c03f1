/*
 * Shows and stores the budget of the active project through one window that is not modal. The
 * first call of instance() builds it, and Event_Open then loads the stored values by way of
 * SetBudgetWindow. OK goes through refusal(), the reading of the amount and its range check to
 * SetBudgetOptions, which takes the tick box from the window itself, so the window must still be
 * the current one at that moment. Closing clears the shared pointer and the menu's check mark, and
 * the next instance() starts afresh.
 */
#include "calc/frmBud.h"

#include "calc/mdlMain_budgetwindow.h"
#include "common/mdlMain_amounts.h"
#include "common/mdlMain_menus.h"
#include "common/mdlMain_messages.h"
#include "common/mdlMain_readamount.h"
#include "common/mdlMain_start.h"
#include "db/AccessState.h"
#include "db/CProjects.h"
#include "fw/FieldFit.h"
#include "projects/mdlMain_projects.h"
#include "view/MainView.h"
#include "view/mdlMain_view.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// A QPointer turns null by itself when its window is deleted, so instance() cannot hand out a dead
// one.
QPointer<frmBud>& current() {
    static QPointer<frmBud> window;
    return window;
}

// SetBudgetWindow shows this text and cmdBudgetOk_Action compares the field with it, so both have
// to use this one constant.
const QString kHidden = QStringLiteral("x.xx");

void message(const QString& text) {
    mdlMain::MsgBox(true, text, QString(), QStringLiteral("KV-Horatally"));
}

// The active project's row among all projects; 0 when none is active or it has no row.
int activeProjectRow(const CProjects& projects) {
    // Starts at 1 because 0 is the answer for "no row": a project found at index 3 gives 3. An
    // empty list skips the loop.
    for (int i = 1; i < projects.sProjects.size(); ++i) {
        if (projects.sProjects[i] == mdlMain::sgActiveProject)
            return i;
    }
    return 0;
}

// Why the budget cannot be stored now, or empty: the window is not modal, so a set may have
// become active since it opened.
QString refusal() {
    // The set is asked first, so it decides the message even when no single project is active
    // either.
    if (!mdlMain::sgActiveProjectSet.isEmpty())
        return QStringLiteral("In einer Projektgruppe kann kein Budget hinterlegt werden!");
    if (mdlMain::sgActiveProject.isEmpty())
        return QStringLiteral("Sie haben kein Projekt ausgewählt! Sie können kein Budget "
                              "erfassen!");
    return QString();
}

} // namespace

namespace mdlMain {

void SetBudgetWindow() {
    frmBud& window = frmBud::instance();
    CProjects projects;
    projects.GetAvailibleProjects();
    const int row = activeProjectRow(projects);
    // Without a row the window keeps what it had before, after opening "0,00" and an empty box.
    if (row == 0)
        return;
    const double budget = projects.dBudgets[row];
    window.txtBudget->setText(AccessState::AmountsHidden()
                                  ? kHidden
                                  : FormatAmount(budget, QStringLiteral("###,##0.00")));
    window.txtBudget->selectAll();
    window.chkAlertOnBudget->setChecked(projects.bAlertOnBudgets[row]);
}

// An empty budget means that the amount stays: with 500 stored, the row's 500 is written back
// together with the new state of the box.
void SetBudgetOptions(const std::optional<double>& budget) {
    // Both flags are reset ahead of the row search, so they end up false even when nothing gets
    // stored.
    bgAlertOnBudget = false;
    bgAlertBeforeBudgetEnds = false;
    CProjects projects;
    projects.GetAvailibleProjects();
    const int row = activeProjectRow(projects);
    if (row == 0)
        return;
    // With no window open, instance() would build and load a new one, and the box would carry the
    // stored state instead of the user's choice.
    CProjects().UpdateBudget(sgActiveProject, budget.value_or(projects.dBudgets[row]),
                             frmBud::instance().chkAlertOnBudget->isChecked());
}

} // namespace mdlMain

frmBud& frmBud::instance() {
    if (!current()) {
        // The pointer is set before Event_Open runs, because SetBudgetWindow calls instance()
        // again; the other way round, each call would build another window without end.
        current() = new frmBud;
        current()->Event_Open();
    }
    return *current();
}

bool frmBud::exists() {
    return !current().isNull();
}

frmBud::frmBud()
    : fraBudget(new QGroupBox(QStringLiteral("Budget"), this)),
      lblBudget(new QLabel(QStringLiteral("Budget:"), fraBudget)),
      txtBudget(new QLineEdit(fraBudget)),
      chkAlertOnBudget(
          new QCheckBox(QStringLiteral("Warnung bei Budegtüberschreitung"), fraBudget)),
      cmdBudgetOk(new QPushButton(QStringLiteral("OK"), this)),
      cmdBudgetBreak(new QPushButton(QStringLiteral("Abbrechen"), this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Budget"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMinimizeButtonHint);
    resize(416, 210);
    createControls();
}

void frmBud::createControls() {
    fraBudget->setGeometry(20, 7, 376, 144);
    // The group's members are placed in window coordinates, less the group's own place.
    const QPoint group = fraBudget->pos();
    // The group stands at (20, 7), so (36, 37) in the window becomes (16, 30) inside the group.
    lblBudget->setGeometry(QRect(QPoint(36, 37) - group, QSize(100, 20)));
    txtBudget->setGeometry(QRect(QPoint(198, 36) - group, QSize(80, 22)));
    txtBudget->setMaxLength(20);
    txtBudget->setText(QStringLiteral("0,00"));
    txtBudget->setToolTip(QStringLiteral(
        "Hier können Sie das gewünschte Budget zu dem aktuellen Projekt hinterlegen. Ist das "
        "Projekt ein Bestandteil einer Projektgruppe, dann werden die Budgets der Projekte "
        "summiert!"));
    chkAlertOnBudget->setGeometry(QRect(QPoint(36, 82) - group, QSize(305, 20)));
    chkAlertOnBudget->setToolTip(QStringLiteral(
        "Ist dies aktiv, erscheint eine Warnung, bevor das Budget bei diesem Projekt (in der "
        "Projektgruppe auch summiert) überschritten ist!"));
    cmdBudgetOk->setGeometry(302, 171, 94, 20);
    cmdBudgetOk->setDefault(true);
    cmdBudgetOk->setToolTip(
        QStringLiteral("Hier können Sie die Einstellungen zu dem aktuellen Projekt übernehmen"));
    cmdBudgetBreak->setGeometry(196, 171, 94, 20);
    // The search goes through all levels, so the group's members get the font too. It comes before
    // widenToShow, as the width a text needs depends on its font.
    for (QWidget* control : findChildren<QWidget*>()) {
        QFont font = control->font();
        font.setPixelSize(12);
        control->setFont(font);
    }
    fw::widenToShow(*txtBudget, QLatin1Char('-') + mdlMain::LargestAmountText(), Qt::RightEdge);
    setTabOrder(txtBudget, chkAlertOnBudget);
    setTabOrder(chkAlertOnBudget, cmdBudgetOk);
    setTabOrder(cmdBudgetOk, cmdBudgetBreak);
    connect(cmdBudgetOk, &QPushButton::clicked, this, &frmBud::cmdBudgetOk_Action);
    connect(cmdBudgetBreak, &QPushButton::clicked, this, &frmBud::cmdBudgetBreak_Action);
}

void frmBud::Event_Open() {
    // Set first, since SetBudgetWindow may return without touching the field.
    txtBudget->setText(QStringLiteral("0,00"));
    mdlMain::SetBudgetWindow();
    mdlMain::SetMenuCheck(QStringLiteral("frmBudget"), true);
}

void frmBud::Event_Activate() {
    txtBudget->selectAll();
}

void frmBud::cmdBudgetOk_Action() {
    // Each refusal below returns before anything is stored and leaves the window open with its
    // input.
    const QString refused = refusal();
    if (!refused.isEmpty()) {
        message(refused);
        return;
    }
    std::optional<double> budget;
    // Only the untouched placeholder under hidden amounts leaves the budget empty; a number typed
    // over it is read like any other.
    if (!(AccessState::AmountsHidden() && txtBudget->text() == kHidden)) {
        budget = mdlMain::ReadAmount(txtBudget->text());
        if (!budget) {
            message(QStringLiteral("Sie haben kein sinnvolles Budget angegeben!"));
            return;
        }
        if (!mdlMain::IsWithinLargestAmount(*budget)) {
            message(mdlMain::LargestAmountMessage());
            return;
        }
    }
    // Must come before close(), which clears the shared pointer through which SetBudgetOptions
    // reaches the box.
    mdlMain::SetBudgetOptions(budget);
    MainView::FillLog(true, mdlMain::sgStartDateView, mdlMain::sgStartTimeView,
                      mdlMain::sgEndTimeView);
    close();
}

void frmBud::cmdBudgetBreak_Action() {
    close();
}

void frmBud::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The event also comes when the window loses activation; isActiveWindow() lets only the gain
    // through.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

// A closed window is gone at once for its openers; Qt deletes it later.
void frmBud::closeEvent(QCloseEvent* event) {
    mdlMain::SetMenuCheck(QStringLiteral("frmBudget"), false);
    QWidget::closeEvent(event);
    current().clear();
}

// Return and Escape act as the default and cancel buttons do in a dialog.
void frmBud::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        cmdBudgetOk->click();
    else if (event->key() == Qt::Key_Escape)
        cmdBudgetBreak->click();
    else
        QWidget::keyPressEvent(event);
}
