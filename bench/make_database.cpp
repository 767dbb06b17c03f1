// Makes the database of a heavy user for measuring the whole program (bench/start_quit.sh): the
// program's own new database whose default project holds 1,000, 100,000 or 1,000,000 bookings
// (KVHT_BENCH_SIZE), prepared as a started program leaves it. KVHT_BENCH_HOME names the home
// folder to make it in, where the program started with that HOME finds it; without it (the
// smoke run) the database is made in a temporary home and goes with it.
// KVHT_BENCH_AUTOMATIC_BACKUP=0 turns the automatic backup at quit off, so that the quit can be
// measured without it.
#include "BenchHome.h"
#include "LogData.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <memory>

int main(int argc, char** argv) {
    const QString home = qEnvironmentVariable("KVHT_BENCH_HOME");
    std::unique_ptr<BenchHome> temporary;
    if (home.isEmpty())
        temporary = std::make_unique<BenchHome>();
    else
        benchUseHome(home);
    QApplication app(argc, argv);
    QElapsedTimer timer;
    timer.start();
    if (!mdlMain::SetActualProjectsDB())
        return 1;
    const int bookings = benchBookings();
    useStandardLog(mdlMain::ActiveConnection(), bookings);
    if (qEnvironmentVariable("KVHT_BENCH_AUTOMATIC_BACKUP") == QLatin1String("0")) {
        mdlMain::SaveOption(0, QStringLiteral("AutomaticBackup"), QStringLiteral("Null"),
                            QStringLiteral("0"), QStringLiteral("Null"));
        mdlMain::ActiveConnection().commit();
    }
    mdlMain::gActiveProjectsDB.reset();
    const QString file = mdlMain::sgDatabasePath + QStringLiteral("HortalProjects.ht");
    std::printf("%d bookings in %s (%lld MB) in %.1f s\n", bookings, qPrintable(file),
                QFileInfo(file).size() >> 20, double(timer.elapsed()) / 1000);
    return 0;
}
