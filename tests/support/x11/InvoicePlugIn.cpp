#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>
#include <xcb/xcb.h>
#include <xcb/xcb_ewmh.h>

// The invoice plug-in played for the desktop tests: a window without a title that, once shown,
// writes a request into the exchange folder named by KVHT_EXCHANGE_FOLDER and copies the answer,
// when it comes, to the file named by KVHT_EXCHANGE_COPY. It runs until it is ended.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString folder = qEnvironmentVariable("KVHT_EXCHANGE_FOLDER");
    const QString copy = qEnvironmentVariable("KVHT_EXCHANGE_COPY");
    QLabel window(QStringLiteral("Rechnung"));
    window.resize(300, 120);
    window.show();
    // The toolkit names a window without a title after the program; the plug-in's has none.
    if (auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>()) {
        xcb_connection_t* xcb = x11->connection();
        xcb_ewmh_connection_t ewmh{};
        if (xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(xcb, &ewmh), nullptr)) {
            xcb_delete_property(xcb, xcb_window_t(window.winId()), ewmh._NET_WM_NAME);
            xcb_ewmh_connection_wipe(&ewmh);
        }
        xcb_delete_property(xcb, xcb_window_t(window.winId()), XCB_ATOM_WM_NAME);
        xcb_flush(xcb);
    }
    QFile request(folder + QStringLiteral("/PLS.dat"));
    if (request.open(QIODevice::WriteOnly))
        request.write("SELECT sStartDate, TKey, sProgram FROM T_SysActionLog WHERE 1 ORDER BY "
                      "TKey DESC");
    request.close();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QFile answer(folder + QStringLiteral("/PLR.dat"));
        if (!answer.open(QIODevice::ReadOnly))
            return;
        QFile out(copy);
        if (out.open(QIODevice::WriteOnly))
            out.write(answer.readAll());
        poll.stop();
    });
    poll.start(200);
    return app.exec();
}
