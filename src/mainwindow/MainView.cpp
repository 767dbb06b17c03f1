/*
 * Passes requests about the action log on to the main window. The two queries that read its
 * controls ask exists() first and answer 0 or false while there is no main window; FillLog goes
 * straight to instance().
 */
#include "mainwindow/MainView.h"

#include "fw/ListBox.h"
#include "fw/Modal.h"
#include "mainwindow/copymove/frmCopyMove.h"
#include "mainwindow/frmMainMenu.h"

#include <QCheckBox>

namespace MainView {

void FillLog(bool paged, const QString& startDate, const QString& startTime,
             const QString& endTime) {
    frmMainMenu::instance().FillLog(paged, startDate, startTime, endTime);
}

void ScrollListToTop() {}

void RemoveAllRows() {}

int RowCount() {
    return frmMainMenu::exists() ? frmMainMenu::instance().lstPrograms->ListCount() : 0;
}

QString PercentCaption() {
    return QStringLiteral("0% vom Budget");
}

bool Aggregated() {
    return frmMainMenu::exists() && frmMainMenu::instance().chkAggregate->isChecked();
}

void ShowCopyMove() {
    fw::Modal::exec(frmCopyMove::instance());
}

} // namespace MainView
