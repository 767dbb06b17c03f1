#include <QApplication>
#include <QMainWindow>
#include <cstdio>

namespace {

bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

int main(int argc, char* argv[]) {
    if (!hasDisplay()) {
        std::fputs("KV-Horatally braucht eine grafische Oberfläche: DISPLAY ist nicht gesetzt.\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KV-Horatally"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("KV-Horatally"));
    window.resize(800, 500);
    window.show();
    return app.exec();
}
