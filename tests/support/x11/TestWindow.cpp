#include <QApplication>
#include <QLabel>

// A plain window with the title given on the command line: a document of another program for the
// desktop tests under Xvfb. It runs until it is ended.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel window(QStringLiteral("Testfenster"));
    window.setWindowTitle(QString::fromUtf8(argc > 1 ? argv[1] : ""));
    window.resize(400, 200);
    window.show();
    return app.exec();
}
