// libFuzzer target: any bytes as a report template, run as a preview and counted as for print.
// A template comes from anyone: no input may crash, hang or fill the memory.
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

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "kvht.*=false");
    // Never destroyed: libFuzzer ends with exit(), after which Qt's own data is gone already.
    static QApplication* app = new QApplication(*argc, *argv);
    Q_UNUSED(app);
    folder = new QTemporaryDir;
    QDir().mkpath(folder->path() + QStringLiteral("/Fuzz Resources"));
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
    fw::PreviewPages preview(300, 400, 0.25);
    fw::MeasuringSurface thumbnail(300, 400);
    generator->setOPreview(&preview);
    generator->setOPreviewThumbnail(&thumbnail);
    generator->Generate();
    return 0;
}
