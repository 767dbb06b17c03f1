#include "app/App.h"

#include "app/frmAbout.h"
#include "app/frmErrorWindow.h"
#include "app/mdlMain_connect.h"
#include "backup/mdlKernelExtensionsDesktop_backup.h"
#include "calc/mdlMain_activitywindow.h"
#include "common/mdlMain_dates.h"
#include "common/mdlMain_start.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/Clock.h"
#include "fw/Cursor.h"
#include "fw/Modal.h"
#include "fw/Regional.h"
#include "fw/Version.h"
#include "mainwindow/frmMainMenu.h"
#include "plugins/frmStartInfo.h"
#include "plugins/mdlMain_plugins.h"
#include "plugins/mdlMain_version.h"
#include "recording/mdlMain_recordingstate.h"
#include "report/engine/CReportGenerator.h"
#include "settings/mdlMain_settings.h"

#include <QGuiApplication>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTimer>

namespace {

// The splash is on the screen by then.
constexpr int kPrepareAfterMs = 200;

// The splash; Ctrl+Q quits the program while it is shown, as the menu's item would.
void showSplash() {
    frmAbout& splash = frmAbout::instance();
    const QPointer<QShortcut> quitKey =
        new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &splash, [&splash] {
            splash.close();
            App::instance().quit();
        });
    quitKey->setContext(Qt::ApplicationShortcut);
    fw::Modal::exec(splash);
    delete quitKey.data();
}

void showStartInfo() {
    frmStartInfo& window = frmStartInfo::instance();
    window.show();
    window.raise();
}

// The update button shows when the maker's version file names another version than this one.
void checkVersion() {
    const QString version = mdlMain::GetVersionInfo(QStringLiteral("Version"));
    if (!version.isEmpty() && version != fw::Version::text())
        frmMainMenu::instance().cmdUpdate->setVisible(true);
}

// News dated after today that the start information has not shown yet open it once.
void checkNews() {
    const QString system =
        mdlMain::FormatDateToSystem(mdlMain::GetVersionInfo(QStringLiteral("News")));
    QDate news;
    if (!fw::Regional::readDate(system, news))
        return;
    if (QDateTime(news, QTime(0, 0)) < fw::Clock::now())
        return;
    const QString abbreviated = fw::Regional::abbreviatedDate(news);
    if (mdlMain::LoadOptionString(0, QStringLiteral("News")) == abbreviated)
        return;
    showStartInfo();
    mdlMain::SaveOption(0, QStringLiteral("News"), abbreviated, QStringLiteral("0"),
                        QStringLiteral("0"));
}

void checkStartInfo() {
    const QString option = QStringLiteral("StartInfo");
    if (mdlMain::LoadOptionInteger(0, option) == 0)
        mdlMain::SaveOption(0, option, QStringLiteral("Null"), QStringLiteral("-1"),
                            QStringLiteral("Null"));
    if (mdlMain::LoadOptionInteger(0, option) == -1)
        showStartInfo();
}

} // namespace

void App::Event_Open() {
    // Until the main window stands, a window of the start (a message, a question, the password
    // prompt, the splash, a file chooser) is often the only one on the screen: closing it must
    // not end the program. Where the start cannot go on, it ends the program itself.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    fw::Cursor::setWatch();
    mdlMain::igActiveDay = fw::Clock::today().day();
    mdlMain::igScrollPage = 1;
    mdlMain::bgDateASC = true;
    mdlMain::bgFirstStart = true;
    mdlMain::igLastRowInProjectSwitcher = -1;
    if (!mdlMain::SetActualProjectsDB()) {
        // The message has been shown; without a database no window of the program would follow,
        // and a program without a window could not even be quit. A fatal error report stays:
        // its own button starts the program anew and quits. Nothing is removed from a folder
        // whose database did not open: it may be another user's.
        fw::Cursor::setArrow();
        if (!(frmErrorWindow::exists() && frmErrorWindow::instance().isVisible()))
            quit();
        return;
    }
    // The exchange files lie in the database folder, known only now.
    mdlMain::DeleteErveryPLFile();
    CReportGenerator().CreateReportFolder();
    mdlMain::DeleteVersionInfo();
    mdlMain::GetVersionInfoFromKV();
    // While the splash shows, the database is made ready for the lists; the start makes sure of it
    // again where the splash had no time of its own (a test answers it at once).
    QTimer prepare;
    prepare.setSingleShot(true);
    connect(&prepare, &QTimer::timeout, this, &mdlMain::PrepareDatabase);
    prepare.start(kPrepareAfterMs);
    showSplash();
    if (m_closed)
        return;
    fw::Cursor::setArrow();
    // With an access password the prompt continues the start after the right one; nothing of the
    // database is shown before.
    if (mdlMain::PasswordLetsThrough(QString()))
        StartUp();
}

void App::StartUp() {
    m_started = true;
    // Once the main window stands, or this stage stopped with its error report, closing the
    // program's last window ends it again.
    const auto mainWindowUp = qScopeGuard([] { QGuiApplication::setQuitOnLastWindowClosed(true); });
    mdlMain::GetProgramOptions();
    mdlMain::AfterConnect();
    mdlMain::ViewPlugIns();
    mdlMain::bgFirstStart = false;
    mdlMain::bgAlertOnBudget = false;
    mdlMain::bgAlertBeforeBudgetEnds = false;
    mdlKernelExtensionsDesktop::BackupDBs(true);
    checkVersion();
    checkNews();
    checkStartInfo();
    // Above the start information: the watch's time that the last run left waiting asks for
    // its text.
    mdlMain::ShowKeptWatchedTime();
}
