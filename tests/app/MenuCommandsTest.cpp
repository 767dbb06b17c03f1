/*
 * Starts the program on a temporary home and drives it through its menu, choosing commands by
 * bound name or by key. The fixture replaces the outside world: a fixed clock, an opener that only
 * records links, an answerer for dialogs and a message handler that collects seam messages. What a
 * command did is read back from these records, from stored options and from the open windows. The
 * main test is a table whose rows share one program run, so the state a row leaves behind is the
 * starting state of the next. The other tests cover the password guard, the report editor's hold
 * on the Edit items, the question about an unsaved booking, and quitting.
 */
#include "addresses/frmAddress.h"
#include "addresses/frmEditAddress.h"
#include "addresses/mdlMain_addresswindows.h"
#include "app/App.h"
#include "app/ProgramEnd.h"
#include "app/frmAbout.h"
#include "app/frmAboutKV.h"
#include "app/frmErrorWindow.h"
#include "booking/frmAddEntrys.h"
#include "booking/frmEditData.h"
#include "booking/mdlMain_bookingwindows.h"
#include "booking/mdlMain_newbooking.h"
#include "calc/frmAddCost.h"
#include "calc/frmBud.h"
#include "calc/frmCalculateActions.h"
#include "calc/mdlKernelExtensionsDesktop_budget.h"
#include "common/MenuItems.h"
#include "common/mdlMain_menus.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "exchange/frmImport.h"
#include "exchange/frmMainKVHTConvert.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/Desktop.h"
#include "fw/Folders.h"
#include "fw/ListBox.h"
#include "mainwindow/filter/frmFilter.h"
#include "mainwindow/frmMainMenu.h"
#include "plugins/frmStartInfo.h"
#include "prices/frmProgs.h"
#include "projects/NavigatorRows.h"
#include "projects/ProjectList.h"
#include "projects/frmEditProjectSet.h"
#include "projects/frmInfo.h"
#include "projects/frmNewProjName.h"
#include "projects/frmProjSwitch.h"
#include "projects/mdlMain_projects.h"
#include "recording/frmControlWindow.h"
#include "recording/mdlMain_recording.h"
#include "report/authoring/frmReportEditor.h"
#include "report/authoring/frmReportPreview.h"
#include "report/authoring/frmReports.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "settings/frmOptionsDialog.h"
#include "settings/frmPassword.h"
#include "support/DialogAnswers.h"
#include "support/TempHome.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

// Kept outside the fixture because Qt's message handler is a plain function pointer and cannot
// carry a test object. The list therefore outlives a single test, and forget() has to empty it
// before anything is counted.
QStringList& seamCalls() {
    static QStringList calls;
    return calls;
}

// Keeps only info messages of the category kvht.seam. It does not pass anything on to the handler
// it replaced, so other log output stays silent while it is installed.
void recordSeams(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtInfoMsg && qstrcmp(context.category, "kvht.seam") == 0)
        seamCalls() << message;
}

// The real program, started on a temporary home; every command is chosen by its bound name.
class MenuCommandsTest : public TempHome {
protected:
    // The order matters: clock, opener and answerer must be in place before Event_Open, because
    // the start itself may already read the time, open a link or show a dialog. The message
    // handler comes after the start, and the closing forget() drops what the start left in the
    // records, so a test begins with empty ones.
    void SetUp() override {
        TempHome::SetUp();
        qputenv("KVHT_INFO_MAIL", "info@korvane.example");
        qputenv("KVHT_SUPPORT_MAIL", "hilfe@korvane.example");
        // All tests see 9 March 2026, 10:15. expectNewBooking relies on it when it compares the
        // date and time fields with fixed text.
        fw::Clock::setSource([] { return QDateTime(QDate(2026, 3, 9), QTime(10, 15)); });
        // Replaces the exit from the event loop with nothing, so that a test which quits the
        // program can go on and check what the quit left on disk.
        App::setEventLoopExit([] {});
        // Records instead of opening, and returns true as if the link had been opened. Local files
        // are kept as plain paths, so rows can compare the end of a path; other links are kept
        // fully percent-encoded, which is the form mail() builds.
        fw::Desktop::setOpener([this](const QUrl& url) {
            opened << (url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded));
            return true;
        });
        answers = std::make_unique<DialogAnswers>();
        App::instance().Event_Open();
        ASSERT_TRUE(frmMainMenu::exists());
        // The handler found here is kept so that TearDown can put it back.
        m_previous = qInstallMessageHandler(recordSeams);
        forget();
    }
    // GoogleTest runs this even when SetUp failed. If the main window did not come up, m_previous
    // is still null, and installing null gives Qt its default handler back. The answerer stays
    // until endProgramRun() is through, so a dialog shown while the program ends still gets an
    // answer.
    void TearDown() override {
        qInstallMessageHandler(m_previous);
        endProgramRun();
        answers.reset();
        // The opener holds a pointer to this fixture and would dangle once the test object is
        // gone. The exit hook, the clock and the environment variables outlive the fixture as well
        // and would reach the next test in the same process.
        fw::Desktop::setOpener({});
        App::setEventLoopExit({});
        fw::Clock::setSource({});
        qunsetenv("KVHT_INFO_MAIL");
        qunsetenv("KVHT_SUPPORT_MAIL");
        qunsetenv("KVHT_WEB_SITE");
        TempHome::TearDown();
    }

public:
    // What a command did: the seams it reached, the links it opened, the dialogs it showed.
    void forget() {
        // The table test calls forget() between a row's arrange step and its command, so dialogs
        // and links from the preparation do not count as the command's work.
        seamCalls().clear();
        opened.clear();
        answers.reset(); // the old answerer leaves before the new one comes
        answers = std::make_unique<DialogAnswers>();
    }
    // One title per dialog, in the order shown since the last forget().
    QStringList titles() const {
        QStringList list;
        for (const DialogAnswers::Shown& shown : answers->shown())
            list << shown.title;
        return list;
    }
    static void choose(const QString& name) { App::instance().chooseMenuItem(name); }
    // Looks the action up by its object name below the Windows menu and uses the result at once,
    // so the name must belong to an action in that menu.
    static bool checked(const char* item) {
        return mnuWindows()->findChild<QAction*>(QString::fromLatin1(item))->isChecked();
    }
    static frmMainMenu& main() { return frmMainMenu::instance(); }
    // The print command shows the report chooser in run mode; it is closed again.
    static void expectChooserInRunMode() {
        // A fatal assertion leaves only this helper, not the test that called it. It protects the
        // instance() calls below from running without an open chooser.
        ASSERT_TRUE(frmReports::exists());
        EXPECT_TRUE(frmReports::instance().isVisible());
        EXPECT_EQ(frmReports::instance().lblInfo->text(), "Welcher Bericht soll erstellt werden?");
        // Two print rows follow each other; closing the chooser here makes the second one show it
        // again by itself.
        frmReports::instance().close();
    }
    // Gives one entry per dialog: its texts joined without a separator and trimmed at both ends.
    // Rows can therefore compare a whole message without knowing how the dialog splits it up.
    QStringList messages() const {
        QStringList list;
        for (const DialogAnswers::Shown& shown : answers->shown())
            list << shown.texts.join("").trimmed();
        return list;
    }
    // On/off options are stored as integers, with -1 for on and 0 for off; the rows compare
    // against these two values.
    static int option(const char* name) { return mdlMain::LoadOptionInteger(0, name); }
    // An option has a text and an integer slot, both passed as strings, and the slot not in use
    // gets the word Null. So a password goes in as ("geheim", "Null") and a switch as ("Null",
    // "-1").
    static void storeOption(const char* name, const char* text, const char* integer) {
        mdlMain::SaveOption(0, name, text, integer, "Null");
    }

    // Public like the helpers above, because the rows' lambdas and the free check functions reach
    // the fixture through a MenuCommandsTest reference.
    QStringList opened;
    std::unique_ptr<DialogAnswers> answers;

private:
    QtMessageHandler m_previous = nullptr;
};

// Turns a list into one string, so that a single comparison checks number, order and wording
// together. Two dialogs titled A and B give "A | B", and an empty list gives "", which is how rows
// state that nothing was shown.
std::string text(const QStringList& list) {
    return list.join(" | ").toStdString();
}

// Compares all titles but only the last message, since some exports show another dialog before the
// refusal. Two endings are accepted because the exports word it differently. At least one dialog
// must have been shown, as last() needs a non-empty list.
void expectNoExport(const MenuCommandsTest& t, const char* titles) {
    EXPECT_EQ(text(t.titles()), titles);
    EXPECT_TRUE(t.messages().last().endsWith("Bei diesem Projekt sind keine Daten für einen Export "
                                             "vorhanden!") ||
                t.messages().last().endsWith("oder Kosten exportiert!"));
}

// One booking file per project with bookings, in the Documents folder that the chooser proposes;
// the flag that holds the budget messages back is down again.
void expectProjectFiles() {
    const QStringList files = QDir(fw::Folders::documents()).entryList({"*.csv"}, QDir::Files);
    // At least four files must be there; the list of names is printed if there are fewer.
    EXPECT_GT(files.size(), 3) << text(files);
    EXPECT_FALSE(mdlMain::bgExportComplete);
    // Three rows in turn export all projects into this folder. Without the removal, the second and
    // third would pass on the files of the first.
    for (const QString& file : files)
        QFile::remove(QDir(fw::Folders::documents()).filePath(file));
}

// The subject must be handed over already percent-encoded, because the recorded link is compared
// in its fully encoded form. The body is the same for all the mail commands.
std::string mail(const char* address, const char* subject) {
    return std::string("mailto:") + address + "?subject=" + subject +
           "&Body=Sehr%20geehrte%20Damen%20und%20Herren%2C";
}

// These texts are compared with the whole list of messages, so a second dialog after the refusal
// would fail the row too.
const std::string kNoProject = "Sie haben kein Projekt ausgewählt! Wählen Sie ein Projekt!";
const std::string kNoBooking = "Sie haben keine Buchung gewählt! Bitte wählen Sie einen Buchung!";
const std::string kNoEntry = "Sie haben keinen Eintrag im Projektnavigator markiert! Bitte wählen "
                             "Sie einen Eintrag aus!";

// Selects the navigator's first row of that kind (a project or a set).
void selectNavigatorRow(const QString& kind) {
    // Column 1 of a navigator row holds its kind and column 0 its name. The search stops at the
    // first match; if there is none, the test is marked as failed but runs on, with the old
    // selection unchanged.
    ProjectList& list = *frmProjSwitch::instance().lstProjects;
    for (int row = 0; row < list.ListCount(); ++row) {
        if (list.Cell(row, 1) == kind) {
            list.setListIndex(row);
            return;
        }
    }
    ADD_FAILURE() << "no navigator row of kind " << kind.toStdString();
}

// The booking editor open for a new booking of the active project at the clock's now.
void expectNewBooking(const QString& time) {
    // Checks a fresh, unsaved and non-modal editor. Start and end are both the clock's 10:15:00,
    // so the duration is "00:00:00" when times are worked out automatically and "" when
    // bgAutomaticTime is off. The caller passes whichever it expects.
    ASSERT_TRUE(frmEditData::exists());
    const frmEditData& editor = frmEditData::instance();
    EXPECT_TRUE(editor.isVisible());
    EXPECT_FALSE(editor.isModal());
    EXPECT_EQ(editor.windowTitle(), "Buchung hinzufügen");
    EXPECT_EQ(editor.projectForNewBookings(), mdlMain::sgActiveProject);
    EXPECT_EQ(editor.bookingText(), "");
    EXPECT_EQ(editor.txtStartDate->text(), "09.03.2026");
    EXPECT_EQ(editor.txtStartTime->text(), "10:15:00 Uhr");
    EXPECT_EQ(editor.txtEndTime->text(), "10:15:00 Uhr");
    EXPECT_EQ(editor.txtTime->text(), time);
    EXPECT_EQ(editor.txtAmount->text(), "0,00");
    EXPECT_FALSE(editor.bTextChanged);
}

// One row of the command table. The two functions may be left empty and are then skipped; a row
// with only a name still checks that the command reaches no seam and raises no error window.
struct Command {
    const char* name;
    QStringList seams;                                   // in the order reached
    std::function<void(MenuCommandsTest&)> arrange = {}; // before the command
    std::function<void(MenuCommandsTest&)> check = {};   // after it
};

} // namespace

// The rows run from top to bottom in one program, without a reset in between. Several commands
// toggle, so the same name in two rows may open and then close a window, and selections, filters
// and the active project carry over. Moving, adding or removing a row can change what later rows
// see.
TEST_F(MenuCommandsTest, EveryCommandDoesWhatItsRowSays) {
    using T = MenuCommandsTest;
    const std::vector<Command> commands = {
        {"mnuProjectSwitcher",
         {},
         [](T&) {
             // Mark, stored option and window are all switched off first, so the check can tell
             // that the command turned on all three.
             mnuProjectSwitcher()->setChecked(false);
             storeOption("ShowProjectSwitch", "Null", "0");
             frmProjSwitch::instance().hide();
         },
         [](T&) {
             EXPECT_TRUE(checked("mnuProjectSwitcher"));
             EXPECT_EQ(option("ShowProjectSwitch"), -1);
             EXPECT_TRUE(frmProjSwitch::instance().isVisible());
         }},
        {"mnuMainWindow",
         {},
         [](T&) {
             // Starts from a hidden window and an option of 0, so that both values checked below
             // must come from the command.
             storeOption("ShowMainWindow", "Null", "0");
             frmMainMenu::instance().hide();
         },
         [](T&) {
             EXPECT_EQ(option("ShowMainWindow"), -1);
             EXPECT_TRUE(frmMainMenu::instance().isVisible());
         }},
        {"mnuAddCosts",
         {},
         {},
         [](T&) {
             EXPECT_TRUE(checked("mnuAddCosts"));
             EXPECT_TRUE(frmAddCost::exists() && frmAddCost::instance().isVisible());
             EXPECT_EQ(frmAddCost::instance().sMode, "Add");
             // Besides testing the mark, this leaves the window closed, so the following
             // mnuAddCosts2 row has to open it on its own.
             frmAddCost::instance().cmdBreak->click();
             EXPECT_FALSE(checked("mnuAddCosts")) << "closing takes the mark away";
         }},
        {"mnuAddCosts2",
         {},
         {},
         [](T&) { EXPECT_TRUE(frmAddCost::exists() && frmAddCost::instance().isVisible()); }},
        {"mnuProgs",
         {},
         {},
         [](T&) {
             // The window is left open here, unlike the cost window in the rows before.
             EXPECT_TRUE(checked("mnuProgs"));
             EXPECT_TRUE(frmProgs::exists());
         }},
        // The project active at start holds no bookings: the exports of its view say so; the
        // exports of all projects write the projects with bookings into the folder proposed.
        {"mnuExportToExcel",
         {},
         {},
         [](T& t) { expectNoExport(t, "KV-Horatallee | KV-Horatally"); }},
        {"mnuExportHoracounter", {}, {}, [](T& t) { expectNoExport(t, "KV-Horatally"); }},
        {"mnuExportKVHT", {}, {}, [](T& t) { expectNoExport(t, "KV-Horatallee | KV-Horatally"); }},
        {"mnuExportToICS", {}, {}, [](T& t) { expectNoExport(t, "KV-Horatally"); }},
        {"mnuExportAll", {}, {}, [](T&) { expectProjectFiles(); }},
        {"mnuExportCompleteHoracounter", {}, {}, [](T&) { expectProjectFiles(); }},
        {"mnuExportKVHTComplete", {}, {}, [](T&) { expectProjectFiles(); }},
        {"mnuAbout", {}, {}, [](T& t) { EXPECT_EQ(text(t.titles()), "KV-Horatally"); }},
        {"mnuAboutKV", {}, {}, [](T& t) { EXPECT_EQ(text(t.titles()), "Über Korvane"); }},
        {"mnuInterfaces",
         {},
         {},
         [](T& t) {
             // The whole list of opened links is compared, so a second link would fail the row as
             // well.
             EXPECT_EQ(text(t.opened),
                       mail("info@korvane.example", "Integration%20von%20KV-Horatally"));
         }},
        {"mnuExtensions",
         {},
         {},
         [](T& t) {
             EXPECT_EQ(text(t.opened),
                       mail("info@korvane.example", "Erweiterung%20von%20KV-Horatally"));
         }},
        {"mnuIdeas",
         {},
         {},
         [](T& t) {
             EXPECT_EQ(text(t.opened),
                       mail("info@korvane.example", "Ideen%20fuer%20eine%20neue%20Software"));
         }},
        {"mnuProductHelp",
         {},
         {},
         [](T& t) { EXPECT_EQ(text(t.opened), mail("hilfe@korvane.example", "KV-Horatally")); }},
        {"mnuIdeasHT",
         {},
         {},
         [](T& t) {
             EXPECT_EQ(text(t.opened), mail("info@korvane.example", "Ideen%20zu%20KV-Horatally"));
         }},
        {"mnuProductPage", {}, {}, [](T& t) { EXPECT_TRUE(t.opened.isEmpty()); }},
        {"mnuHelpSystem",
         {},
         {},
         [](T& t) {
             // Guards the index below: on a failed size check the lambda returns before opened[0]
             // is read.
             ASSERT_EQ(t.opened.size(), 1);
             EXPECT_TRUE(t.opened[0].endsWith("/Handbuch KV-HT/Handbuch.pdf"));
         }},
        {"mnuWhitePaperIPhone",
         {},
         {},
         [](T& t) {
             ASSERT_EQ(t.opened.size(), 1);
             EXPECT_TRUE(
                 t.opened[0].endsWith("/Handbuch KV-HT/White Paper IPhone bzw. IPod Touch.pdf"));
         }},
        // The item stands for no registered plug-in.
        {"mnuPlugIn",
         {},
         {},
         [](T& t) {
             EXPECT_EQ(text(t.messages()),
                       "Das PlugIn ist leider nicht vorhanden. Bitte installieren Sie es erneut "
                       "oder wenden Sie sich an den Hersteller!");
         }},
        {"mnuControlWindow",
         {},
         [](T&) {
             // Same preparation as for the project switcher: mark, option and window start off and
             // must all come back.
             mnuControlWindow()->setChecked(false);
             storeOption("ShowControlWindow", "Null", "0");
             frmControlWindow::instance().hide();
         },
         [](T&) {
             EXPECT_TRUE(checked("mnuControlWindow"));
             EXPECT_EQ(option("ShowControlWindow"), -1);
             EXPECT_TRUE(frmControlWindow::instance().isVisible());
         }},
        {"mnuImportData",
         {},
         {},
         [](T&) {
             ASSERT_TRUE(frmImport::exists());
             EXPECT_TRUE(frmImport::instance().isVisible());
             // This window is gone as soon as close() returns, so no posted events have to be sent
             // before asking exists().
             frmImport::instance().close();
             EXPECT_FALSE(frmImport::exists());
         }},
        {"mnuKVHTConvert",
         {},
         {},
         [](T&) {
             ASSERT_TRUE(frmMainKVHTConvert::exists());
             frmMainKVHTConvert& window = frmMainKVHTConvert::instance();
             EXPECT_TRUE(window.isVisible());
             // The window is modal, yet choose() has already returned, so the command does not
             // block until it is closed. That is why the check can look at the open window and
             // close it itself.
             EXPECT_TRUE(window.isModal());
             window.cmdClose_Action();
             EXPECT_FALSE(frmMainKVHTConvert::exists());
         }},
        {"mnuAddEntrys",
         {},
         {},
         [](T&) {
             ASSERT_TRUE(frmAddEntrys::exists());
             EXPECT_TRUE(frmAddEntrys::instance().isVisible());
             // The title contains the project active at that moment, which is still the one from
             // the start, as no row above changes it.
             EXPECT_EQ(frmAddEntrys::instance().windowTitle(),
                       "Buchungen pro Tag im Projekt " + mdlMain::sgActiveProject + " anlegen");
         }},
        {"mnuOptions",
         {},
         {},
         [](T&) {
             ASSERT_TRUE(frmOptionsDialog::exists());
             EXPECT_TRUE(frmOptionsDialog::instance().isVisible());
             // The same item closes the open window.
             choose("mnuOptions");
             EXPECT_FALSE(frmOptionsDialog::exists());
         }},
        {"mnuPrograms", {}, {}, [](T&) { EXPECT_TRUE(frmProgs::exists()); }},
        {"mnuAddress",
         {},
         {},
         [](T&) {
             ASSERT_TRUE(frmAddress::exists());
             EXPECT_TRUE(frmAddress::instance().isVisible());
             // The menu opens the address book for editing; bEdit and the title state the same
             // mode. The window stays open for the next row, which closes it by the same command.
             EXPECT_TRUE(frmAddress::instance().bEdit);
             EXPECT_EQ(frmAddress::instance().windowTitle(), "Adressen pflegen");
         }},
        // A second time it closes the open address book.
        {"mnuAddress",
         {},
         {},
         [](T&) {
             // A window closed with deferred deletion exists until its delete event is handled,
             // and no event loop runs between command and check. Sending those events here makes
             // exists() tell the final state.
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             EXPECT_FALSE(frmAddress::exists());
             EXPECT_FALSE(mdlMain::IsWindowsOpen("Adressen pflegen"));
         }},
        // Opens the report editor; a second time closes it.
        {"mnuEditReport",
         {},
         {},
         [](T&) {
             ASSERT_TRUE(frmReportEditor::exists());
             EXPECT_TRUE(frmReportEditor::instance().isVisible());
             // A new report has no file yet and carries this placeholder name; the later editor
             // test finds its saved report under the same name.
             EXPECT_EQ(frmReportEditor::instance().windowTitle(), "Ohne Titel.krpt");
             EXPECT_TRUE(mdlMain::IsWindowsOpen("mnu_Bericht_bearbeiten"));
         }},
        {"mnuEditReport",
         {},
         {},
         [](T&) {
             // As for the address book, the deferred deletion has to be carried out before
             // exists() can be asked.
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             EXPECT_FALSE(frmReportEditor::exists());
             EXPECT_FALSE(mdlMain::IsWindowsOpen("mnu_Bericht_bearbeiten"));
         }},
        {"mnuWindowsToOriginialSize",
         {},
         [](T&) { frmMainMenu::instance().setGeometry(300, 300, 1000, 600); },
         [](T&) {
             // The main window was set to 1000 by 600 before the command, so 875 by 481 can only
             // be the command's doing.
             EXPECT_EQ(frmMainMenu::instance().size(), QSize(875, 481));
             EXPECT_TRUE(frmControlWindow::instance().isVisible());
         }},
        {"mnuNews",
         {},
         [](T&) {
             // Closing the start information must also remove its entry from the Windows menu. The
             // assertion makes sure of that starting point, so an entry found afterwards was added
             // by the command.
             frmStartInfo::instance().close();
             ASSERT_EQ(mnuWindows()->findChild<QAction*>("mnu_Startinformationen"), nullptr);
         },
         [](T&) {
             EXPECT_TRUE(frmStartInfo::instance().isVisible());
             EXPECT_NE(mnuWindows()->findChild<QAction*>("mnu_Startinformationen"), nullptr);
         }},
        {"mnu_Startinformationen",
         {},
         [](T&) { frmStartInfo::instance().hide(); },
         [](T&) {
             // Here the window was only hidden, not closed, so its entry is still in the menu, and
             // choosing it shows the same window again.
             EXPECT_TRUE(frmStartInfo::instance().isVisible());
             EXPECT_NE(mnuWindows()->findChild<QAction*>("mnu_Startinformationen"), nullptr);
         }},
        {"mnu_Adressen_pflegen",
         {},
         [](T&) {
             // The earlier mnuAddress rows ended with the address book closed, so it is opened
             // afresh and then hidden. It stays open for the next two rows, which use it without
             // opening it.
             mdlMain::OpenAddressBook();
             frmAddress::instance().hide();
         },
         [](T&) { EXPECT_TRUE(frmAddress::instance().isVisible()); }},
        {"mnu_Adressen_bearbeiten",
         {},
         [](T&) { frmAddress::instance().hide(); },
         [](T&) { EXPECT_TRUE(frmAddress::instance().isVisible()); }},
        {"mnu_Adresse_bearbeiten",
         {},
         [](T&) {
             // The add button of the address book left open by the rows before opens the edit
             // window. It is hidden at once, so that only the menu entry can bring it back.
             frmAddress::instance().cmdAddAdress->click();
             frmEditAddress::instance().hide();
         },
         [](T&) {
             EXPECT_TRUE(frmEditAddress::instance().isVisible());
             frmEditAddress::instance().close();
             // Ends the group of address rows, which shared this one window since
             // mnu_Adressen_pflegen.
             frmAddress::instance().close();
         }},
        {"mnu_Bericht_bearbeiten",
         {},
         [](T&) {
             mdlMain::ShowReportEditor();
             frmReportEditor::instance().hide();
         },
         [](T&) {
             EXPECT_TRUE(frmReportEditor::instance().isVisible());
             // Must be closed before the rows for mnuRollback and mnuSelectAll come: while the
             // report editor is open, those items act on its text and not on the main window.
             frmReportEditor::instance().close();
         }},
        {"mnu_Vorschau_auf_die_letzte_Seite",
         {},
         [](T&) { frmReportPreview::instance(); },
         [](T&) {
             EXPECT_TRUE(frmReportPreview::instance().isVisible());
             frmReportPreview::instance().close();
         }},
        {"mnuAddAction",
         {},
         [](T&) { mdlMain::sgActiveProject.clear(); },
         [](T& t) { EXPECT_EQ(text(t.messages()), kNoProject); }},
        {"mnuAddAction",
         {},
         [](T&) {
             // The row before cleared the active project to provoke the refusal. This project
             // stays active for the following rows until one clears it again.
             mdlMain::sgActiveProject = "Webseite";
             mdlMain::bgAutomaticTime = false;
         },
         [](T&) {
             // The switch is global, so it goes back on before the checks; the next row expects a
             // duration of "00:00:00" again.
             mdlMain::bgAutomaticTime = true;
             expectNewBooking("");
         }},
        {"mnuAddActions", {}, {}, [](T&) { expectNewBooking("00:00:00"); }},
        // The editor open on a stored booking: the command closes it.
        {"mnuAddActions",
         {},
         [](T&) {
             // Opens the editor for a new booking and then moves it into edit mode by hand;
             // Event_Activate brings the title in line with the mode. The assertion confirms the
             // switch, since for a new booking the same command would leave the editor open.
             mdlMain::ShowNewBooking({});
             frmEditData::instance().sMode = "Edit";
             frmEditData::instance().Event_Activate();
             ASSERT_EQ(frmEditData::instance().windowTitle(), frmEditData::kTitleEdit);
         },
         [](T&) { EXPECT_FALSE(frmEditData::exists()); }},
        {"mnuReCalcActions", {}, {}, [](T& t) { EXPECT_EQ(text(t.messages()), ""); }},
        // Nothing is selected in the main list at start: the commands on bookings refuse.
        {"mnuAddProgramInPrefs", {}, {}, [](T& t) { EXPECT_EQ(text(t.messages()), kNoBooking); }},
        {"mnuCopyMoveProgram", {}, {}, [](T& t) { EXPECT_EQ(text(t.messages()), kNoBooking); }},
        {"mnuSwitchCostsToExchange",
         {},
         {},
         [](T& t) { EXPECT_EQ(text(t.messages()), kNoBooking); }},
        {"mnuDeleteProgram", {}, {}, [](T& t) { EXPECT_EQ(text(t.messages()), kNoBooking); }},
        {"mnuDeleteAllPrograms",
         {},
         {},
         [](T& t) { EXPECT_EQ(text(t.titles()), "Alle Programme/Dokumente löschen"); }},
        {"mnuAddMWSt", {}, {}, [](T& t) { EXPECT_EQ(text(t.messages()), kNoBooking); }},
        {"mnuRemoveMWSt", {}, {}, [](T& t) { EXPECT_EQ(text(t.messages()), kNoBooking); }},
        {"mnuRollback", {}, {}, [](T& t) { EXPECT_EQ(text(t.messages()), ""); }},
        {"mnuRemoveMWSt",
         {},
         [](T&) { mdlMain::sgActiveProject.clear(); },
         [](T& t) { EXPECT_EQ(text(t.messages()), kNoProject); }},
        {"mnuAddProgramInPrefs", {}, {}, [](T& t) { EXPECT_EQ(text(t.messages()), kNoProject); }},
        {"mnuViewCosts",
         {},
         [](T&) {
             // Starting with both boxes off fixes the course of the two rows: the first choice
             // turns costs on, the second turns costs off and exchanges on.
             main().chkViewCosts->setChecked(false);
             main().chkViewExchanges->setChecked(false);
         },
         [](T&) {
             EXPECT_TRUE(main().chkViewCosts->isChecked());
             EXPECT_FALSE(main().chkViewExchanges->isChecked());
             EXPECT_EQ(option("FilterViewCosts"), -1);
             EXPECT_EQ(option("FilterViewExchanges"), 0);
         }},
        {"mnuViewCosts",
         {},
         {},
         [](T&) {
             // The second choice swaps the two boxes instead of clearing them, and the stored
             // options follow with 0 and -1.
             EXPECT_FALSE(main().chkViewCosts->isChecked());
             EXPECT_TRUE(main().chkViewExchanges->isChecked());
             EXPECT_EQ(option("FilterViewCosts"), 0);
             EXPECT_EQ(option("FilterViewExchanges"), -1);
         }},
        {"mnuViewActions",
         {},
         [](T&) { main().chkActionsOnly->setChecked(true); },
         [](T&) {
             // The same swap as for costs and exchanges: "actions only" was on, so the command
             // moves the choice to "programs only".
             EXPECT_FALSE(main().chkActionsOnly->isChecked());
             EXPECT_TRUE(main().chkProgramsOnly->isChecked());
             EXPECT_EQ(option("FilterActionsOnly"), 0);
             EXPECT_EQ(option("FilterProgramsOnly"), -1);
         }},
        {"mnuViewsOff",
         {},
         [](T&) { main().chkViewCosts->setEnabled(false); },
         [](T&) {
             // Each box must end up unchecked and also enabled; chkViewCosts was disabled
             // beforehand to show that the command releases it.
             for (QCheckBox* box : {main().chkViewCosts, main().chkViewExchanges,
                                    main().chkActionsOnly, main().chkProgramsOnly}) {
                 EXPECT_FALSE(box->isChecked());
                 EXPECT_TRUE(box->isEnabled());
             }
             EXPECT_EQ(option("FilterViewExchanges"), 0);
             EXPECT_EQ(option("FilterProgramsOnly"), 0);
             EXPECT_EQ(option("FilterAggregate"), 0);
         }},
        {"mnuAggregateToYear",
         {},
         {},
         [](T&) {
             // The year is entry 5 of the popup. The box and the popup on screen must agree with
             // the stored options, where the year is on and the day is off.
             EXPECT_TRUE(main().chkAggregate->isChecked());
             EXPECT_EQ(main().cmbAggregate->currentIndex(), 5);
             EXPECT_EQ(option("FilterGroupByYear"), -1);
             EXPECT_EQ(option("FilterGroupByDay"), 0);
             EXPECT_EQ(option("FilterAggregate"), -1);
         }},
        {"mnuAggregateToWeek",
         {},
         {},
         [](T&) {
             // With aggregation on, any of these commands shown here switches it off and keeps the
             // old grouping, so choosing the week leaves the year stored. The rows thus alternate:
             // year on, week off, year on, programs off, type on. The day and month rows choose
             // their own command once in the arrange step to switch off, and then again to switch
             // on.
             EXPECT_FALSE(main().chkAggregate->isChecked());
             EXPECT_EQ(option("FilterAggregate"), 0);
             EXPECT_EQ(option("FilterGroupByYear"), -1); // the grouping stays
         }},
        {"mnuAggregateToYear",
         {},
         {},
         [](T&) { // the entry the popup already shows
             EXPECT_TRUE(main().chkAggregate->isChecked());
             EXPECT_EQ(option("FilterAggregate"), -1);
         }},
        {"mnuAggregateToPrograms", {}, {}, [](T&) { EXPECT_EQ(option("FilterAggregate"), 0); }},
        {"mnuAggregateToType", {}, {}, [](T&) { EXPECT_EQ(option("FilterGroupByType"), -1); }},
        {"mnuAggregateToDay", {}, [](T&) { choose("mnuAggregateToDay"); }},
        {"mnuAggregateToMonth",
         {},
         [](T&) { choose("mnuAggregateToMonth"); },
         [](T&) { EXPECT_EQ(option("FilterGroupByMonth"), -1); }},
        {"mnuAggregateToWeek", {}, [](T&) { choose("mnuViewsOff"); }},
        {"mnuSelectAll",
         {},
         {},
         [](T&) {
             // The first choice selects all rows of the list; the next row chooses the command
             // again and expects no selection.
             const fw::ListBox& list = *main().lstPrograms;
             EXPECT_EQ(list.SelCount(), list.ListCount());
         }},
        {"mnuSelectAll", {}, {}, [](T&) { EXPECT_EQ(main().lstPrograms->SelCount(), 0); }},
        {"mnuPrint",
         {},
         [](T&) { choose("mnuViewsOff"); },
         [](T& t) {
             // With all filters off, the command shows one dialog before the report chooser. The
             // next row sets a filter and expects the chooser without that dialog.
             EXPECT_EQ(text(t.titles()), "KV-Horatallee");
             expectChooserInRunMode();
         }},
        {"mnuPrint",
         {},
         [](T&) { main().chkViewExchanges->setChecked(true); },
         [](T& t) {
             EXPECT_EQ(t.answers->count(), 0);
             expectChooserInRunMode();
         }},
        {"mnuFilter", {}, {}, [](T&) { EXPECT_TRUE(frmFilter::instance().isVisible()); }},
        {"mnuFilter",
         {},
         {},
         [](T&) {
             // The filter window is also deleted later, so the pending deletion is carried out
             // before the check.
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             EXPECT_FALSE(frmFilter::exists());
         }},
        {"mnuBackward"},
        {"mnuForward"},
        {"mnuBudget",
         {},
         [](T&) { mdlMain::sgActiveProject = "Webseite"; },
         [](T&) {
             // The arrange step sets a project again because the rows on refusals above left none
             // active.
             EXPECT_TRUE(checked("mnuBudget"));
             EXPECT_TRUE(frmBud::exists() && frmBud::instance().isVisible());
         }},
        {"mnuBudget2",
         {},
         [](T&) { mdlMain::sgActiveProject.clear(); },
         [](T& t) {
             EXPECT_EQ(text(t.messages()),
                       "Sie haben kein Projekt ausgewählt! Sie können kein Budget erfassen!");
             // The row before left the budget window open, so this also checks that it is gone
             // after a refusal.
             EXPECT_FALSE(frmBud::exists());
         }},
        {"mnuBudget",
         {},
         [](T&) { mdlMain::sgActiveProjectSet = "Kunden"; },
         [](T& t) {
             // The project set stays active for the next row, which expects the calculation to
             // refuse for the same reason; the row after that clears it.
             EXPECT_EQ(text(t.messages()),
                       "In einer Projektgruppe kann kein Budget hinterlegt werden!");
         }},
        {"mnuCalculateActions",
         {},
         {},
         [](T& t) {
             EXPECT_EQ(text(t.messages()), "In einer Projektgruppe ist dies nicht möglich!");
         }},
        {"mnuCalculateActions",
         {},
         [](T&) { mdlMain::sgActiveProjectSet.clear(); }, // no project needed
         [](T&) {
             EXPECT_TRUE(frmCalculateActions::exists() &&
                         frmCalculateActions::instance().isVisible());
             frmCalculateActions::instance().close();
         }},
        {"mnuInfo",
         {},
         [](T&) { mdlMain::sgActiveProject = "Webseite"; },
         [](T&) {
             EXPECT_TRUE(checked("mnuInfo"));
             EXPECT_TRUE(frmInfo::exists() && frmInfo::instance().isVisible());
         }},
        {"mnuInfo",
         {},
         [](T&) {
             // The window of the row before is closed first, otherwise exists() below could not
             // show that the guard held it back.
             frmInfo::instance().close();
             storeOption("Password", "geheim", "Null");
             storeOption("SilentMode", "Null", "-1");
         },
         [](T&) {
             EXPECT_FALSE(frmInfo::exists());
             ASSERT_TRUE(frmPassword::exists());
             EXPECT_EQ(frmPassword::instance().sMode, "Info");
             // Removes the prompt at once, without answering it. The stored password remains, but
             // with Silent Mode back at 0 it guards nothing, so the rows below run unhindered.
             delete &frmPassword::instance();
             storeOption("SilentMode", "Null", "0");
         }},
        {"mnuArchive", {}, {}, [](T&) { EXPECT_TRUE(checked("mnuArchive")); }},
        {"mnuNewProject",
         {},
         {},
         [](T&) {
             // Three rows share this window: it opens for a project name, switches to the name of
             // a project set, and closes when the same command is chosen again.
             ASSERT_TRUE(frmNewProjName::exists());
             EXPECT_EQ(frmNewProjName::instance().windowTitle(), "Name des Projektes");
             EXPECT_EQ(frmNewProjName::instance().sMode, "ProjectName");
         }},
        {"mnuNewProjectSet",
         {},
         {},
         [](T&) { // open in the other mode: it takes the new one
             EXPECT_EQ(frmNewProjName::instance().windowTitle(), "Name der Projektgruppe");
             EXPECT_EQ(frmNewProjName::instance().sMode, "ProjectSet");
         }},
        {"mnuNewProjectSet",
         {},
         {},
         [](T&) { EXPECT_FALSE(mdlMain::IsWindowsOpen("Name der Projektgruppe")); }},
        {"mnuEditProjectSet",
         {},
         [](T&) { frmProjSwitch::instance().lstProjects->setListIndex(-1); },
         [](T& t) { EXPECT_EQ(text(t.messages()), kNoEntry); }},
        {"mnuDeleteEntryInProjectSwitch",
         {},
         {},
         [](T& t) { EXPECT_EQ(text(t.messages()), kNoEntry); }},
        {"mnuRenameEntryInProjectSwitch",
         {},
         {},
         [](T& t) { EXPECT_EQ(text(t.messages()), kNoEntry); }},
        {"mnuDeleteEntryInProjectSwitch",
         {},
         [](T&) { selectNavigatorRow(NavigatorRows::kProject); },
         [](T& t) { EXPECT_EQ(text(t.titles()), "Projekt löschen?"); }},
        {"mnuRenameEntryInProjectSwitch",
         {},
         {},
         [](T&) {
             // Works on the row that the delete command above had selected; the arrange step is
             // empty because that selection still holds.
             EXPECT_EQ(frmNewProjName::instance().windowTitle(), "Projekt umbenennen");
             EXPECT_EQ(frmNewProjName::instance().sMode, "RenameProject");
             // Closed so that the rename row for a project set opens the window in its own mode
             // and does not find this one.
             frmNewProjName::instance().close();
         }},
        {"mnuDeleteEntryInProjectSwitch",
         {},
         [](T&) { selectNavigatorRow(NavigatorRows::kSet); },
         [](T& t) { EXPECT_EQ(text(t.titles()), "Projektgruppe löschen?"); }},
        {"mnuRenameEntryInProjectSwitch",
         {},
         {},
         [](T&) {
             // The project set selected for the delete row just before is still the current one,
             // and the mode follows from its kind.
             EXPECT_EQ(frmNewProjName::instance().sMode, "RenameProjectSet");
             frmNewProjName::instance().close();
         }},
        {"mnuEditProjectSet",
         {},
         {},
         [](T&) {
             // Reads the name of the selected set from column 0, since the title of the window is
             // the fixed prefix followed by that name.
             const QString set = frmProjSwitch::instance().lstProjects->Cell(
                 frmProjSwitch::instance().lstProjects->ListIndex(), 0);
             EXPECT_TRUE(mdlMain::IsWindowsOpen(frmEditProjectSet::kTitlePrefix + set));
         }},
    };
    QStringList covered;
    // Each pass prepares, empties the records, chooses the command and then checks. A failed check
    // does not stop the loop, and the trace adds the command's name to the failure message.
    for (const Command& command : commands) {
        SCOPED_TRACE(command.name);
        covered << command.name;
        // Calling an empty std::function would throw, so rows without this step are skipped here.
        if (command.arrange)
            command.arrange(*this);
        forget();
        choose(command.name);
        EXPECT_EQ(text(seamCalls()), text(command.seams));
        if (command.check)
            command.check(*this);
        EXPECT_FALSE(frmErrorWindow::exists());
    }
    QStringList missing;
    // The reverse check: each command name the program has a handler for must occur in some row. A
    // newly bound command without a row fails here and is listed by name.
    for (const QString& name : App::instance().menuHandlerNames())
        if (!covered.contains(name))
            missing << name;
    EXPECT_EQ(text(missing), "");
}

// Every menu item that opens a window the access password guards asks the one guard: with a
// password and Silent Mode on, the prompt comes in the window's mode and the window stays shut.
TEST_F(MenuCommandsTest, EveryGuardedWindowOpensBehindThePasswordFromEveryItem) {
    struct Opener {
        const char* item;
        const char* mode;
        // Not a plain query: it reports whether the window was open and also closes it, so it may
        // be called only once per choice.
        std::function<bool()> opened; // and closes what opened
    };
    // Builds such a function from a test for existence and a closing action, both copied into the
    // result. The state is read before closing, and a window that is not there is left alone,
    // since asking for its instance could create one.
    const auto closing = [](auto exists, auto close) {
        return [=] {
            const bool open = exists();
            if (open)
                close();
            return open;
        };
    };
    // Deleting the window ends it at once, with no deletion left pending that the next item could
    // stumble over. The same function serves both items that open this window.
    const auto programs = closing(&frmProgs::exists, [] { delete &frmProgs::instance(); });
    const auto budget = closing(&frmBud::exists, [] { delete &frmBud::instance(); });
    const std::vector<Opener> openers = {
        {"mnuPrograms", "Programs", programs},
        {"mnuProgs", "Programs", programs},
        {"mnuCalculateActions", "CalculateActions",
         closing(&frmCalculateActions::exists, [] { delete &frmCalculateActions::instance(); })},
        {"mnuOptions", "Options",
         closing(&frmOptionsDialog::exists, [] { frmOptionsDialog::instance().close(); })},
        {"mnuInfo", "Info", closing(&frmInfo::exists, [] { frmInfo::instance().close(); })},
        {"mnuBudget", "Budget", budget},
        {"mnuBudget2", "Budget", budget},
    };
    struct Case {
        const char* password;
        const char* silentMode;
        bool guarded;
    };
    // Only the last case guards: a password is stored and Silent Mode is -1. With the same
    // password and Silent Mode at 0 the window opens directly. Each of the four cases runs through
    // seven items, which makes 28 choices.
    const Case cases[] = {
        {"Null", "-1", false},
        {"", "-1", false},
        {"geheim", "0", false},
        {"geheim", "-1", true},
    };
    // Without a project the budget refuses, and inside a project set both budget and calculation
    // refuse. Both are settled first so that only the password can keep a window shut.
    mdlMain::sgActiveProjectSet.clear();
    mdlMain::sgActiveProject = "Webseite";
    for (const Case& c : cases) {
        storeOption("Password", c.password, "Null");
        storeOption("SilentMode", "Null", c.silentMode);
        for (const Opener& opener : openers) {
            SCOPED_TRACE(std::string(opener.item) + " with password '" + c.password + "', silent " +
                         c.silentMode);
            forget();
            choose(opener.item);
            EXPECT_EQ(frmPassword::exists(), c.guarded);
            if (frmPassword::exists()) {
                // The mode tells the prompt which window it stands for, so two items for one
                // window must give the same mode.
                EXPECT_EQ(frmPassword::instance().sMode, opener.mode);
                delete &frmPassword::instance();
            }
            // Prompt and window exclude each other: the window must be open exactly when no guard
            // applies. The call also closes it, which readies the next item.
            EXPECT_EQ(opener.opened(), !c.guarded);
        }
    }
}

// Ctrl+Shift+B opens and closes the report editor; while it is open the three Edit items carry
// its captions and act on it, and the source's Ctrl+Z and Ctrl+A reach them.
TEST_F(MenuCommandsTest, WhileTheReportEditorIsOpenItsItemsActOnIt) {
    // Shortcuts work only in the active window, so the window is shown and activated and the
    // events are processed before the key is sent. The target may be a child of that window, such
    // as the source field.
    const auto pressOn = [](QWidget& window, QWidget& target, Qt::Key key,
                            Qt::KeyboardModifiers modifiers) {
        window.show();
        window.activateWindow();
        QCoreApplication::processEvents();
        QTest::keyClick(&target, key, modifiers);
    };
    pressOn(main(), main(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(frmReportEditor::exists());
    frmReportEditor& editor = frmReportEditor::instance();
    // Opening the editor relabels these items; the end of the test expects the usual captions
    // back.
    EXPECT_EQ(mnuRollback()->text(), "Letzte Aktion im Editor zurücknehmen");
    EXPECT_EQ(mnuSelectAll()->text(), "Den gesamten Source markieren");
    EXPECT_EQ(mnuPrograms()->text(), "Aktellen Bericht speichern");

    // Four typed characters and one Ctrl+Z leave "KLe", so one step takes back one character.
    // Ctrl+A then selects these three in the editor.
    QTest::keyClicks(editor.txtSourceCode, "KLen");
    pressOn(editor, *editor.txtSourceCode, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(editor.txtSourceCode->toPlainText(), "KLe");
    EXPECT_EQ(main().lstPrograms->SelCount(), 0);
    pressOn(editor, *editor.txtSourceCode, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(editor.txtSourceCode->textCursor().selectedText(), "KLe");

    // The name prompt is answered with its proposal.
    const QString saved = mdlMain::sgDatabasePath + "Reports/Ohne Titel.krpt";
    // The mark is cleared by hand, so that the check after the loop does not pass on an older
    // state.
    mnuProgs()->setChecked(false);
    for (const char* item : {"mnuProgs", "mnuPrograms"}) {
        SCOPED_TRACE(item);
        // Removing the file in both passes proves that each item saves by itself, not just the
        // first.
        QFile::remove(saved);
        // Ctrl+A left the text selected, and typing would replace it. The End key drops the
        // selection, so the first pass appends to "KLex" and the second to "KLexx", and each has
        // something new to save.
        QTest::keyClick(editor.txtSourceCode, Qt::Key_End);
        QTest::keyClicks(editor.txtSourceCode, "x");
        forget();
        choose(item);
        EXPECT_EQ(text(seamCalls()), "");
        EXPECT_TRUE(QFile::exists(saved));
        EXPECT_TRUE(editor.isSaved());
    }
    // While the editor is open these items save the report, so the window they open at other times
    // must not appear.
    EXPECT_FALSE(frmProgs::exists());
    EXPECT_TRUE(checked("mnuProgs"));

    // The same key combination closes the editor when pressed in the editor's own window. The
    // captions are compared only after the pending deletion has been carried out.
    pressOn(editor, *editor.txtSourceCode, Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmReportEditor::exists());
    EXPECT_EQ(mnuRollback()->text(), "Letzte Aktion im Aktionslog zurücknehmen");
    EXPECT_EQ(mnuSelectAll()->text(), "Alle Aktionen im Aktionslog markieren");
    EXPECT_EQ(mnuPrograms()->text(), "Stundensätze");
}

namespace {

// Ctrl+E as the user presses it on the main window: the key reaches the menu's shortcut.
void pressCtrlE() {
    // The event is sent directly and handled before sendEvent returns, so a question raised by the
    // key has been answered by the time the caller goes on.
    frmMainMenu& window = frmMainMenu::instance();
    window.show();
    window.activateWindow();
    QCoreApplication::processEvents();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier);
    QApplication::sendEvent(&window, &press);
}

// Counts the stored bookings with exactly this text; the text is bound as a parameter, so quotes
// or commas in it do no harm.
qint64 storedBookings(const QString& text) {
    return mdlMain::ActiveConnection()
        .scalar("SELECT COUNT(*) FROM T_SysActionLog WHERE sProgram = ?", {text})
        .toLongLong();
}

} // namespace

TEST_F(MenuCommandsTest, CtrlEOnTheMainWindowOpensANewBooking) {
    pressCtrlE();
    expectNewBooking("00:00:00");
    // With no unsaved booking in the way, the key must open the editor without a question.
    EXPECT_TRUE(answers->shown().isEmpty());
}

// A new booking over one typed and not saved: the user saves it, lets it go, or stays with it.
TEST_F(MenuCommandsTest, AnUnsavedBookingIsSavedDiscardedOrKeptAsAnswered) {
    // Each case names the button pressed and what must follow. "Speichern" stores one booking and
    // empties the editor, "Nicht speichern" stores none and empties it, "Abbrechen" stores none
    // and keeps the typed text.
    const struct {
        const char* button;
        bool saved;
        bool kept;
    } cases[] = {
        {"Speichern", true, false}, {"Nicht speichern", false, false}, {"Abbrechen", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        pressCtrlE();
        // The button's name makes the text different in each pass, so the count in the database
        // cannot pick up a booking from another case.
        const QString typed = QStringLiteral("Ungesichert, %1").arg(c.button);
        frmEditData::instance().txtProgram->insertPlainText(typed);
        ASSERT_TRUE(frmEditData::instance().bTextChanged);
        // As in forget(), the old answerer has to go before the new one is made. The new one
        // presses the button whose caption equals the case's text.
        answers.reset();
        answers = std::make_unique<DialogAnswers>([&c](QDialog& question) {
            for (QPushButton* button : question.findChildren<QPushButton*>())
                if (button->text() == QString::fromUtf8(c.button))
                    button->click();
        });
        // The second press finds the typed text unsaved, which raises the question.
        pressCtrlE();
        // Must be fatal, because the next line reads the first dialog shown.
        ASSERT_EQ(answers->count(), 1);
        EXPECT_EQ(answers->shown()[0].title, "Buchung speichern?");
        EXPECT_TRUE(answers->allText().contains(
            "Die aktuelle Buchung wurde noch nicht gespeichert. Wollen Sie die Änderungen "
            "speichern?"));
        EXPECT_EQ(storedBookings(typed), c.saved ? 1 : 0);
        ASSERT_TRUE(frmEditData::exists());
        const frmEditData& editor = frmEditData::instance();
        EXPECT_TRUE(editor.isVisible());
        EXPECT_EQ(editor.bookingText(), c.kept ? typed : QString());
        // Only the kept booking still counts as changed; after saving or discarding, the editor is
        // ready for a new one.
        EXPECT_EQ(editor.bTextChanged, c.kept);
        // Closes the editor, so that the next pass starts with a new one and not with leftover
        // text.
        mdlMain::CloseEditData();
    }
}

// The quit closes the editor, which asks about its unsaved report, and deletes its two snapshot
// files; nothing else of the report folder goes.
TEST_F(MenuCommandsTest, QuittingAsksForTheEditorsReportAndDeletesItsSnapshotsOnly) {
    mdlMain::ShowReportEditor();
    // Typing makes the report unsaved, which brings up the question on quitting, and the assertion
    // further down shows that the " Rollback" snapshot exists by then.
    QTest::keyClicks(frmReportEditor::instance().txtSourceCode, "KLen");
    const QString reports = mdlMain::sgDatabasePath + "Reports/";
    // The snapshots have a leading space in their names. " Reload" is created by hand as one of
    // them, while "Rollback" and "Reload Resources" are lookalikes that a loosely written deletion
    // would take along.
    for (const char* name : {" Reload", "Rollback", "Reload Resources"}) {
        QFile file(reports + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // Without this, the later check that the file is gone would also pass if it had never been
    // there.
    ASSERT_TRUE(QFile::exists(reports + " Rollback"));
    // Runs the quit within the test; the empty exit hook from SetUp lets control come back here
    // for the checks on the folder.
    App::instance().closeOnce();
    EXPECT_EQ(text(titles()), "Bericht speichern?");
    EXPECT_FALSE(QFile::exists(reports + " Rollback"));
    EXPECT_FALSE(QFile::exists(reports + " Reload"));
    EXPECT_TRUE(QFile::exists(reports + "Rollback"));
    EXPECT_TRUE(QFile::exists(reports + "Reload Resources"));
    EXPECT_TRUE(QFile::exists(reports + "Rechnung.krpt"));
}
