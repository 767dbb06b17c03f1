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

// The terminal's stream, taken before stderr is turned into the log's (see install()).
FILE*& terminal() {
    static FILE* out = stderr;
    return out;
}

void toFile(const QByteArray& text) {
    if (file().isOpen()) {
        file().write(text);
        file().flush();
    }
}

// Messages come from every thread (the background copy logs too).
void write(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    const QByteArray text = line(type, context, message);
    QMutexLocker guard(&lock());
    std::fwrite(text.constData(), 1, size_t(text.size()), terminal());
    std::fflush(terminal());
    toFile(text);
}

// What is written to stderr past the message handler: to the terminal, and each whole line to
// the log file with its time.
ssize_t writeStray(void*, const char* bytes, size_t size) {
    static QByteArray started;
    QMutexLocker guard(&lock());
    std::fwrite(bytes, 1, size, terminal());
    std::fflush(terminal());
    started.append(bytes, qsizetype(size));
    for (qsizetype end = started.indexOf('\n'); end >= 0; end = started.indexOf('\n')) {
        toFile(QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8() +
               " stderr: " + started.left(end + 1));
        started.remove(0, end + 1);
    }
    return ssize_t(size);
}

// The toolkit prints a message raised while another is being handled (the program's own lines
// as it ends without its display) straight to stderr, past every handler; other libraries write
// there too. From here on stderr is a stream that also writes into the log file.
void takeStrayLines() {
    static cookie_io_functions_t io{nullptr, writeStray, nullptr, nullptr};
    FILE* stray = fopencookie(nullptr, "w", io);
    if (!stray)
        return;
    // Unbuffered: a program that ends at once (_Exit) loses nothing it wrote.
    std::setvbuf(stray, nullptr, _IONBF, 0);
    terminal();
    stderr = stray;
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
    takeStrayLines();
    qInstallMessageHandler(write);
}

} // namespace fw
