#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>

class QTimer;
class mnuMenuX;

// The application object: it receives the application's events (open, menu update, deactivate,
// activate, close, unhandled exception) and carries out every menu command, which reaches it by
// the name of the chosen item. There is one per run, made on first use.
class App : public QObject {
    Q_OBJECT
public:
    static App& instance();
    static bool exists();
    // Ends the instance without its close handling (a test that starts the program anew).
    static void release();

    ~App() override;

    mnuMenuX& menuBar() const { return *m_menuBar; }

    // Events. An exception that leaves one of them reaches Event_UnhandledException.
    bool Event_UnhandledException(int number, const QString& message, const QStringList& stack);
    void Event_Open();
    void Event_EnableMenuItems();
    void Event_Deactivate();
    void Event_Close();
    void Event_Activate();

    // Menu commands; each tells whether it handled the command.
    bool _mnuProjectSwitcher_Action();
    bool _mnuMainWindow_Action();
    bool _mnuAddCosts_Action();
    bool _mnuBudget_Action();
    bool _mnuProgs_Action();
    bool _mnuArchive_Action();
    bool _mnuExportToExcel_Action();
    bool _mnuAbout_Action();
    bool _mnuAboutKV_Action();
    bool _mnuInterfaces_Action();
    bool _mnuExtensions_Action();
    bool _mnuProductPage_Action();
    bool _mnuIdeas_Action();
    bool _mnuProductHelp_Action();
    bool _mnuHelpSystem_Action();
    bool _mnuIdeasHT_Action();
    bool _mnuPlugIn_Action(int index);
    bool _mnuExportAll_Action();
    bool _mnuExportHoracounter_Action();
    bool _mnuExportCompleteHoracounter_Action();
    bool _mnuExportKVHT_Action();
    bool _mnuExportKVHTComplete_Action();
    bool _mnuControlWindow_Action();
    bool _mnuExportToICS_Action();
    bool _mnuNewProject_Action();
    bool _mnuNewProjectSet_Action();
    bool _mnuAddAction_Action();
    bool _mnuAddActions_Action();
    bool _mnuCalculateActions_Action();
    bool _mnuReCalcActions_Action();
    bool _mnuAddProgramInPrefs_Action();
    bool _mnuCopyMoveProgram_Action();
    bool _mnuSwitchCostsToExchange_Action();
    bool _mnuDeleteAllPrograms_Action();
    bool _mnuEditProjectSet_Action();
    bool _mnuDeleteEntryInProjectSwitch_Action();
    bool _mnuRenameEntryInProjectSwitch_Action();
    bool _mnuFilter_Action();
    bool _mnuOptions_Action();
    bool _mnuPrograms_Action();
    bool _mnuPrint_Action();
    bool _mnuRollback_Action();
    bool _mnuWindowsToOriginialSize_Action();
    bool _mnuAggregateToPrograms_Action();
    bool _mnuAggregateToType_Action();
    bool _mnuAggregateToDay_Action();
    bool _mnuAggregateToWeek_Action();
    bool _mnuAggregateToMonth_Action();
    bool _mnuAggregateToYear_Action();
    bool _mnuViewCosts_Action();
    bool _mnuViewsOff_Action();
    bool _mnuViewActions_Action();
    bool _mnuAddCosts2_Action();
    bool _mnuBudget2_Action();
    bool _mnuSelectAll_Action();
    bool _mnuBackward_Action();
    bool _mnuForward_Action();
    bool _mnuAddMWSt_Action();
    bool _mnuRemoveMWSt_Action();
    bool _mnuInfo_Action();
    bool _mnuDeleteProgram_Action();
    bool _mnuAddEntrys_Action();
    bool _mnuImportData_Action();
    bool _mnuKVHTConvert_Action();
    bool _mnuWhitePaperIPhone_Action();
    bool _mnuAddress_Action();
    bool _mnuEditReport_Action();
    bool _mnu_Adressen_pflegen_Action();
    bool _mnu_Adressen_bearbeiten_Action();
    bool _mnu_Bericht_bearbeiten_Action();
    bool _mnu_Vorschau_auf_die_letzte_Seite_Action();
    bool _mnu_Adresse_bearbeiten_Action();
    bool _mnu_Startinformationen_Action();
    bool _mnuNews_Action();

    // The second start stage.
    void StartUp();

    // Binds a command to an item name; an item of that name, also one added at run time,
    // then reaches it. The plug-in command receives the chosen item's index.
    using MenuHandler = std::function<bool(int index)>;
    void _AddMenuHandler(const QString& name, MenuHandler handler);
    bool hasMenuHandler(const QString& name) const;
    QStringList menuHandlerNames() const;
    // Runs the command bound to the name; a name without a binding does nothing.
    void chooseMenuItem(const QString& name, int index = 0);

    // Runs the close handling once and ends the event loop. Every way out (the menu, the end of
    // the desktop session, SIGTERM, the last window) ends here. A report's print under way ends
    // first. While a modal window or a task that lets events run (a report's preview) waits
    // further down, the program ends at once after the close handling, as it does for a quit
    // from outside.
    void quit();
    // A quit asked for from outside (SIGTERM, SIGINT, SIGHUP), whatever the program is doing:
    // nobody is asked anything any more, the close handling runs (the running booking ends now,
    // everything is committed) and the program ends with exit code 0. While a modal window, a
    // menu, a drag or a long task waits further down, the program ends at once after the close
    // handling instead of returning into them.
    void endFromOutside();
    // The close handling alone, at most once per run.
    void closeOnce();
    // The display is gone: the close handling runs without windows and without questions (the
    // running booking is closed, everything is committed, the background copy ends), then the
    // program ends with exit code 0 at once. Never returns.
    [[noreturn]] static void endWithoutDisplay();
    bool closed() const { return m_closed; }
    // What ends the event loop; tests replace it.
    static void setEventLoopExit(std::function<void()> exit);

    // A later start of the program asked this one to come to the front: the window in use (the
    // splash, a question) or else the main window is shown and activated.
    void bringToFront();

    // Connects the application to the desktop: coming to and leaving the front, the end of the
    // desktop session and the quit signals.
    void watchPlatform();

    // Runs the step; an exception that leaves it is reported as unhandled, with the step's name
    // as its call stack.
    void guarded(const QString& where, const std::function<void()>& step);

private:
    App();
    void quitAfterPrint();
    // Ends the program once the close handling has run.
    void leave();
    // The report editor counts as open while its Fenster entry stands, in front or behind.
    static bool reportEditorOpen();
    void _ApplicationAddMenuHandlers();
    void bind(const char* name, bool (App::*handler)());

    std::unique_ptr<mnuMenuX> m_menuBar;
    std::map<QString, MenuHandler> m_handlers;
    QStringList m_handlerOrder;
    bool m_closed = false;
    // The close handling is under way (it may wait for an answer).
    bool m_closing = false;
    // A quit from outside or the display's loss: errors are logged, no window shows them.
    bool m_endingFromOutside = false;
    // The second start stage ran: before it (a start ended at the password prompt) the quit
    // writes nothing.
    bool m_started = false;
    bool m_withoutDisplay = false;
    // Asks again for the quit that waits for a print.
    QTimer* m_quitAfterPrint = nullptr;
};
