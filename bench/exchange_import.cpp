// The import of a booking file: a project's log of 10,000 and of 100,000 bookings, exported as a
// Macintosh booking file, imported replacing into another project, then the same file imported
// synchronising (every row found, none added). The database is as a started program leaves it:
// the list's indexes and the kept sums with their triggers, which every booking pays.
#include "BenchHome.h"
#include "LogData.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "exchange/mdlMain_exchange.h"
#include "exchange/mdlMain_import.h"
#include "fw/Database.h"
#include "fw/Modal.h"
#include "mainwindow/frmMainMenu.h"
#include "view/mdlMain_view.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

QString gFolder;

fw::Database& db() {
    return *mdlMain::gActiveProjectsDB;
}

struct Figures {
    int rows = 0;
    double replace = 0; // ms
    double sync = 0;
};

// The standard log of the given size in the default project, as a file.
QString exportLog(int rows) {
    useStandardLog(db(), rows);
    // A booking file holds a cost with the time it was booked at; the log's costs have none.
    db().execute(QStringLiteral("UPDATE T_SysActionLog SET sStartTime = '12:00:00 Uhr' WHERE "
                                "sStartTime = '-'"));
    db().commit();
    mdlMain::sgActiveProject = CProjects().GetDefaultProject();
    const QString path = gFolder + QStringLiteral("/log%1.csv").arg(rows);
    mdlMain::ExportToExcel(false, path, false, false);
    return path;
}

Figures measure(int rows) {
    const QString path = exportLog(rows);
    Figures figures{rows};
    // One run each: a second replacing run would start from the first one's bookings.
    figures.replace = medianMillis(1, [&] { mdlMain::Import("Ziel", path, false, false); });
    if (mdlMain::bgImportError)
        std::fprintf(stderr, "the import was refused\n");
    figures.sync = medianMillis(1, [&] { mdlMain::Import("Ziel", path, true, false); });
    return figures;
}

std::vector<Figures> gFigures;

void BM_Import(benchmark::State& state) {
    for (auto _ : state)
        gFigures.push_back(measure(int(state.range(0))));
    state.counters["replace ms"] = gFigures.back().replace;
    state.counters["sync ms"] = gFigures.back().sync;
}

BENCHMARK(BM_Import)
    ->Arg(benchSize(10000, 200))
    ->Arg(benchSize(100000, 2000))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void print(const Figures& f) {
    std::printf("%7d rows: replacing %8.0f ms (%6.0f rows/s, %5.1f us a row), synchronising "
                "%8.0f ms (%6.0f rows/s)\n",
                f.rows, f.replace, f.rows / f.replace * 1000, f.replace * 1000 / f.rows, f.sync,
                f.rows / f.sync * 1000);
}

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!mdlMain::SetActualProjectsDB())
        return 1;
    // A message would wait for a person: it is printed and closed.
    fw::Modal::setAnswerer([](QDialog& dialog) {
        for (const QLabel* label : dialog.findChildren<QLabel*>())
            std::fprintf(stderr, "message: %s\n", qPrintable(label->text()));
        dialog.reject();
    });
    gFolder = home.dir.path();
    CProjects().AddNewProject(QStringLiteral("Ziel"));
    for (const char* option : {"FilterAggregate", "FilterViewCosts", "FilterViewExchanges",
                               "FilterActionsOnly", "FilterProgramsOnly"})
        mdlMain::SaveOption(0, QString::fromLatin1(option), QStringLiteral("Null"),
                            QStringLiteral("0"), QStringLiteral("Null"));
    db().commit();
    frmMainMenu::instance();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const Figures& f : gFigures)
        print(f);
    if (gFigures.size() == 2) {
        const Figures& small = gFigures[0];
        const Figures& large = gFigures[1];
        std::printf("cost a row, %d against %d rows: %.2f\n", large.rows, small.rows,
                    (large.replace / large.rows) / (small.replace / small.rows));
        std::printf("synchronising against replacing at %d rows: %.2f\n", large.rows,
                    large.sync / large.replace);
    }
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
