#include "exchange/mdlMain_exchange.h"

#include "fw/Seam.h"

// The exchange of data is not built yet: each call is only logged.
namespace mdlMain {

namespace {
QString flag(bool on) {
    return on ? QStringLiteral("True") : QStringLiteral("False");
}
} // namespace

void ExportActualView(const QString& kind, bool horacounter, bool windows) {
    fw::seamReached(
        QStringLiteral("ExportActualView(%1,%2,%3)").arg(kind, flag(horacounter), flag(windows)));
}

void ExportAllProjects(bool horacounter, bool windows) {
    fw::seamReached(
        QStringLiteral("ExportAllProjects(%1,%2)").arg(flag(horacounter), flag(windows)));
}

void ShowImport() {
    fw::seamReached(QStringLiteral("frmImport.Show"));
}

void ShowKVHTConvert() {
    fw::seamReached(QStringLiteral("frmMainKVHTConvert.Show"));
}

} // namespace mdlMain
