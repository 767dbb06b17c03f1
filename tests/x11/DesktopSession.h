#pragma once

#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

// A virtual desktop for a test: Xvfb on a free display with the window manager jwm. Programs
// started through it see that display; every process it started ends with it.
class DesktopSession {
public:
    DesktopSession();
    ~DesktopSession();

    bool running() const { return m_running; }
    QString display() const { return m_display; }

    QProcess& start(const QString& program, const QStringList& arguments = {});
    // Kills the display server under the programs, as the end of a desktop session does.
    void endDisplay();
    // Runs xdotool with the arguments and gives its output.
    QString xdotool(const QStringList& arguments);
    // Runs another X client on the display and gives its output.
    QString run(const QString& program, const QStringList& arguments);
    // Visible windows whose title matches the pattern.
    QStringList windows(const QString& titlePattern);
    // A window's inside in screen coordinates, as the X server has it.
    QRect inside(const QString& window);
    // Activates the first visible window whose title matches and waits until it is in front.
    void activate(const QString& titlePattern);
    // Selects all of the field that has the focus in window (Ctrl+A) and waits up to the time
    // until the selection holds text: the program has taken every key typed there before, however
    // long a busy machine held it back. False when it never did.
    bool waitForFieldText(const QString& window, const QString& text, int timeoutMs = 60000);

    // Waits up to the time until the program's start is over: its main window, named after the
    // demo project, shows beside one window of the title its splash and control window share,
    // the control window. False when it never did.
    bool waitForProgramStart(int timeoutMs);
    // Starts the built program and waits for the end of its start; a test fails where its
    // windows never show.
    QProcess& startProgram();
    // Waits up to the time for a visible window whose title matches; its id, or empty.
    QString waitForWindow(const QString& titlePattern, int timeoutMs = 30000);
    // The test fails unless the program ends within a minute, in order (exit code 0).
    static void expectEndedInOrder(QProcess& program);

    // Waits up to the time until the test holds; false when it never did.
    static bool waitFor(const std::function<bool()>& test, int timeoutMs);
    static void pause(int ms);

private:
    QProcessEnvironment environment() const;

    QString m_display;
    // The session's own runtime folder: the program's single-instance lock lives there.
    QTemporaryDir m_runtime;
    bool m_running = false;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};
