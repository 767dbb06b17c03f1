/*
 * Runs a program as a child process whose home, configuration, data and runtime folders lie under
 * one given home, and gathers what it prints. The constructors only set up the command and its
 * environment; start launches it. prepareHome makes the folders this environment names, so it
 * belongs before start, with the same asUser.
 */
#include "start/ProgramRun.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <unistd.h>

namespace {

// The ordinary user that a test run as root starts the program as.
constexpr const char* kUser = "65534";

bool runningAsRoot() {
    return ::geteuid() == 0;
}

} // namespace

// Delegating first sets the environment and channels, then the command is replaced. asUser stays
// false, so the command runs as the test's own user, even root.
ProgramRun::ProgramRun(const QString& home, const QString& display, const QString& program,
                       const QStringList& arguments)
    : ProgramRun(home, display) {
    m_process.setProgram(program);
    m_process.setArguments(arguments);
}

ProgramRun::ProgramRun(const QString& home, const QString& display, bool asUser) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An inherited value such as "offscreen" would keep the windows off the given display.
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.remove(QStringLiteral("KVHT_DB_KEY"));
    env.insert(QStringLiteral("DISPLAY"), display);
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/run"));
    m_process.setProcessEnvironment(env);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    // setpriv executes the program in its own process, so pid() and exitCode() are the program's.
    if (asUser && runningAsRoot()) {
        m_process.setProgram(QStringLiteral("setpriv"));
        m_process.setArguments({QStringLiteral("--reuid=%1").arg(kUser),
                                QStringLiteral("--regid=%1").arg(kUser),
                                QStringLiteral("--clear-groups"), QStringLiteral(KVHT_PROGRAM)});
    } else {
        m_process.setProgram(QStringLiteral(KVHT_PROGRAM));
    }
}

ProgramRun::~ProgramRun() {
    if (!running())
        return;
    m_process.kill();
    m_process.waitForFinished(5000);
}

bool ProgramRun::start() {
    m_process.start();
    return m_process.waitForStarted(10000);
}

bool ProgramRun::waitForEnd(int timeoutMs) {
    // waitForFinished returns false for a process that has already ended, so that case is asked
    // first.
    return !running() || m_process.waitForFinished(timeoutMs);
}

// Returns once 50 ms pass without new text or the process ends; each call gives everything since
// the start.
QString ProgramRun::output() {
    // Without an event loop the pipe is read only when asked.
    while (running() && m_process.waitForReadyRead(50))
        m_output += QString::fromUtf8(m_process.readAll());
    m_output += QString::fromUtf8(m_process.readAll());
    return m_output;
}

QString ProgramRun::databaseFolder(const QString& home) {
    return home + QStringLiteral("/Documents/KV-HT Datenbanken/");
}

bool ProgramRun::prepareHome(const QString& home, bool asUser) {
    for (const char* folder : {"Documents", "Desktop", ".config", ".local/share", "run"}) {
        if (!QDir().mkpath(home + QLatin1Char('/') + QLatin1String(folder)))
            return false;
    }
    // The runtime folder is the user's alone.
    QFile::setPermissions(home + QStringLiteral("/run"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Without root the new folders already belong to the user the program runs as.
    if (!asUser || !runningAsRoot())
        return true;
    QProcess chown;
    chown.start(QStringLiteral("chown"),
                {QStringLiteral("-R"), QStringLiteral("%1:%1").arg(kUser), home});
    return chown.waitForFinished(10000) && chown.exitCode() == 0;
}
