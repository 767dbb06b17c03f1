// The report start and the time sheet on the default project with 100,000 bookings
// (KVHT_BENCH_SIZE), on a database as a started program leaves it: the set-up of a report run
// (the view's figures, the statistics window recomputed; it runs at every click in the report
// chooser) over an empty template, and a time sheet of a view of 1,000 rows (its first ten days)
// printed to a PDF file. Each
// beside its baseline in raw SQL on the same database: the statistics window's counts read from
// the bookings, and the 1,000 rows of the view read with their cells.
#include "BenchHome.h"
#include "LogData.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "fw/Database.h"
#include "fw/Encoding.h"
#include "fw/Modal.h"
#include "fw/RecordSet.h"
#include "fw/RecordingSurface.h"
#include "log/ViewRows.h"
#include "mainwindow/frmMainMenu.h"
#include "print/mdlMain_printview.h"
#include "report/authoring/mdlKernelExtensionsDesktop_reports.h"
#include "report/engine/CReportGenerator.h"
#include "view/mdlMain_view.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPrintDialog>
#include <QPrinter>
#include <cstdio>

using namespace mdlMain;

int main(int argc, char** argv) {
    BenchHome home;
    QApplication app(argc, argv);
    if (!SetActualProjectsDB())
        return 1;
    const int bookings = benchBookings(2000);
    useStandardLog(*gActiveProjectsDB, bookings);
    sgActiveProject = CProjects().GetDefaultProject();
    std::printf("%d bookings\n", bookings);
    bgStartTimeCol = bgEndTimeCol = true;

    frmMainMenu& window = frmMainMenu::instance();
    window.FillLog(true, QString(), QString(), QString());
    QDir().mkpath(sgDatabasePath + QStringLiteral("Reports"));
    fw::writeTextFile(sgDatabasePath + QStringLiteral("Reports/Leer.krpt"), QString(),
                      fw::Encoding::MacRoman);

    const auto generator = std::make_shared<CReportGenerator>();
    fw::RecordingSurface preview(523, 770);
    fw::RecordingSurface thumbnail(523, 770);
    generator->setOPreview(&preview);
    generator->setOPreviewThumbnail(&thumbnail);
    const fw::PrinterSetup setup;
    const double start = medianMillis(7, [&] {
        mdlKernelExtensionsDesktop::StartReportGenerator(*generator, QStringLiteral("Leer.krpt"),
                                                         setup, true, false);
    });
    std::printf("%-40s %8.2f ms\n", "set-up of a report start", start);
    fw::Database& db = *gActiveProjectsDB;
    const qint64 key = qint64(CProjects().GetProjectKey(sgActiveProject));
    std::printf("%-40s %8.2f ms\n", "raw SQL: the statistics counts", medianMillis(7, [&] {
                    db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_SysActionLog"));
                    db.scalar(QStringLiteral("SELECT COUNT(*) FROM T_SysActionLog WHERE "
                                             "dProjectKey = ?"),
                              {key});
                    db.scalar(QStringLiteral("SELECT COUNT(DISTINCT NULLIF(daStartDate, '')) "
                                             "FROM T_SysActionLog WHERE dProjectKey = ?"),
                              {key});
                }));

    // 100 bookings a day.
    sgFilterDate1 = QStringLiteral("01.01.2015");
    sgFilterDate2 = QStringLiteral("%1.01.2015").arg(benchSize(10, 3), 2, 10, QLatin1Char('0'));
    window.FillLog(true, QString(), QString(), QString());
    const QString pdf = home.dir.filePath(QStringLiteral("Stundenzettel.pdf"));
    fw::Modal::setAnswerer([&pdf](QDialog& dialog) {
        if (auto* print = qobject_cast<QPrintDialog*>(&dialog)) {
            print->printer()->setOutputFormat(QPrinter::PdfFormat);
            print->printer()->setOutputFileName(pdf);
        }
        dialog.done(QDialog::Accepted);
    });
    const double sheet =
        medianMillis(5, [] { PrintActualView(QStringLiteral("Stundenzettel"), false); });
    std::printf("%-40s %8.2f ms (%d rows)\n", "time sheet to PDF", sheet,
                window.AllRows()->count());
    std::printf("%-40s %8.2f ms\n", "raw SQL: 1,000 rows of the view", medianMillis(5, [&] {
                    int cells = 0;
                    for (fw::RecordSet rs =
                             db.select(QStringLiteral("SELECT * FROM T_SysActionLog WHERE "
                                                      "dProjectKey = ? ORDER BY daStartDate "
                                                      "DESC LIMIT 1000"),
                                       {key});
                         !rs.eof(); rs.moveNext())
                        cells += int(rs.text(QStringLiteral("sProgram")).size());
                    benchmark::DoNotOptimize(cells);
                }));
    fw::Modal::setAnswerer({});
    delete &window;
    gActiveProjectsDB.reset(); // before the libraries' own ends
    return 0;
}
