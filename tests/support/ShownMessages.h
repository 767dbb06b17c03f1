#pragma once

#include "common/mdlMain_messages.h"
#include "fw/Modal.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>

// While it lives, the program's own message window and fatal error window are stand-ins that
// record what they were asked to show: the mode of each message (still shown as a plain box with
// its title, so DialogAnswers sees it) and each error report.
class ShownMessages {
public:
    ShownMessages() {
        mdlMain::SetMessageWindow(
            [this](const QString& text, const QString& mode, const QString& title) {
                m_modes << mode;
                QMessageBox box;
                box.setWindowTitle(title);
                box.setText(text);
                fw::Modal::exec(box);
            });
        mdlMain::SetErrorWindow([this](const QString& report) { m_reports << report; });
    }
    ~ShownMessages() {
        mdlMain::SetMessageWindow({});
        mdlMain::SetErrorWindow({});
    }
    ShownMessages(const ShownMessages&) = delete;
    ShownMessages& operator=(const ShownMessages&) = delete;

    const QStringList& modes() const { return m_modes; }
    const QStringList& reports() const { return m_reports; }
    QString lastReport() const { return m_reports.value(m_reports.size() - 1); }

private:
    QStringList m_modes;
    QStringList m_reports;
};
