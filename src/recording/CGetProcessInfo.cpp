#include "recording/CGetProcessInfo.h"

#include "recording/Log.h"

#include <QApplication>
#include <QWidget>

namespace {

// How often the front is read while it keeps changing between two reads; then the last read holds.
constexpr int kMaxFrontReads = 10;

// The window that brings the program forward: the active one, else a shown main window, else any
// shown window of the program (the control window while the main windows are hidden).
QWidget* windowToActivate() {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    QWidget* shown = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        if (window->windowType() == Qt::Window)
            return window;
        if (!shown)
            shown = window;
    }
    return shown;
}

} // namespace

QString CGetProcessInfo::GetFrontProcessName() {
    m_front = fw::FrontProbe::current().frontApplication();
    return m_front.own ? GetProcessName() : m_front.name;
}

QString CGetProcessInfo::GetNameOfFirstMacWindow() {
    QString name = GetFrontProcessName();
    for (int read = 1;; ++read) {
        const QString again = GetFrontProcessName();
        if (again == name)
            break;
        if (read + 1 >= kMaxFrontReads) {
            qCInfo(lcRecording) << "the front kept changing; the window of" << again << "is named";
            break;
        }
        name = again;
    }
    return fw::FrontProbe::current().windowName(m_front);
}

QString CGetProcessInfo::GetProcessName() {
    return QStringLiteral("KV-HortalX");
}

void CGetProcessInfo::BringProcessForward(const QString&, const QString&) {
    QWidget* window = windowToActivate();
    if (!window)
        return;
    window->raise();
    window->activateWindow();
    fw::FrontProbe::current().activate(window->winId());
}
