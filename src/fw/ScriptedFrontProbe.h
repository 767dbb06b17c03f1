#pragma once

#include "fw/FrontProbe.h"

#include <QHash>
#include <QList>

namespace fw {

// A desktop played by a script, for tests and benchmarks: the test sets what is in front, the
// idle time and the mouse, and reads what the program asked.
class ScriptedFrontProbe : public FrontProbe {
public:
    // Puts an application with a window title in front.
    void show(const QString& name, const QString& title = {}, bool own = false);

    bool reachable = true;
    FrontApplication front;
    QString title;
    // Read one by one before `front`: the front changing between two reads.
    QList<FrontApplication> changing;
    std::optional<qint64> idle;
    std::optional<QPoint> pointer = QPoint(0, 0);

    int frontReads = 0;
    int titleReads = 0;
    QList<quint64> activated;
    // The windows of processes, by process id; asked ones are counted.
    QHash<qint64, quint64> processWindows;
    int processWindowReads = 0;

    bool available() const override { return reachable; }
    FrontApplication frontApplication() override;
    QString windowName(const FrontApplication& application) override;
    std::optional<qint64> idleMilliseconds() override { return idle; }
    std::optional<QPoint> pointerPosition() override { return pointer; }
    void activate(quint64 window) override { activated << window; }
    quint64 windowOfProcess(qint64 pid) override;
};

} // namespace fw
