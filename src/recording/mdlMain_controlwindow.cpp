#include "db/mdlMain_options.h"
#include "recording/ShellHooks.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recording.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace mdlMain {
namespace {

int option(const char* name) {
    return LoadOptionInteger(0, QString::fromLatin1(name));
}

void setUpButton(QPushButton& button) {
    if (option("AutomaticTime") != -1) {
        button.setText(QStringLiteral("Start"));
        button.setEnabled(true);
        button.setToolTip(
            QStringLiteral("Starten Sie die Aufzeichnung von Programmen bzw. Dokumenten"));
        button.setVisible(true);
        return;
    }
    if (option("StartStopInControlWindow") != -1) {
        button.setVisible(false);
        return;
    }
    if (option("StartStopAddAction") == -1) {
        button.setText(QStringLiteral("Tätigk."));
        button.setToolTip(QStringLiteral("Hinterlegen Sie eine Tätigkeit zu den letzen "
                                         "Aufzeichnungen von Programmen bzw. Dokumenten"));
    } else {
        button.setText(QStringLiteral("Pause"));
        button.setToolTip(
            QStringLiteral("Pausieren Sie die Aufzeichnung von Programmen bzw. Dokumenten"));
    }
    button.setVisible(true);
}

// The stored place; a place right of or below the screen goes to the lower right corner.
QPoint place(bool reset) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect full = screen->geometry();
    const QRect available = screen->availableGeometry();
    const QPoint corner(available.width() - 190, available.height() - 50);
    if (reset)
        return corner;
    QPoint at(int(LoadOptionDouble(0, QStringLiteral("frmControlWindowLeft"))),
              int(LoadOptionDouble(0, QStringLiteral("frmControlWindowTop"))));
    if (full.width() < at.x())
        at.setX(corner.x());
    if (full.height() < at.y())
        at.setY(corner.y());
    return at;
}

} // namespace

void ShowControlWindow(bool reset) {
    frmControlWindow& window = frmControlWindow::instance();
    setUpButton(*window.cmdStartStop);
    window.move(place(reset));
    const bool shown = reset || option("ShowControlWindow") == -1;
    window.setVisible(shown);
    if (shown)
        window.raise();
    recording::shellHooks().setMenuCheck(QStringLiteral("frmControlWindow"), shown);
}

} // namespace mdlMain
