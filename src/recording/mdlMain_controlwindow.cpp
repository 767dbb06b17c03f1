/*
 * Sets up, places and shows the small recording window from the stored options, and tells whether
 * a pause holds. ShowControlWindow gives the button its role first, then settles the place, then
 * applies visibility and the menu check. RecordingPaused feeds both the button's caption and the
 * recording tick, so the two agree on whether anything is booked.
 */
#include "common/mdlMain_menus.h"
#include "db/mdlMain_options.h"
#include "fw/WindowPlace.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recording.h"
#include "recording/mdlMain_recordingstate.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

namespace mdlMain {
namespace {

int option(const char* name) {
    return LoadOptionInteger(0, QString::fromLatin1(name));
}

// A running watch keeps running: its button goes on offering "Stop".
void setUpButton(const frmControlWindow& window) {
    QPushButton& button = *window.cmdStartStop;
    // The options are tested in order of rank: without automatic recording the button serves the
    // manual watch, whatever the two StartStop options say.
    if (option("AutomaticTime") != -1) {
        button.setText(window.watchRuns() ? QStringLiteral("Stop") : QStringLiteral("Start"));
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
        button.setText(PauseCaption());
        button.setToolTip(
            QStringLiteral("Pausieren Sie die Aufzeichnung von Programmen bzw. Dokumenten"));
    }
    button.setVisible(true);
}

// The lower right corner of the screen.
QPoint corner(const QRect& available) {
    // With an available area of 1920 x 1040 at 0,0 this gives 1730,990.
    return {available.left() + available.width() - 190, available.top() + available.height() - 50};
}

// The stored place of the window's inside. A place right of or below the screen goes to the lower
// right corner, the standard place, which keeps the whole window clear of panels and task bars.
void place(frmControlWindow& window, bool reset) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect full = screen->geometry();
    const QRect available = screen->availableGeometry();
    QPoint at(int(LoadOptionDouble(0, QStringLiteral("frmControlWindowLeft"))),
              int(LoadOptionDouble(0, QStringLiteral("frmControlWindowTop"))));
    // Tested against the full screen, so a place under a task bar is kept. On 1920 x 1080, a
    // stored 2500,300 is only too far right: it keeps its 300 and takes x from the standard place.
    const bool right = full.width() < at.x();
    const bool below = full.height() < at.y();
    if (reset || (right && below)) {
        fw::WindowPlace::placeWithin(window, corner(available), available);
        return;
    }
    const QPoint home = fw::WindowPlace::keptWithin(window, corner(available), available);
    if (right)
        at.setX(home.x());
    if (below)
        at.setY(home.y());
    fw::WindowPlace::placeInside(window, at);
}

} // namespace

bool PauseMode() {
    return option("AutomaticTime") == -1 && option("StartStopInControlWindow") == -1 &&
           option("StartStopAddAction") == 0;
}

bool RecordingPaused() {
    // bgPaused alone is not enough: when the options leave pause mode, a pause stops holding
    // although the flag stays set, and it holds again once they return.
    return bgPaused && PauseMode();
}

QString PauseCaption() {
    return RecordingPaused() ? QStringLiteral("Start") : QStringLiteral("Pause");
}

void ShowControlWindow(bool reset) {
    frmControlWindow& window = frmControlWindow::instance();
    setUpButton(window);
    place(window, reset);
    // A reset shows the window even when the option keeps it hidden; the option itself is not
    // changed here.
    const bool shown = reset || option("ShowControlWindow") == -1;
    window.setVisible(shown);
    if (shown)
        window.raise();
    SetMenuCheck(QStringLiteral("frmControlWindow"), shown);
}

} // namespace mdlMain
