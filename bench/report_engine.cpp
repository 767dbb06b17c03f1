// The report engine's cost per template line by kind of line, on a 1,000-line and a
// 100,000-line template (1,000 in the smoke run): free text with three fields, "KDrawString"
// with fields and wrap, and an amount field with a fill run. Both passes run on measuring pages,
// so the figures are the engine's own. The cost per line must not grow with the template.
#include "BenchHome.h"
#include "fw/Encoding.h"
#include "fw/MeasuringSurface.h"
#include "report/engine/CReportGenerator.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const char* const kLines[] = {
    "Seite <KVHT-Page> von <KVHT-PageCount>, Position <KVHT-Pos>",
    "KDrawString \"<KVHT-ProjectName> auf Seite <KVHT-Page> mit einem längeren Text, der "
    "umbricht\", 40, 100, 120",
    "KDrawString \"<KVHT-Budget, \".\", 300>\", 40, 100",
};
const char* const kNames[] = {"free text", "KDrawString", "amount with fill"};

QString folder() {
    return QDir::homePath() + QStringLiteral("/Reports/");
}

void writeTemplate(int kind, int lines) {
    QDir().mkpath(folder());
    QFile file(folder() + QStringLiteral("Bench.krpt"));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    const QByteArray line = fw::encode(QString::fromUtf8(kLines[kind]), fw::Encoding::MacRoman) + '\r';
    for (int i = 0; i < lines; ++i)
        file.write(line);
}

void BM_ReportLines(benchmark::State& state) {
    const int kind = int(state.range(0));
    const int lines = int(state.range(1));
    writeTemplate(kind, lines);
    fw::MeasuringSurface page(523, 770);
    fw::MeasuringSurface thumbnail(523, 770);
    auto generator = std::make_shared<CReportGenerator>();
    generator->setSReportPath(folder());
    generator->setSReportName(QStringLiteral("Bench.krpt"));
    generator->setSProjectName(QStringLiteral("Projekt Nordwind"));
    generator->sBudget = QStringLiteral("12.345,67");
    generator->setOPreview(&page);
    generator->setOPreviewThumbnail(&thumbnail);
    for (auto _ : state)
        generator->Generate();
    state.SetLabel(kNames[kind]);
    // Seconds per line (shown with a unit prefix, such as "12u").
    state.counters["per_line"] = benchmark::Counter(
        double(lines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void lineArguments(benchmark::internal::Benchmark* bench) {
    for (int kind = 0; kind < 3; ++kind)
        for (int lines : {1000, benchSize(100000, 1000)})
            bench->Args({kind, lines});
    bench->Unit(benchmark::kMillisecond)->Iterations(benchIterations(3));
}
BENCHMARK(BM_ReportLines)->Apply(lineArguments);

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
