#include "app/App.h"
#include "app/DisplayLoss.h"
#include "app/FileTypes.h"
#include "app/GuardedApplication.h"
#include "app/LayerHooks.h"
#include "app/SingleInstance.h"
#include "common/Pictures.h"
#include "common/mdlMain_messages.h"
#include "fw/Clock.h"
#include "fw/LogFile.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <sys/stat.h>

namespace {

bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// The toolkit's own buttons and dialogs speak German too.
void loadGermanTranslations(QApplication& app, QTranslator& translator) {
    if (translator.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&translator);
}

// KVHT_CLOCK_OFFSET (seconds) sets the program's clock ahead of the system's or behind it: a
// test starts the real program "a day later" without waiting for it.
void offsetClock() {
    bool given = false;
    const qint64 seconds = qEnvironmentVariable("KVHT_CLOCK_OFFSET").toLongLong(&given);
    if (given && seconds != 0)
        fw::Clock::setSource([seconds] { return QDateTime::currentDateTime().addSecs(seconds); },
                             fw::Clock::systemElapsedMs);
}

} // namespace

int main(int argc, char* argv[]) {
    if (!hasDisplay()) {
        std::fputs("KV-Horatally braucht eine grafische Oberfläche: DISPLAY ist nicht gesetzt.\n",
                   stderr);
        return 1;
    }
    // The database, its copies, backups and exports hold the user's business: what the program
    // creates only the user may read, files 0600 and folders 0700.
    ::umask(S_IRWXG | S_IRWXO);
    fw::Clock::keepZone();
    GuardedApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KV-Horatally"));
    // Every window of the program, its messages too, carries the program's icon.
    QApplication::setWindowIcon(Pictures::ProgramIcon());
    fw::LogFile::install();
    offsetClock();
    DisplayLoss::watch(App::endWithoutDisplay);
    InstallLayerHooks();
    QTranslator translator;
    loadGermanTranslations(app, translator);
    SingleInstance single([] {
        if (App::exists())
            App::instance().bringToFront();
    });
    if (!single.claim()) {
        // Never two programs on one database: the running one comes to the front instead.
        if (!SingleInstance::askRunningToFront())
            mdlMain::MsgBox(true, QStringLiteral("KV-Horatally läuft bereits."), QString(),
                            QStringLiteral("KV-Horatally"));
        return 0;
    }
    FileTypes::_Initialize();
    App& kvht = App::instance();
    kvht.watchPlatform();
    QTimer::singleShot(0, &kvht, [&kvht] {
        kvht.guarded(QStringLiteral("App.Event_Open"), [&kvht] { kvht.Event_Open(); });
    });
    const int result = app.exec();
    App::release();
    return result;
}
