#pragma once

#include "common/mdlMain_messages.h"

#include <QString>
#include <QStringList>

// While it lives, the fatal error window is a stand-in that records each error report it was
// asked to show (the real window belongs to the application shell).
class ErrorReports {
public:
    ErrorReports() {
        mdlMain::SetErrorWindow([this](const QString& report) { m_reports << report; });
    }
    ~ErrorReports() { mdlMain::SetErrorWindow({}); }
    ErrorReports(const ErrorReports&) = delete;
    ErrorReports& operator=(const ErrorReports&) = delete;

    const QStringList& reports() const { return m_reports; }
    QString last() const { return m_reports.value(m_reports.size() - 1); }

private:
    QStringList m_reports;
};
