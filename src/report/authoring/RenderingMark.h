#pragma once

#include <QObject>
#include <QPointer>

// Marks a report window as drawing for the length of a run that lets events run: the mark goes
// when the run returns, by an error too, unless the window went meanwhile.
class RenderingMark {
public:
    RenderingMark(QObject& window, bool& rendering) : m_window(&window), m_rendering(rendering) {
        m_rendering = true;
    }
    ~RenderingMark() {
        if (m_window)
            m_rendering = false;
    }
    RenderingMark(const RenderingMark&) = delete;
    RenderingMark& operator=(const RenderingMark&) = delete;

private:
    QPointer<QObject> m_window;
    bool& m_rendering;
};
