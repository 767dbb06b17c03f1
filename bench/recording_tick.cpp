// The recording tick: its cost when nothing changed in front (with the scripted desktop and with
// the real X11 probe, which needs DISPLAY with a window manager), and the cost of a change of
// front in a project that holds 100,000 bookings (KVHT_BENCH_SIZE) on a database as a started
// program leaves it.
#include "BenchHome.h"
#include "LogData.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/ScriptedFrontProbe.h"
#include "fw/X11FrontProbe.h"
#include "recording/RunningBooking.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recording.h"
#include "recording/mdlMain_recordingstate.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

const QString kProject = QStringLiteral("Benchmark");

void startRecording() {
    mdlMain::bgAutomaticTime = true; // as the program's start sets it from the options
    mdlMain::sgActiveProject = kProject;
    mdlMain::sgPreviousProcess.clear();
    mdlMain::igActiveDay = fw::Clock::now().date().day();
    frmControlWindow::instance().tiRecordCurrentProcess_Action(); // opens the booking
}

void ticks(benchmark::State& state) {
    frmControlWindow& window = frmControlWindow::instance();
    for (auto _ : state)
        window.tiRecordCurrentProcess_Action();
    state.SetLabel(mdlMain::sgActualFrontProcessName.toStdString());
}

void BM_TickWithoutChangeScripted(benchmark::State& state) {
    auto probe = std::make_unique<fw::ScriptedFrontProbe>();
    probe->show(QStringLiteral("gedit"), QStringLiteral("Brief an Müller.txt"));
    fw::FrontProbe::setCurrent(std::move(probe));
    startRecording();
    ticks(state);
}
BENCHMARK(BM_TickWithoutChangeScripted)->Unit(benchmark::kMicrosecond);

void BM_TickWithoutChangeX11(benchmark::State& state) {
    std::unique_ptr<fw::X11FrontProbe> probe = fw::X11FrontProbe::connect();
    if (!probe || probe->frontApplication().name.isEmpty()) {
        state.SkipWithError("no X11 display with an active window (DISPLAY)");
        return;
    }
    fw::FrontProbe::setCurrent(std::move(probe));
    startRecording();
    ticks(state);
}
BENCHMARK(BM_TickWithoutChangeX11)->Unit(benchmark::kMicrosecond);

// The project's finished bookings after those of the sample data, written in one transaction.
void fill(int count) {
    fw::Database& db = mdlMain::ActiveConnection();
    const qint64 first =
        db.scalar(QStringLiteral("SELECT MAX(TKey) FROM T_SysActionLog")).toLongLong() + 1;
    generateStandardLog(db, CProjects().GetProjectKey(kProject), count, first);
    db.commit();
}

void BM_ChangeOfFront(benchmark::State& state) {
    auto scripted = std::make_unique<fw::ScriptedFrontProbe>();
    fw::ScriptedFrontProbe* probe = scripted.get();
    fw::FrontProbe::setCurrent(std::move(scripted));
    fill(benchBookings(2000));
    probe->show(QStringLiteral("gedit"), QStringLiteral("Brief"));
    startRecording();
    int n = 0;
    for (auto _ : state) {
        probe->show(QStringLiteral("gedit"), QStringLiteral("Dokument %1").arg(++n % 2));
        frmControlWindow::instance().tiRecordCurrentProcess_Action();
    }
    mdlMain::gActiveProjectsDB->commit();
    state.SetLabel(benchBookingsText());
}
BENCHMARK(BM_ChangeOfFront)->Iterations(benchIterations(500))->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!mdlMain::SetActualProjectsDB() || !CProjects().AddNewProject(kProject))
        return 1;
    CProjects().SetLogAll(kProject, true);
    prepareAsStarted(mdlMain::ActiveConnection());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RunningBooking::forget();
    fw::FrontProbe::setCurrent(nullptr);
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
