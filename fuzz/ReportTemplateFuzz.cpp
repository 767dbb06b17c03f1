// libFuzzer target: any bytes as a report template, run as a preview and counted as for print.
// A template comes from anyone: no input may crash, hang or fill the memory.
#include "fw/ListBox.h"
#include "fw/MeasuringSurface.h"
#include "fw/Modal.h"
#include "fw/PreviewPages.h"
#include "report/engine/CReportGenerator.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>

namespace {

QTemporaryDir* folder = nullptr;
fw::ListBox* rows = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "kvht.*=false");
    // Never destroyed: libFuzzer ends with exit(), after which Qt's own data is gone already.
    static QApplication* app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
    folder = new QTemporaryDir;
    QDir().mkpath(folder->path() + QStringLiteral("/Fuzz Resources"));
    QDir().mkpath(folder->path() + QStringLiteral("/Global Resources"));
    // A list of three rows: German amounts and a cumulated row whose cell 6 is a price.
    rows = new fw::ListBox;
    rows->setColumns(7, 6);
    rows->AddRow({QStringLiteral("Word <KVHT-Load InvoiceNumber, 1>"), QStringLiteral("05.03.2003"),
                  QStringLiteral("09:00:00 Uhr"), QStringLiteral("10:30:00 Uhr"),
                  QStringLiteral("01:30:00"), QStringLiteral("1.234,56 €"), QStringLiteral("0")});
    rows->AddRow({QStringLiteral("CASE WHEN 1 = 1 THEN KLen("),
                  QStringLiteral("Dienstag, 4. März 2003"), QStringLiteral("-"),
                  QStringLiteral("-"), QStringLiteral("00:00:00"), QStringLiteral("-12,50 €"),
                  QStringLiteral("7")});
    rows->AddRow({QStringLiteral("Summe"), QString(), QString(), QString(),
                  QStringLiteral("12:00:00"), QStringLiteral("95,00 €"), QStringLiteral("45")});
    rows->setRowTag(2, QStringLiteral("Aggregate"));
    // Every message is closed at once.
    fw::Modal::setAnswerer([](QDialog& dialog) { dialog.accept(); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString report = folder->path() + QStringLiteral("/Fuzz.krpt");
    {
        QFile file(report);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    auto generator = std::make_shared<CReportGenerator>();
    generator->setSReportPath(folder->path() + QLatin1Char('/'));
    generator->setSReportName(QStringLiteral("Fuzz.krpt"));
    // Values that look like template text must stay values.
    generator->setSProjectName(
        QStringLiteral("<KVHT-Pos> // KDrawLine 1, 2, 3, 4 \"<KVHT-Space\"."));
    generator->sBudget = QStringLiteral("-12,50 <KVHT-Budget, \".\", 9>");
    generator->setLstActionLog(rows);
    generator->setSCurrency(QStringLiteral("€"));
    generator->sActionLogCompleteTime = QStringLiteral("13:30:00");
    generator->sPriceAtHour = QStringLiteral("50,00");
    generator->sPriceAtHourUST = QStringLiteral("59,50");
    fw::PreviewPages preview(300, 400, 0.25);
    fw::MeasuringSurface thumbnail(300, 400);
    generator->setOPreview(&preview);
    generator->setOPreviewThumbnail(&thumbnail);
    generator->Generate();
    return 0;
}
