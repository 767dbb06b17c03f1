// Recording one activity (the save's queries, start and end record, rollback mark and the
// one-day recalculation) in a project of 100,000 bookings (KVHT_BENCH_SIZE), as a started program
// leaves it, against one program booking opened and closed by the booking writer in the same
// project. The project's older bookings fill the ten years before the recordings, as many a day
// as that takes (at least 40); the recordings fill new days of the same size after them, so each
// activity is the project's newest and the cost of one does not grow with the iterations.
#include "BenchHome.h"
#include "LogData.h"
#include "calc/TextCompletion.h"
#include "calc/frmTemplates.h"
#include "calc/mdlMain_activitywindow.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/Database.h"
#include "recording/mdlMain_recording.h"

#include <QApplication>
#include <QDate>
#include <QPushButton>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

const QString kProject = QStringLiteral("Benchmark");
const QDate kFirstRecordingDay(2026, 1, 1);
const int kFilledDays = int(QDate(2016, 1, 1).daysTo(kFirstRecordingDay));
// A day of the project holds this many bookings: program bookings, each followed by an activity.
const int kBookingsPerDay =
    qMax(40, (benchBookings(300) + kFilledDays - 1) / kFilledDays + 1) / 2 * 2;
const int kRecordingsPerDay = kBookingsPerDay / 2;
int gRecording = 0;
double gBookingMicros = 0;
double gActivityMicros = 0;

QString clock(int minutes) {
    return QStringLiteral("%1:%2:00 Uhr")
        .arg(minutes / 60 % 24, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// The project's older bookings: program time and activities on the days before the recordings.
void fill(int count) {
    const double key = CProjects().GetProjectKey(kProject);
    const int days = (count + kBookingsPerDay - 1) / kBookingsPerDay;
    mdlMain::ActiveConnection().execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ? - 1), "
            "d(i, day) AS (SELECT i, date(?, '-' || (? - i / ?) || ' days') FROM n) "
            "INSERT INTO T_SysActionLog SELECT 1000000 + i, '', '', ?, 'Editor ' || (i % 50), "
            "strftime('%d.%m.%Y', day), '10:00:00 Uhr', '10:05:00 Uhr', '00:05:00', 1.5, 0, "
            "i % 10 = 0, day FROM d"),
        {count, kFirstRecordingDay.toString(Qt::ISODate), days, kBookingsPerDay, key});
    mdlMain::gActiveProjectsDB->commit();
}

double micros(const std::chrono::steady_clock::time_point& begin) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - begin)
        .count();
}

// One program booking of a minute on the day being filled, opened and closed by the writer.
double bookProgram() {
    const QString day = kFirstRecordingDay.addDays(gRecording / kRecordingsPerDay)
                            .toString(QStringLiteral("dd.MM.yyyy"));
    const int start = gRecording % kRecordingsPerDay * 2;
    const auto begin = std::chrono::steady_clock::now();
    CProjects().AddInProgramLog(kProject, 0, QStringLiteral("Editor"), day, clock(start), {}, {}, 0,
                                false, false);
    const double key = CProjects().GetLastTKeyFromLog(kProject);
    CProjects().AddInProgramLog(kProject, key, QStringLiteral("Editor"), {}, {}, clock(start + 1),
                                {}, 0, false, true);
    return micros(begin);
}

double recordActivity() {
    mdlMain::ShowTemplateWindow();
    frmTemplates& window = frmTemplates::instance();
    window.completion->setText(QStringLiteral("Besprechung"));
    const auto begin = std::chrono::steady_clock::now();
    window.cmdSaveAction->click();
    const double took = micros(begin);
    ++gRecording;
    return took;
}

void BM_RecordActivity(benchmark::State& state) {
    double booking = 0, activity = 0;
    for (auto _ : state) {
        booking += bookProgram();
        activity += recordActivity();
    }
    gBookingMicros = booking / double(state.iterations());
    gActivityMicros = activity / double(state.iterations());
    state.counters["booking_us"] = gBookingMicros;
    state.counters["activity_us"] = gActivityMicros;
}
BENCHMARK(BM_RecordActivity)->Iterations(benchIterations(200))->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!mdlMain::SetActualProjectsDB() || !CProjects().AddNewProject(kProject))
        return 1;
    mdlMain::sgActiveProject = kProject;
    mdlMain::bgAutomaticTime = true;
    fill(benchBookings(300));
    prepareAsStarted(mdlMain::ActiveConnection());
    std::printf("%d bookings, %d a day, on the days up to %s\n", benchBookings(300),
                kBookingsPerDay, qPrintable(kFirstRecordingDay.addDays(-1).toString(Qt::ISODate)));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("one program booking opened and closed: %.1f us\n", gBookingMicros);
    std::printf("recording one activity:                %.1f us\n", gActivityMicros);
    if (gBookingMicros > 0)
        std::printf("ratio: %.2f (at most 5)\n", gActivityMicros / gBookingMicros);
    benchPrintPeakMemory();
    if (frmTemplates::exists())
        delete &frmTemplates::instance();
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
