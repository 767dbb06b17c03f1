#pragma once

#include <QProcess>
#include <QString>

// The built program, started on a home folder of its own on a virtual desktop, as a user would
// start it. Killed when the object goes and it still runs.
class ProgramRun {
public:
    // asUser: run it as an ordinary user (not root), where file permissions must matter.
    ProgramRun(const QString& home, const QString& display, bool asUser = false);
    // Another command on the same home and desktop, e.g. a launcher that starts an installed copy.
    ProgramRun(const QString& home, const QString& display, const QString& program,
               const QStringList& arguments);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool start();
    qint64 pid() const { return m_process.processId(); }
    bool running() const { return m_process.state() != QProcess::NotRunning; }
    // Waits for the end; true when it ended within the time.
    bool waitForEnd(int timeoutMs);
    int exitCode() const { return m_process.exitCode(); }
    bool crashed() const { return m_process.exitStatus() == QProcess::CrashExit; }
    void terminate() { m_process.terminate(); }
    void kill() { m_process.kill(); }
    // What the program wrote to stdout and stderr so far.
    QString output();

    // The folders of a home as the program finds them.
    static QString databaseFolder(const QString& home);
    // Makes a home folder; asUser: owned by the ordinary user.
    static bool prepareHome(const QString& home, bool asUser);

private:
    QProcess m_process;
    QString m_output;
};
