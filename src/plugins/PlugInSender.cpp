/*
 * Judges a process by what the system shows under /proc: its user first, then its program file
 * against the registered plug-ins.
 */
#include "plugins/PlugInSender.h"

#include "db/CPrefs.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

namespace PlugInSender {
namespace {

bool runsAsThisUser(qint64 pid) {
    struct stat st {};
    const QByteArray process = QFile::encodeName(QStringLiteral("/proc/%1").arg(pid));
    return ::stat(process.constData(), &st) == 0 && st.st_uid == geteuid();
}

} // namespace

bool isRegisteredPlugIn(qint64 pid) {
    if (pid <= 0 || !runsAsThisUser(pid))
        return false;
    const QString program = QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath();
    // Without this, a program that cannot be resolved would equal a plug-in path that cannot be
    // either, both being empty.
    if (program.isEmpty())
        return false;
    CPrefs prefs;
    prefs.GetAvailablePlugIns();
    for (int i = 1; i <= prefs.iPlugInCounter; ++i) {
        if (QFileInfo(prefs.sPlugInPath.value(i)).canonicalFilePath() == program)
            return true;
    }
    return false;
}

} // namespace PlugInSender
