/*
 * Connects the MainView interface to the real main window, so that code below can use the view
 * without knowing frmMainMenu. install() hands over one table of callbacks, partly lambdas and
 * partly the helpers above it. The helpers that touch the main window, and the plain queries,
 * first ask whether it exists and otherwise do nothing or return a neutral value. Others, such as
 * the list access and the title, go straight to instance().
 */
#include "mainwindow/MainViewAnswers.h"

#include "common/Pictures.h"
#include "fw/Canvas.h"
#include "fw/ListBox.h"
#include "fw/Modal.h"
#include "log/LogTargets.h"
#include "mainwindow/copymove/frmCopyMove.h"
#include "mainwindow/filter/frmFilter.h"
#include "mainwindow/frmMainMenu.h"
#include "mainwindow/mdlMain_windows.h"
#include "view/MainView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>

namespace MainViewAnswers {
namespace {

MainView::Switches switches() {
    if (!frmMainMenu::exists())
        return {};
    const frmMainMenu& window = frmMainMenu::instance();
    // The values are matched to the fields of MainView::Switches by position, so a change of order
    // there must be repeated here. The first is true when the second entry of cmbAggregate is
    // chosen.
    return {window.cmbAggregate->currentIndex() == 1,
            window.chkCalcActionsOnly->isChecked(),
            window.chkActionsWithoutCalcActions->isChecked(),
            window.chkActionsOnly->isChecked(),
            window.chkViewCosts->isChecked(),
            window.chkViewExchanges->isChecked(),
            window.chkProgramsOnly->isChecked(),
            window.CurrentLogView().aggregate};
}

void showBudgetShare(qint64 percent) {
    if (!frmMainMenu::exists())
        return;
    frmMainMenu& window = frmMainMenu::instance();
    // A negative share is shown as 0. Upwards the caption is not limited, only the bar is: 140
    // gives "140% vom Budget" with a bar of 100 pixels.
    const qint64 used = std::max<qint64>(percent, 0);
    window.lblPercent->setText(QString::number(used) + QStringLiteral("% vom Budget"));
    // One pixel of width stands for one percent; the height stays as it is.
    window.recProgressActual->resize(int(std::min<qint64>(used, 100)),
                                     window.recProgressActual->height());
}

void showSumIcon(bool shown, bool calculating) {
    if (!frmMainMenu::exists())
        return;
    fw::Canvas* icon = frmMainMenu::instance().canSum;
    if (!shown) {
        icon->hide();
        return;
    }
    // The picture is set before the icon is shown, so the previous one does not appear first.
    icon->setBackdrop(calculating ? Pictures::TextCalc() : Pictures::Text());
    icon->show();
}

// Brings the window to the front but does not show it when it is hidden.
void activateIfVisible() {
    if (!frmMainMenu::exists())
        return;
    frmMainMenu& window = frmMainMenu::instance();
    if (window.isVisible())
        window.activateWindow();
}

// 1 names the "Von" field; any other number gives the "Bis" field.
QLineEdit* filterDateField(int which) {
    return which == 1 ? frmFilter::instance().txtDate1 : frmFilter::instance().txtDate2;
}

} // namespace

void install() {
    // Designated initialisers must follow the order in which the members are declared, so a new
    // callback goes in at its declared place.
    MainView::set({
        .exists = frmMainMenu::exists,
        .fillLog =
            [](bool paged, const QString& date, const QString& start, const QString& end) {
                frmMainMenu::instance().FillLog(paged, date, start, end);
            },
        .rowCount =
            [] {
                return frmMainMenu::exists() ? frmMainMenu::instance().lstPrograms->ListCount() : 0;
            },
        .list = [] { return frmMainMenu::instance().lstPrograms; },
        .listIndex = [] { return frmMainMenu::exists() ? frmMainMenu::instance().iListIndex : -1; },
        .percentCaption =
            [] {
                return frmMainMenu::exists() ? frmMainMenu::instance().lblPercent->text()
                                             : QStringLiteral("0% vom Budget");
            },
        .aggregated =
            [] {
                return frmMainMenu::exists() && frmMainMenu::instance().chkAggregate->isChecked();
            },
        .switches = switches,
        .setTitle = [](const QString& title) { frmMainMenu::instance().setWindowTitle(title); },
        .showBudgetShare = showBudgetShare,
        .showSumIcon = showSumIcon,
        .showWindow = mdlMain::ShowMainWindow,
        .activateIfVisible = activateIfVisible,
        .filterDateField = filterDateField,
        .showCopyMove = [] { fw::Modal::exec(frmCopyMove::instance()); },
    });
}

} // namespace MainViewAnswers
