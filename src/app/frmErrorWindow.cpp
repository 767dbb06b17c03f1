#include "app/frmErrorWindow.h"

#include <QPlainTextEdit>
#include <QPointer>

namespace {
QPointer<frmErrorWindow>& current() {
    static QPointer<frmErrorWindow> window;
    return window;
}
} // namespace

frmErrorWindow& frmErrorWindow::instance() {
    if (!current())
        current() = new frmErrorWindow;
    return *current();
}

bool frmErrorWindow::exists() {
    return !current().isNull();
}

frmErrorWindow::frmErrorWindow() : txtError(new QPlainTextEdit(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Fehler: Anwendung muß neu gestartet werden"));
    resize(383, 300);
    txtError->setReadOnly(true);
    txtError->setGeometry(12, 14, 359, 274);
}

void frmErrorWindow::setSError(const QString& report) {
    m_error = report;
    txtError->setPlainText(report);
}
