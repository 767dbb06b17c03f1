#include "fw/LogFile.h"

#include "fw/Folders.h"

#include <QDateTime>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <cstdio>

namespace fw {
namespace {

QMutex& lock() {
    static QMutex mutex;
    return mutex;
}

QFile& file() {
    static QFile log;
    return log;
}

const char* level(QtMsgType type) {
    switch (type) {
    case QtDebugMsg:
        return "debug";
    case QtInfoMsg:
        return "info";
    case QtWarningMsg:
        return "warning";
    case QtCriticalMsg:
        return "critical";
    case QtFatalMsg:
        return "fatal";
    }
    return "?";
}

QByteArray line(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QString category = context.category ? QString::fromUtf8(context.category) : QString();
    return (QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') +
            QLatin1String(level(type)) + QLatin1Char(' ') + category + QLatin1String(": ") +
            message + QLatin1Char('\n'))
        .toUtf8();
}

// Messages come from every thread (the background copy logs too).
void write(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QByteArray text = line(type, context, message);
    QMutexLocker guard(&lock());
    std::fwrite(text.constData(), 1, size_t(text.size()), stderr);
    std::fflush(stderr);
    if (file().isOpen()) {
        file().write(text);
        file().flush();
    }
}

} // namespace

QString LogFile::path() {
    return Folders::preferences() + QStringLiteral("kvht.log");
}

void LogFile::install() {
    {
        QMutexLocker guard(&lock());
        file().setFileName(path());
        if (!file().open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
            std::fprintf(stderr, "cannot open the log file: %s\n",
                         qPrintable(file().errorString()));
    }
    qInstallMessageHandler(write);
}

} // namespace fw
