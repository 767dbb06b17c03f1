#include "app/App.h"

#include "app/ActivationWatch.h"
#include "app/GuardedApplication.h"
#include "app/Log.h"
#include "app/QuitSignals.h"
#include "app/mnuMenuX.h"
#include "backup/mdlMain_backup.h"
#include "common/MenuItems.h"
#include "common/mdlMain_messages.h"
#include "fw/DatabaseError.h"
#include "fw/Modal.h"
#include "fw/QuitRequest.h"
#include "mainwindow/mdlMain_windows.h"
#include "plugins/frmUpdateWindow.h"
#include "report/engine/CReportGenerator.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QTimer>
#include <cstdlib>
#include <exception>

namespace {

// How often a quit that waits for a print looks whether it has ended.
constexpr int kAskAgainMs = 100;

// The modal windows on the screen end as their cancel would end them; a message without one
// ends all the same.
void refuseOpenQuestions() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QDialog*>(window);
        if (dialog && dialog->isVisible() && dialog->isModal())
            dialog->done(QDialog::Rejected);
    }
}

std::unique_ptr<App>& theApp() {
    static std::unique_ptr<App> app;
    return app;
}

// Once the close handling has run, the program ends: the toolkit's quit would first ask every
// window to close and stay when one refuses (a message without a cancel), without its database.
void endEventLoop() {
    QCoreApplication::exit(0);
}

std::function<void()>& eventLoopExit() {
    static std::function<void()> exit = endEventLoop;
    return exit;
}

} // namespace

App& App::instance() {
    if (!theApp())
        theApp().reset(new App);
    return *theApp();
}

bool App::exists() {
    return bool(theApp());
}

void App::release() {
    theApp().reset();
    QGuiApplication::setQuitOnLastWindowClosed(true);
    // A program started anew asks its questions again.
    fw::Modal::setRefusing(false);
    fw::QuitRequest::clear();
    mdlMain::bgRecoverStopped = false;
}

App::App()
    : m_menuBar(std::make_unique<mnuMenuX>(
          [this](const QString& name, int index) { chooseMenuItem(name, index); },
          [this] {
              // A running download refuses the quit as it refuses its window's close.
              if (frmUpdateWindow::exists() && !frmUpdateWindow::instance().close())
                  return;
              quit();
          })) {
    connect(m_menuBar.get(), &mnuMenuX::updating, this, [this] {
        m_menuBar->enableAutomatically();
        guarded(QStringLiteral("App.Event_EnableMenuItems"), [this] { Event_EnableMenuItems(); });
    });
    _ApplicationAddMenuHandlers();
}

App::~App() = default;

void App::_AddMenuHandler(const QString& name, MenuHandler handler) {
    if (!m_handlers.count(name))
        m_handlerOrder << name;
    m_handlers[name] = std::move(handler);
}

bool App::hasMenuHandler(const QString& name) const {
    return m_handlers.count(name) > 0;
}

QStringList App::menuHandlerNames() const {
    return m_handlerOrder;
}

void App::bind(const char* name, bool (App::*handler)()) {
    _AddMenuHandler(QString::fromUtf8(name), [this, handler](int) { return (this->*handler)(); });
}

void App::chooseMenuItem(const QString& name, int index) {
    const auto found = m_handlers.find(name);
    if (found == m_handlers.end())
        return;
    const MenuHandler handler = found->second;
    guarded(QStringLiteral("App._%1_Action").arg(name), [&] { handler(index); });
}

void App::guarded(const QString& where, const std::function<void()>& step) {
    try {
        step();
    } catch (const fw::DatabaseError& error) {
        Event_UnhandledException(error.code(), error.message(), {where});
    } catch (const std::exception& error) {
        Event_UnhandledException(0, QString::fromUtf8(error.what()), {where});
    } catch (...) {
        Event_UnhandledException(0, QStringLiteral("Unbekannter Fehler"), {where});
    }
}

void App::watchPlatform() {
    new ActivationWatch(
        [this] { guarded(QStringLiteral("App.Event_Activate"), [this] { Event_Activate(); }); },
        [this] { guarded(QStringLiteral("App.Event_Deactivate"), [this] { Event_Deactivate(); }); },
        [] { return mdlMain::MainWindowShown(); }, this);
    new QuitSignals([this] { endFromOutside(); }, this);
    // However the event loop ends (the last window closed, the session manager), the close
    // handling runs first.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] { closeOnce(); });
}

void App::quit() {
    if (CReportGenerator::printing()) {
        quitAfterPrint();
        return;
    }
    closeOnce();
    leave();
}

// A print under way ends first: the numbers it took are stored, and its pages go to the printer.
// What it says at its end is read, and the window it ran from done with, before the quit follows.
void App::quitAfterPrint() {
    qCInfo(lcApp) << "the quit waits for the print under way";
    if (!m_quitAfterPrint) {
        m_quitAfterPrint = new QTimer(this);
        connect(m_quitAfterPrint, &QTimer::timeout, this, [this] {
            if (CReportGenerator::printing() || GuardedApplication::handlingDepth() > 1)
                return;
            m_quitAfterPrint->stop();
            quit();
        });
    }
    m_quitAfterPrint->start(kAskAgainMs);
}

void App::setEventLoopExit(std::function<void()> exit) {
    eventLoopExit() = exit ? std::move(exit) : endEventLoop;
}

void App::closeOnce() {
    if (m_closed)
        return;
    m_closed = true;
    m_closing = true;
    guarded(QStringLiteral("App.Event_Close"), [this] { Event_Close(); });
    m_closing = false;
}

void App::endFromOutside() {
    qCInfo(lcApp) << "asked to quit from outside";
    m_endingFromOutside = true;
    fw::Modal::setRefusing(true);
    if (m_closing) {
        // The close handling waits for an answer; refused, it goes on and ends the program.
        refuseOpenQuestions();
        return;
    }
    closeOnce();
    leave();
}

void App::leave() {
    // Returning into a modal window or a task further down (an import, a report's preview or
    // print that lets events run) would let it go on without its database.
    if (GuardedApplication::handlingDepth() > 1)
        std::_Exit(0);
    eventLoopExit()();
}

void App::endWithoutDisplay() {
    qCWarning(lcApp) << "the display is gone: the program saves and ends without its windows";
    fw::Modal::setRefusing(true);
    if (exists()) {
        instance().m_endingFromOutside = true;
        instance().m_withoutDisplay = true;
        instance().closeOnce();
    }
    // The toolkit cannot be taken down without its display; the data are saved and closed.
    std::_Exit(0);
}

bool App::Event_UnhandledException(int number, const QString& message, const QStringList& stack) {
    if (m_endingFromOutside) {
        qCWarning(lcApp).noquote()
            << "error while the program ends:" << number << message << stack.join(QLatin1Char(' '));
        return true;
    }
    mdlMain::ErrorDialog(number, message, stack);
    return true;
}

void App::Event_EnableMenuItems() {
    for (QAction* item :
         {mnuAbout(), mnuAboutKV(), mnuExport()->menuAction(), mnuExportToExcel(), mnuHelpSystem(),
          mnuNews(), mnuReports()->menuAction(), mnuEditReport(), mnuAddress()})
        item->setEnabled(true);
    // Every Fenster item but the first, the window items added at run time included.
    const QList<QAction*> windows = mnuWindows()->actions();
    for (int i = 1; i < windows.size(); ++i) {
        if (windows.size() > 8)
            windows[i]->setEnabled(true);
    }
}
