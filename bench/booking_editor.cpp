// The booking editor on a project of 100,000 bookings (KVHT_BENCH_SIZE) and a dictionary of 50,000
// words, on a database as a started program leaves it: saving one
// changed booking (rollback step, write, recalculation of its project, refill of the first page
// of the main list), and per typed letter the completion list's refill and the amount shown.
#include "BenchHome.h"
#include "LogData.h"
#include "booking/frmEditData.h"
#include "booking/mdlMain_bookingwindows.h"
#include "booking/mdlMain_editdata.h"
#include "calc/TextCompletion.h"
#include "calc/mdlKernelExtensionsDesktop_calc.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_rollback.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "fw/Modal.h"
#include "log/mdlMain_fills.h"
#include "mainwindow/frmMainMenu.h"
#include "recording/mdlMain_recording.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QTextCursor>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const int kWords = benchSize(50000, 500);
const int kBookings = benchBookings(2000);

QString randomWord(QRandomGenerator& random) {
    QString word;
    const int length = 4 + random.bounded(9);
    for (int i = 0; i < length; ++i)
        word += QChar(u'a' + random.bounded(26));
    return word;
}

void fillDictionary(fw::Database& db) {
    QRandomGenerator random(42);
    for (int key = 1; key <= kWords; ++key)
        db.execute("INSERT INTO T_SysDictionary VALUES (?, 'Montag, 1. Januar 2024', "
                   "'10:00:00 Uhr', ?, ?)",
                   {key, randomWord(random), 1 + random.bounded(500)});
}

frmEditData& editorOnRow(int row) {
    fw::ListBox& list = *frmMainMenu::instance().lstPrograms;
    list.setListIndex(row);
    mdlMain::OpenEditData(list, false);
    return frmEditData::instance();
}

void BM_SaveOneChangedBooking(benchmark::State& state) {
    // A refused save closes its message at once instead of waiting for a person.
    fw::Modal::setAnswerer([](QDialog& dialog) { dialog.reject(); });
    // The first row is a cost without a start time, which the editor refuses to save; the second
    // is five minutes of program time.
    frmEditData& editor = editorOnRow(1);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        editor.txtProgram->setPlainText(QStringLiteral("Geänderte Buchung %1").arg(i++));
        state.ResumeTiming();
        if (!editor.AddData())
            state.SkipWithError("refused");
    }
}
BENCHMARK(BM_SaveOneChangedBooking)->Apply(oneIterationInSmoke)->Unit(benchmark::kMillisecond);

// The parts of a save: the main list's refill of its first page with the totals, the rollback
// step with the rewrite of the booking, and the recalculation.
void BM_RefillOfTheFirstPage(benchmark::State& state) {
    for (auto _ : state)
        frmMainMenu::instance().FillLog(true, QString(), QString(), QString());
}
BENCHMARK(BM_RefillOfTheFirstPage)->Apply(oneIterationInSmoke)->Unit(benchmark::kMillisecond);

// The same refill right after a booking was rewritten, as in a save.
void BM_RefillAfterARewrite(benchmark::State& state) {
    const double key = mdlMain::BookingKeyOfRow(*frmMainMenu::instance().lstPrograms, 0);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CProjects().UpdateInProgramLog(key, QStringLiteral("Umgeschrieben %1").arg(i++),
                                       QStringLiteral("01.01.2020"), QStringLiteral("10:00:00 Uhr"),
                                       QStringLiteral("10:05:00 Uhr"), QStringLiteral("00:05:00"),
                                       5, false);
        state.ResumeTiming();
        frmMainMenu::instance().FillLog(true, QString(), QString(), QString());
    }
}
BENCHMARK(BM_RefillAfterARewrite)->Apply(oneIterationInSmoke)->Unit(benchmark::kMillisecond);

void BM_RollbackStepAndRewrite(benchmark::State& state) {
    const double key = mdlMain::BookingKeyOfRow(*frmMainMenu::instance().lstPrograms, 0);
    int i = 0;
    for (auto _ : state) {
        mdlMain::SetRollback(key, QStringLiteral("upd"));
        CProjects().UpdateInProgramLog(key, QStringLiteral("Neu %1").arg(i++),
                                       QStringLiteral("01.01.2020"), QStringLiteral("10:00:00 Uhr"),
                                       QStringLiteral("10:05:00 Uhr"), QStringLiteral("00:05:00"),
                                       5, false);
    }
}
BENCHMARK(BM_RollbackStepAndRewrite)->Apply(oneIterationInSmoke)->Unit(benchmark::kMillisecond);

// The recalculation of the booking's project that follows the write.
void BM_RecalculationOfTheProject(benchmark::State& state) {
    for (auto _ : state)
        mdlKernelExtensionsDesktop::CalculateActionTimes(true);
}
BENCHMARK(BM_RecalculationOfTheProject)->Apply(oneIterationInSmoke)->Unit(benchmark::kMillisecond);

// One letter after the other, as the user types a word; each changes the word before the caret.
void typeLetters(benchmark::State& state, frmEditData& editor) {
    const QString word = QStringLiteral("kundentermin");
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (i % word.size() == 0)
            editor.txtProgram->setPlainText(QStringLiteral("Notiz "));
        QTextCursor cursor = editor.txtProgram->textCursor();
        cursor.movePosition(QTextCursor::End);
        state.ResumeTiming();
        cursor.insertText(word.mid(i % word.size(), 1));
        editor.txtProgram->setTextCursor(cursor);
        // The completion looks the word up once the text area has reported the change.
        QCoreApplication::processEvents();
        ++i;
    }
    const QString looked = editor.completion().smValue;
    if (looked.isEmpty() || !word.startsWith(looked))
        state.SkipWithError("the completion did not follow the typed word");
}

// In a cost, whose amount stays as typed.
void BM_CompletionPerKeystroke(benchmark::State& state) {
    typeLetters(state, editorOnRow(0));
}
BENCHMARK(BM_CompletionPerKeystroke)->Apply(oneIterationInSmoke)->Unit(benchmark::kMicrosecond);

// In a booking with times, which also shows at each letter the amount a save stores: the change
// written, its day worked out, and both taken back.
void BM_CompletionAndAmountPerKeystroke(benchmark::State& state) {
    typeLetters(state, editorOnRow(1));
}
BENCHMARK(BM_CompletionAndAmountPerKeystroke)
    ->Apply(oneIterationInSmoke)
    ->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!mdlMain::SetActualProjectsDB() || !CProjects().AddNewProject("Benchmark"))
        return 1;
    fw::Database& db = mdlMain::ActiveConnection();
    db.execute("DELETE FROM T_SysDictionary");
    db.execute("DELETE FROM T_SysActionLog");
    fillDictionary(db);
    generateStandardLog(db, CProjects().GetProjectKey("Benchmark"), kBookings);
    prepareAsStarted(db);
    mdlMain::sgActiveProject = QStringLiteral("Benchmark");
    frmMainMenu::instance().FillLog(true, QString(), QString(), QString());
    std::printf("%d dictionary words, %d bookings\n", kWords, kBookings);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    mdlMain::CloseEditData();
    delete &frmMainMenu::instance();
    mdlMain::gActiveProjectsDB.reset();
    return 0;
}
