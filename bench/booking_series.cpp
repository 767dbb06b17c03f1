// The booking series in a database of 100,000 bookings (KVHT_BENCH_SIZE), as a started program
// leaves it: the cost of one day of a Monday-to-Friday
// activity series over five years against one booking opened and closed by the writer there, the
// completion list's refill for one caret move in the series window, and the window's reckoning of
// the length of every day of a series, which runs once each time a field of it is left, a weekday
// is ticked or the booking text changes.
#include "BenchHome.h"
#include "LogData.h"
#include "booking/SeriesLengths.h"
#include "booking/SeriesWriter.h"
#include "booking/frmAddEntrys.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "recording/mdlMain_recording.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>

namespace {

const QString kProject = QStringLiteral("Serie");
double gMicrosPerBooking = 0;
double gMicrosPerSeriesDay = 0;
double gMicrosPerCompletion = 0;
double gMillisPerReckoning[2] = {0, 0};
int gSeriesDays = 0;

fw::Database& db() {
    return mdlMain::ActiveConnection();
}

// Bookings spread over 20 projects with consecutive keys, one in twenty in the series' project,
// and a dictionary of 20,000 words.
void fill(int bookings) {
    for (int p = 1; p < 20; ++p)
        CProjects().AddNewProject(QStringLiteral("Projekt %1").arg(p));
    db().execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO T_SysActionLog SELECT ? + i, '', '', ? + i % 20, 'Buchung ' || (i % 500), "
            "strftime('%d.%m.%Y', '2015-01-01', '+' || (i / 40) || ' days'), '10:00:00 Uhr', "
            "'10:05:00 Uhr', '00:05:00', 1, 0, 1, date('2015-01-01', '+' || (i / 40) || ' days') "
            "FROM n"),
        {bookings, db().scalar(QStringLiteral("SELECT MAX(TKey) FROM T_SysActionLog")),
         CProjects().GetProjectKey(kProject)});
    db().execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                "WHERE i < 20000) INSERT INTO T_SysDictionary SELECT i, '', '', "
                                "'Be' || i, i % 97 FROM n"));
    prepareAsStarted(db());
}

// The process's processor time: on a shared machine the wall clock mostly measures the others.
struct Stopwatch {
    std::clock_t begin = std::clock();
    double micros() const { return double(std::clock() - begin) * 1e6 / CLOCKS_PER_SEC; }
};

void BM_OneBookingOpenedAndClosed(benchmark::State& state) {
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        const Stopwatch watch;
        CProjects().AddInProgramLog(kProject, 0, QStringLiteral("Projekttag"),
                                    QStringLiteral("02.01.2030"), QStringLiteral("08:00:00 Uhr"),
                                    {}, {}, 0, true, false);
        CProjects().AddInProgramLog(kProject, 0, QStringLiteral("Projekttag"), {}, {},
                                    QStringLiteral("16:00:00 Uhr"), {}, 400, true, true);
        total += watch.micros();
        ++n;
    }
    db().commit();
    gMicrosPerBooking = total / n;
}
BENCHMARK(BM_OneBookingOpenedAndClosed)
    ->Iterations(benchIterations(500))
    ->Unit(benchmark::kMicrosecond);

void BM_FiveYearsMondayToFriday(benchmark::State& state) {
    SeriesWriter::Weekdays days{};
    for (int d = 2; d <= 6; ++d)
        days[d] = true;
    const QDate first(2031, 1, 1);
    const QDate last = first.addYears(benchSmoke() ? 0 : 5).addDays(benchSmoke() ? 13 : -1);
    double total = 0;
    int written = 0;
    for (auto _ : state) {
        SeriesWriter writer({kProject, QStringLiteral("Projekttag"), QStringLiteral("08:00:00 Uhr"),
                             QStringLiteral("16:00:00 Uhr"), 400, true});
        const Stopwatch watch;
        written += writer.write(first, last, days);
        total += watch.micros();
        db().commit();
    }
    gSeriesDays = written / int(state.iterations());
    gMicrosPerSeriesDay = written ? total / written : 0;
}
BENCHMARK(BM_FiveYearsMondayToFriday)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_CompletionPerCaretMove(benchmark::State& state) {
    mdlMain::sgActiveProject = kProject;
    frmAddEntrys& window = frmAddEntrys::instance();
    const QStringList prefixes = {QStringLiteral("B"), QStringLiteral("Be"), QStringLiteral("Be1"),
                                  QStringLiteral("Be12"), QStringLiteral("x")};
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        const Stopwatch watch;
        window.FillTemplates(prefixes[n % prefixes.size()]);
        total += watch.micros();
        ++n;
    }
    gMicrosPerCompletion = total / n;
    delete &window;
}
BENCHMARK(BM_CompletionPerCaretMove)
    ->Iterations(benchIterations(200))
    ->Unit(benchmark::kMicrosecond);

// Every day of five years or of a century in Berlin's clock, which changes twice a year.
void BM_DayLengthsOfTheSeriesWindow(benchmark::State& state) {
    qputenv("TZ", "Europe/Berlin");
    tzset();
    SeriesWriter::Weekdays all{};
    all.fill(true);
    const int years = int(state.range(0));
    const QDate first(2031, 1, 1);
    double total = 0;
    int n = 0;
    for (auto _ : state) {
        const Stopwatch watch;
        const SeriesLengths lengths(SeriesWriter::days(first, first.addYears(years), all),
                                    QStringLiteral("01:30:00 Uhr"), QStringLiteral("03:30:00 Uhr"));
        benchmark::DoNotOptimize(lengths.others().size());
        total += watch.micros();
        ++n;
    }
    gMillisPerReckoning[years > 5] = total / n / 1000;
}
BENCHMARK(BM_DayLengthsOfTheSeriesWindow)
    ->Arg(5)
    ->Arg(100)
    ->Iterations(benchIterations(5))
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!mdlMain::SetActualProjectsDB() || !CProjects().AddNewProject(kProject))
        return 1;
    fill(benchBookings(500));

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("processor time\n");
    std::printf("one booking opened and closed:  %.1f us\n", gMicrosPerBooking);
    std::printf("series of %d days, per day:    %.1f us\n", gSeriesDays, gMicrosPerSeriesDay);
    if (gMicrosPerBooking > 0)
        std::printf("ratio per day / per booking:    %.2f\n",
                    gMicrosPerSeriesDay / gMicrosPerBooking);
    std::printf("completion list per caret move: %.1f us\n", gMicrosPerCompletion);
    std::printf("day lengths of 5 / 100 years:   %.1f / %.1f ms\n", gMillisPerReckoning[0],
                gMillisPerReckoning[1]);
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
