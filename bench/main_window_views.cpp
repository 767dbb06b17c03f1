// What a user does in the main window on the default project with 100,000 bookings
// (KVHT_BENCH_SIZE), on a database as a started program leaves it, end to end through the window:
// a refresh of the first page, a page turn at row 90,000, a click on a heading and the switch to
// the view cumulated by month; each beside hand-written SQL of the same result: the rows shown
// and, where the window works them out anew, the totals.
#include "BenchHome.h"
#include "LogData.h"
#include "common/mdlMain_start.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "fw/RecordSet.h"
#include "mainwindow/frmMainMenu.h"
#include "recording/mdlMain_recording.h"
#include "view/mdlMain_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace mdlMain;

namespace {

qint64 gKey = 0;

double millis(const std::function<void()>& run, const std::function<void()>& prepare = {}) {
    return medianMillis(7, run, prepare);
}

void raw(const QString& sql) {
    fw::RecordSet rows = gActiveProjectsDB->select(sql, {gKey});
    while (!rows.eof())
        rows.moveNext();
}

const QString kRawPage = QStringLiteral(
    "SELECT TKey, sProgram, sStartDate, sStartTime, sEndTime, sTime, dAmount, bAction FROM "
    "T_SysActionLog WHERE dProjectKey = ? ORDER BY %1 LIMIT 250 OFFSET %2");

const QString kRawTotals = QStringLiteral(
    "SELECT bAction, sEndTime = '-', SUM(CAST(substr(sTime, 1, 2) AS INTEGER) * 3600 + "
    "CAST(substr(sTime, 4, 2) AS INTEGER) * 60 + CAST(substr(sTime, 7, 2) AS INTEGER)), "
    "SUM(ROUND(dAmount, 2)) FROM T_SysActionLog WHERE dProjectKey = ? GROUP BY 1, 2");

void rawTotals() {
    raw(kRawTotals);
}

void print(const char* what, double window, double sql) {
    std::printf("%-36s %8.2f ms   raw SQL %7.2f ms   ratio %5.1f\n", what, window, sql,
                sql > 0 ? window / sql : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!SetActualProjectsDB())
        return 1;
    const int bookings = benchBookings(2000);
    gKey = useStandardLog(*gActiveProjectsDB, bookings);
    sgActiveProject = CProjects().GetDefaultProject();
    std::printf("%d bookings\n", bookings);
    bgDateASC = false;

    frmMainMenu& window = frmMainMenu::instance();
    window.resize(875, 481);
    window.show();
    const auto refresh = [&] { window.FillLog(true, QString(), QString(), QString()); };
    const auto firstPage = [] { igScrollPage = 1; };

    const double page = millis(refresh, firstPage);
    const double pageSql = millis([] {
        raw(kRawPage.arg(QStringLiteral("daStartDate DESC, sEndTime DESC")).arg(0));
        rawTotals();
    });
    print("refresh of the first page and totals", page, pageSql);

    // The page whose window holds row 90,000 (pages start 200 rows apart).
    const int deep = qMin(90000, bookings * 9 / 10) / 200 + 1;
    // A turned page keeps the totals of the view, as the scrolling does.
    const double turn = millis(
        [&] {
            bgScroll = true;
            refresh();
            bgScroll = false;
        },
        [&] { igScrollPage = deep; });
    const double turnSql = millis([&] {
        raw(kRawPage.arg(QStringLiteral("daStartDate DESC, sEndTime DESC")).arg((deep - 1) * 200));
    });
    print("page turn at row 90,000", turn, turnSql);

    const double sort = millis([&] { window.lstPrograms_HeaderPressed(0); }, firstPage);
    const double sortSql = millis([] {
        raw(kRawPage.arg(QStringLiteral("sProgram")).arg(0));
        rawTotals();
    });
    print("click on the heading \"Programm\"", sort, sortSql);
    sgOrderBy.clear();

    const double month = millis([&] { window.cmbAggregate->setCurrentIndex(4); },
                                [&] {
                                    window.cmbAggregate->blockSignals(true);
                                    window.cmbAggregate->setCurrentIndex(0);
                                    window.cmbAggregate->blockSignals(false);
                                    window.chkAggregate->setChecked(false);
                                });
    const double monthSql = millis([] {
        raw(QStringLiteral("SELECT substr(sStartDate, 4, 7) AS k, COUNT(*), SUM(dAmount), "
                           "MAX(daStartDate) FROM T_SysActionLog WHERE dProjectKey = ? GROUP BY "
                           "k ORDER BY k"));
        rawTotals();
    });
    print("switch to the month view", month, monthSql);
    std::printf("list rows in the month view: %d\n", window.lstPrograms->ListCount());
    delete &window;
    gActiveProjectsDB.reset(); // before the libraries' own ends
    return 0;
}
