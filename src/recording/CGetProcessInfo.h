#pragma once

#include "fw/FrontProbe.h"

#include <QString>

// The front application and its front document, as the desktop names them, and the way to bring
// the program itself to the front. A caller makes one object per use.
class CGetProcessInfo {
public:
    // The front application's process name; this program's own name when one of its windows is
    // in front; empty when nothing can be named.
    QString GetFrontProcessName();
    // The title of the front application's window, read once two reads of the front agree;
    // empty when it has none, "Error" when it cannot be read.
    QString GetNameOfFirstMacWindow();
    // The process id of the front application last read; 0 when its window names none.
    qint64 GetFrontProcessId() const { return m_front.pid; }
    // This program's own process name.
    QString GetProcessName();
    // Brings the program itself to the front; neither text selects the process.
    void BringProcessForward(const QString& name, const QString& creator);

private:
    fw::FrontApplication m_front;
};
