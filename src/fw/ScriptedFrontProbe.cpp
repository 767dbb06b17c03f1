#include "fw/ScriptedFrontProbe.h"

namespace fw {

void ScriptedFrontProbe::show(const QString& name, const QString& windowTitle, bool own) {
    front = FrontApplication{name, own ? 1 : 2, 1, own};
    title = windowTitle;
    changing.clear();
}

FrontApplication ScriptedFrontProbe::frontApplication() {
    ++frontReads;
    if (!reachable)
        return {};
    if (!changing.isEmpty())
        return changing.takeFirst();
    return front;
}

QString ScriptedFrontProbe::windowName(const FrontApplication&) {
    ++titleReads;
    return title;
}

quint64 ScriptedFrontProbe::windowOfProcess(qint64 pid) {
    ++processWindowReads;
    return processWindows.value(pid, 0);
}

} // namespace fw
