#include "mainwindow/MainView.h"

namespace MainView {

void FillLog(bool, const QString&, const QString&, const QString&) {}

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
