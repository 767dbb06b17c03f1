#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTimer>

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
