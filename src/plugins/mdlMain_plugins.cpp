#include "plugins/mdlMain_plugins.h"

#include "common/MenuBar.h"
#include "common/MenuItems.h"
#include "common/mdlMain_messages.h"
#include "db/CPrefs.h"
#include "db/mdlMain_database.h"
#include "fw/Desktop.h"
#include "fw/FrontProbe.h"
#include "plugins/Log.h"
#include "recording/frmControlWindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QTimer>
#include <QUrl>

namespace mdlMain {
namespace {

// The path of the registered plug-in with that row key, read now; empty when the row is gone.
QString pathOfPlugIn(const QVariant& key) {
    if (!key.isValid())
        return {};
    CPrefs prefs;
    prefs.GetAvailablePlugIns();
    const qsizetype at = prefs.dPlugInKey.indexOf(key.toDouble(), 1);
    return at > 0 ? prefs.sPlugInPath.value(at) : QString();
}

// Asks the window manager to bring the started program's first window to the front, once the
// program has shown one. Best effort: a program that shows none within ten seconds is left alone.
void bringToFront(qint64 pid) {
    constexpr int kTries = 40;
    auto* poll = new QTimer(qApp);
    poll->setInterval(250);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, pid, tries = 0]() mutable {
        fw::FrontProbe& desktop = fw::FrontProbe::current();
        const quint64 window = desktop.windowOfProcess(pid);
        if (window != 0)
            desktop.activate(window);
        if (window != 0 || ++tries >= kTries)
            poll->deleteLater();
    });
    poll->start();
}

// As the file manager would: a program runs by itself, without a shell or arguments, and comes to
// the front; any other file goes to the desktop.
bool launch(const QFileInfo& file) {
    if (!file.isFile() || !file.isExecutable())
        return fw::Desktop::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
    qint64 pid = 0;
    if (!QProcess::startDetached(file.absoluteFilePath(), {}, file.absolutePath(), &pid))
        return false;
    bringToFront(pid);
    return true;
}

} // namespace

void DeleteErveryPLFile() {
    if (sgDatabasePath.isEmpty())
        return;
    const QString folder = sgDatabasePath + QStringLiteral("PlugIns/");
    QFile::remove(folder + QStringLiteral("PLS.dat"));
    QFile::remove(folder + QStringLiteral("PLR.dat"));
}

void ViewPlugIns() {
    MenuBar* bar = MenuBar::current();
    if (!bar)
        return;
    CPrefs prefs;
    prefs.GetAvailablePlugIns();
    if (prefs.iPlugInCounter == 0) {
        mnuPlugIns()->menuAction()->setVisible(false);
        return;
    }
    mnuPlugIns()->setTitle(QStringLiteral("PlugIns"));
    for (int i = 1; i <= prefs.iPlugInCounter; ++i) {
        QAction* item = i == 1 ? mnuPlugIn(1) : bar->newPlugInItem();
        item->setText(prefs.sPlugIn.value(i));
        // The item names its row by key: rows removed or added meanwhile shift the positions.
        item->setData(prefs.dPlugInKey.value(i));
        item->setVisible(true);
    }
    mnuPlugIns()->menuAction()->setVisible(true);
    frmControlWindow::instance().tiCheckPlugInSQL->start();
}

void LaunchPlugIn(int index) {
    const QAction* item = mnuPlugIn(index);
    const QString path = pathOfPlugIn(item ? item->data() : QVariant());
    const QFileInfo file(path);
    if (path.isEmpty() || !file.exists()) {
        MsgBox(true,
               QStringLiteral("Das PlugIn ist leider nicht vorhanden. Bitte installieren Sie es "
                              "erneut oder wenden Sie sich an den Hersteller!"),
               QString(), QStringLiteral("KV-Horatally"));
        return;
    }
    if (!launch(file))
        qCWarning(lcPlugins) << "the plug-in could not be started:" << path;
}

} // namespace mdlMain
