#include "recording/mdlMain_recording.h"

#include "app/mdlMain_menus.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "projects/mdlMain_projects.h"
#include "recording/frmControlWindow.h"

#include <QGuiApplication>
#include <QScreen>

namespace mdlMain {

QString sgActiveProject;

// The default project becomes the active one.
bool StartRecording() {
    if (!gActiveProjectsDB || !gActiveProjectsDB->isConnected())
        return false;
    SetDefaultProject();
    return true;
}

void ShowControlWindow(bool reset) {
    frmControlWindow& window = frmControlWindow::instance();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint fallback(screen.right() - 190, screen.bottom() - 50);
    QPoint place(int(LoadOptionDouble(0, QStringLiteral("frmControlWindowLeft"))),
                 int(LoadOptionDouble(0, QStringLiteral("frmControlWindowTop"))));
    if (reset || place.x() <= 0 || place.x() > screen.right() || place.y() > screen.bottom())
        place = fallback;
    window.move(place);
    const bool shown = reset || LoadOptionInteger(0, QStringLiteral("ShowControlWindow")) == -1;
    window.setVisible(shown);
    SetMenuCheck(QStringLiteral("frmControlWindow"), shown);
}

} // namespace mdlMain
