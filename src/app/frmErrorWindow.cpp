/*
 * Shows the window for a fatal error and restarts the program from it. Ok sends the error text if
 * the box is ticked, closes the application's data, starts the same executable again and quits.
 * Closing the window without Ok starts nothing new, and quits only when no other window is on the
 * screen.
 */
#include "app/frmErrorWindow.h"

#include "app/App.h"
#include "common/mdlMain_messages.h"
#include "fw/OneWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <algorithm>

namespace {

// One launcher serves all instances of the window and outlasts them. It starts out empty, which
// makes launch() start a real process.
frmErrorWindow::Launcher& launcher() {
    static frmErrorWindow::Launcher instance;
    return instance;
}

// A detached process goes on after this one ends. It gets no arguments, so those of the present
// start are not passed on.
bool launch(const QString& program) {
    return launcher() ? launcher()(program) : QProcess::startDetached(program, {});
}

// Text size is fixed in pixels, like the geometry, so the captions keep their proportion to the
// controls.
template <class Control> Control* placed(Control* control, int left, int top, int w, int h) {
    control->setGeometry(left, top, w, h);
    QFont font = control->font();
    font.setPixelSize(12);
    control->setFont(font);
    return control;
}

// Whether a window of the program other than the one given is on the screen.
bool otherWindowShown(const QWidget* window) {
    // Hidden windows do not count, nor do tooltips and popups, which are no windows the user could
    // go on working in.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [window](const QWidget* other) {
        return other != window && other->isVisible() && other->windowType() != Qt::ToolTip &&
               other->windowType() != Qt::Popup;
    });
}

} // namespace

frmErrorWindow& frmErrorWindow::instance() {
    return fw::OneWindow<frmErrorWindow>::get([] { return new frmErrorWindow; });
}

bool frmErrorWindow::exists() {
    return fw::OneWindow<frmErrorWindow>::exists();
}

void frmErrorWindow::setLauncher(Launcher l) {
    launcher() = std::move(l);
}

frmErrorWindow::frmErrorWindow()
    : lblInfo(placed(new QLabel(this), 12, 14, 276, 57)),
      chkSend(placed(new QCheckBox(this), 12, 71, 204, 20)),
      cmdOk(placed(new QPushButton(this), 282, 71, 91, 20)) {
    // A closed window is deleted, so the next error gets a new one with the box cleared again.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Fehler: Anwendung muß neu gestartet werden"));
    resize(383, 111);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);

    lblInfo->setText(QStringLiteral("Wollen Sie diesen Fehler an Korvane übermitteln? Beachten "
                                    "Sie bitte das eine Verbindung zum Internet besteht!"));
    lblInfo->setWordWrap(true);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblInfo->setTextInteractionFlags(Qt::NoTextInteraction);

    chkSend->setText(QStringLiteral("Fehler an Korvane senden"));
    chkSend->setToolTip(QStringLiteral("Wenn Sie dies wählen, wird eine Fehler Email für Korvane "
                                       "erstellt"));
    // Nothing is sent unless the user ticks the box.
    chkSend->setChecked(false);

    cmdOk->setText(QStringLiteral("Ok"));
    cmdOk->setToolTip(QStringLiteral("Ok eben :-)"));
    cmdOk->setDefault(true);
    cmdOk->setAutoDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &frmErrorWindow::cmdOk_Action);
    // A start that stopped at the error has left no other window: closed, the report ends the
    // program, which would otherwise run on without a window.
    connect(this, &QDialog::finished, this, [this] {
        // Where Qt itself quits after the last window, this leaves it to Qt. Otherwise the program
        // goes on only if another window is still shown, for instance the main window when the
        // error came during work.
        if (!QGuiApplication::quitOnLastWindowClosed() && !otherWindowShown(this))
            App::instance().quit();
    });
}

void frmErrorWindow::cmdOk_Action() {
    if (chkSend->isChecked())
        mdlMain::SendEmail(QStringLiteral("Support"), m_error);
    // The data are saved and the database closed before the new instance opens it.
    App& app = App::instance();
    app.closeOnce();
    // The path is that of the running executable, so the same program file starts again. The
    // result is not looked at: this instance quits even when the start fails.
    launch(QCoreApplication::applicationFilePath());
    app.quit();
}
