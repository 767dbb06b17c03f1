#include "support/FolderHolder.h"

FolderHolder::FolderHolder(const QString& folder) {
    // The shell opens the folder, locks it and becomes the sleep, which keeps the lock.
    m_process.start(QStringLiteral("sh"),
                    {QStringLiteral("-c"),
                     QStringLiteral("exec 9<\"$1\" && flock -s 9 && echo held && exec sleep 600"),
                     QStringLiteral("sh"), folder});
    m_holds = m_process.waitForReadyRead(10000);
}

FolderHolder::~FolderHolder() {
    m_process.kill();
    m_process.waitForFinished(5000);
}

bool FolderHolder::anotherCouldLock(const QString& folder, const char* mode) {
    return QProcess::execute(QStringLiteral("flock"),
                             {QLatin1String(mode), QStringLiteral("--nonblock"), folder,
                              QStringLiteral("true")}) == 0;
}
