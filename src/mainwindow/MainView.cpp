#include "mainwindow/MainView.h"

#include "mainwindow/frmMainMenu.h"

namespace MainView {

void FillLog(bool paged, const QString& startDate, const QString& startTime,
             const QString& endTime) {
    frmMainMenu::instance().FillLog(paged, startDate, startTime, endTime);
}

void ScrollListToTop() {}

void RemoveAllRows() {}

int RowCount() {
    return 0;
}

QString PercentCaption() {
    return QStringLiteral("0% vom Budget");
}

bool Aggregated() {
    return false;
}

void ShowCopyMove() {}

} // namespace MainView
