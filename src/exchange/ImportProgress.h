#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QString>

#include <functional>

class QLabel;
class QProgressBar;
class QWidget;

// Shows how far an import has come once it has run for a few seconds, with a button
// "Abbrechen" that cancels it (as do Escape, the window's close button and a quit from outside).
// While it shows, the program's other windows take no input, and its timers wait: no recording and
// no commit runs into the middle of the import, so that a cancelled import can be rolled back
// whole.
class ImportProgress {
public:
    explicit ImportProgress(const QString& file);
    ~ImportProgress();
    ImportProgress(const ImportProgress&) = delete;
    ImportProgress& operator=(const ImportProgress&) = delete;

    // A new stage of the import, named by its text.
    void stage(const QString& text);
    // done of total steps of the stage are done; false once the user has cancelled.
    bool at(qsizetype done, qsizetype total);
    // The last look before the import is kept: the steps after the last row (the kept sums, the
    // import's end) run without a look at the window, so a click or a quit in that time is seen
    // here; false once the user has cancelled.
    bool lastLook();
    // The same as a callback for the import's readers.
    std::function<bool(qsizetype, qsizetype)> callback();
    bool cancelled() const { return m_cancelled; }

    // How long an import runs before the window shows; tests set 0.
    static void setShowAfter(int milliseconds);

private:
    void show();
    void update();

    QString m_file;
    QString m_text;
    qsizetype m_steps = 0;
    qsizetype m_done = 0;
    bool m_cancelled = false;
    QElapsedTimer m_running;
    QElapsedTimer m_lastUpdate;
    QPointer<QWidget> m_window;
    QLabel* m_label = nullptr;
    QProgressBar* m_bar = nullptr;
};
