// The report editor's colouring of a template of 2,000 lines (KVHT_BENCH_SIZE does not apply):
// the complete colouring that loading, a paste or a navigator insertion starts, and the
// recolouring of one line at a key release.
#include "BenchHome.h"
#include "report/authoring/CReportsSyntaxHighlighting.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const int kLines = benchSize(2000, 100);

// Lines as an invoice template holds them: commands, fields with and without arguments, block
// words, comments and plain text.
QString templateText() {
    const QStringList pattern = {
        QStringLiteral("// Rechnung: Anschrift, Betreff, Rechnungsnummer und Posten"),
        QStringLiteral("BEGINFooter = 745"),
        QStringLiteral("  KDrawLine 0, 732, 520, 732"),
        QStringLiteral("  KDrawString \"Vielen Dank für Ihren Auftrag.\", 0, <KVHT-PosFooter>"),
        QStringLiteral("ENDFooter"),
        QStringLiteral("KDrawString \"<KVHT-Address.Company>\", 0, 110"),
        QStringLiteral("KDrawString \"Rechnung Nr. <KVHT-Load InvoiceNumber, 1>\", 0, 225"),
        QStringLiteral("CASE WHEN <KVHT-ActionLog.Amount> > 0 THEN KPenColor = 255, 0, 0"),
        QStringLiteral("KDrawString \"<KVHT-ActionLog.Date> <KVHT-ActionLog.Action>\", 0, 300"),
        QStringLiteral("KTextSize = 10"),
    };
    QStringList lines;
    for (int i = 0; i < kLines; ++i)
        lines << pattern[i % pattern.size()];
    return lines.join(QLatin1Char('\n'));
}

QPlainTextEdit& source() {
    static QPlainTextEdit* edit = [] {
        auto* made = new QPlainTextEdit;
        made->setUndoRedoEnabled(false);
        made->resize(850, 320);
        made->setPlainText(templateText());
        made->show();
        return made;
    }();
    return *edit;
}

void BM_CompleteColouring(benchmark::State& state) {
    QTextDocument& document = *source().document();
    for (auto _ : state) {
        CReportsSyntaxHighlighting highlighter;
        highlighter.SyntaxHighlighting(document);
    }
    state.counters["lines"] = document.blockCount();
}
BENCHMARK(BM_CompleteColouring)->Unit(benchmark::kMillisecond);

// A character typed into, or deleted from, a line in the middle, then the key release's call.
void BM_KeyReleaseRecolouring(benchmark::State& state) {
    QTextDocument& document = *source().document();
    CReportsSyntaxHighlighting highlighter;
    highlighter.SyntaxHighlighting(document);
    QTextCursor cursor(document.findBlockByNumber(kLines / 2));
    cursor.movePosition(QTextCursor::EndOfBlock);
    bool typed = false;
    for (auto _ : state) {
        if (typed)
            cursor.deletePreviousChar();
        else
            cursor.insertText(QStringLiteral("x"));
        typed = !typed;
        highlighter.SyntaxHighlighting(document);
    }
}
BENCHMARK(BM_KeyReleaseRecolouring)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    std::printf("a template of %d lines\n", kLines);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete &source();
    return 0;
}
