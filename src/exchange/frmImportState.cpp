#include "exchange/frmImportState.h"

#include "fw/WindowPlace.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>

namespace {

QPointer<frmImportState>& current() {
    static QPointer<frmImportState> window;
    return window;
}

} // namespace

frmImportState& frmImportState::instance() {
    if (!current())
        current() = new frmImportState;
    return *current();
}

bool frmImportState::exists() {
    return !current().isNull();
}

frmImportState::frmImportState() : lblImport(new QLabel(this)) {
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Import-Status"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowStaysOnTopHint);
    setFixedSize(302, 64);
    lblImport->setGeometry(11, 14, 280, 20);
    QFont font = lblImport->font();
    font.setPixelSize(12);
    lblImport->setFont(font);
    lblImport->setToolTip(QStringLiteral("Hier sehen Sie die aktuelle Datei die importiert wird!"));
}

void frmImportState::showText(const QString& text) {
    lblImport->setText(text);
    if (!isVisible())
        fw::WindowPlace::centre(*this);
    show();
    raise();
    // The window is mapped and drawn now; the import that follows runs no event, timer or
    // commit of the program until it has ended. Between the files of a folder the import's
    // change is open already: no timer runs into it here either.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::X11ExcludeTimers);
    repaint();
}

void frmImportState::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    current().clear();
}
