#pragma once

#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>

// A virtual X11 desktop for tests that start the real program: Xvfb with the window manager jwm,
// driven with xdotool. Ended when the object goes.
class Desktop {
public:
    Desktop();
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    bool ready() const { return m_ready; }
    QString display() const { return QStringLiteral(":%1").arg(m_number); }

    // Runs xdotool on this desktop; its output, trimmed.
    QString xdotool(const QStringList& arguments) const;
    // Runs another X client on this desktop; its output, trimmed.
    QString run(const QString& program, const QStringList& arguments) const;

    // The visible windows of the process with exactly this title and, when given, this window
    // type ("NORMAL" for a main window, "UTILITY" for a tool window, "DIALOG").
    QStringList windows(qint64 pid, const QString& title, const QString& type = {}) const;
    // The windows of the process with this title and type that are shown or minimized.
    QStringList shownOrMinimized(qint64 pid, const QString& title, const QString& type) const;
    // Waits up to timeoutMs for such a window; its id, or empty.
    QString waitForWindow(qint64 pid, const QString& title, int timeoutMs,
                          const QString& type = {}) const;
    // Waits up to timeoutMs for the window's WM_STATE to be the given one ("Normal", "Iconic").
    bool waitForState(const QString& window, const QString& state, int timeoutMs) const;
    // Waits up to timeoutMs for no such window to be visible.
    bool waitForNoWindow(qint64 pid, const QString& title, int timeoutMs,
                         const QString& type = {}) const;
    // Makes the window active and presses the keys on it, again while it stays shown, as a user
    // does whose key went astray (Qt hands a key to the window it last knew focused, and a loaded
    // machine tells it late); true once the window has gone within timeoutMs.
    bool pressUntilGone(const QString& window, const QStringList& keys, int timeoutMs) const;
    // The process id of the active window's owner, or 0.
    qint64 activePid() const;
    // A window of another program, made active: the program under test goes to the background.
    void activateOtherProgram();
    // Clicks into the window, near its top left corner.
    void clickInto(const QString& window) const;
    // Where the window's inside (without the window manager's frame) begins on the desktop.
    QPoint clientOrigin(const QString& window) const;
    // Presses the left button at from and moves in small steps to to, as a hand drags; the button
    // stays down.
    void pressAndMove(const QPoint& from, const QPoint& to) const;
    // A whole drag: pressAndMove, then the button lets go at to.
    void drag(const QPoint& from, const QPoint& to) const;

private:
    int m_number = 0;
    bool m_ready = false;
    QProcess m_xvfb;
    QProcess m_wm;
    QProcess m_other;
};
