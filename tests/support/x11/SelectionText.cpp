#include <QClipboard>
#include <QGuiApplication>
#include <cstdio>

// Prints the text of the desktop's selection (what a program last selected, X11's PRIMARY):
// another client on the display reads what a program's field holds once it is selected there.
int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QByteArray text = QGuiApplication::clipboard()->text(QClipboard::Selection).toUtf8();
    std::fwrite(text.constData(), 1, size_t(text.size()), stdout);
    return 0;
}
