#include "app/App.h"
#include "app/ProgramEnd.h"
#include "app/frmAbout.h"
#include "app/frmAboutKV.h"
#include "app/frmErrorWindow.h"
#include "booking/frmAddEntrys.h"
#include "booking/frmCalendar.h"
#include "booking/frmEditData.h"
#include "calc/frmAddCost.h"
#include "calc/frmBud.h"
#include "calc/frmCalculateActions.h"
#include "calc/frmTemplates.h"
#include "common/mdlMain_messages.h"
#include "confirm/frmYesNo.h"
#include "confirm/mdlKernelExtensionsDesktop_confirm.h"
#include "db/mdlMain_database.h"
#include "exchange/frmMainKVHTConvert.h"
#include "fw/Canvas.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/Desktop.h"
#include "mainwindow/copymove/frmCopyMove.h"
#include "mainwindow/filter/frmFilter.h"
#include "mainwindow/frmMainMenu.h"
#include "plugins/frmStartInfo.h"
#include "prices/frmAddProg.h"
#include "prices/frmCopyPrice.h"
#include "prices/frmEditProg.h"
#include "prices/frmProgs.h"
#include "projects/ProjectList.h"
#include "projects/frmEditProjectSet.h"
#include "projects/frmInfo.h"
#include "projects/frmNewProjName.h"
#include "projects/frmProjSwitch.h"
#include "recording/frmControlWindow.h"
#include "settings/frmOptionsDialog.h"
#include "support/CaptionFit.h"
#include "support/DialogAnswers.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTabBar>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Every window of the program, started as a user starts it, on the sample data. Each window's
// captions, labels, check boxes and buttons must show their whole text at the window's size in
// the fonts of this machine, and no control may cover another's text.
class CaptionsFitTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        // The clock stands still at 10:15 on 9 March 2026, so text built from fw::Clock has the
        // same width in each run.
        fw::Clock::setSource([] { return QDateTime(QDate(2026, 3, 9), QTime(10, 15)); });
        App::setEventLoopExit([] {});
        // Reports success without opening anything, so no browser or file manager starts during
        // the test.
        fw::Desktop::setOpener([](const QUrl&) { return true; });
        // Has to be in place before Event_Open(): a modal dialog during the start would otherwise
        // wait for an answer that never comes.
        answers = std::make_unique<DialogAnswers>();
        App::instance().Event_Open();
    }
    void TearDown() override {
        endProgramRun();
        answers.reset();
        fw::Desktop::setOpener({});
        App::setEventLoopExit({});
        fw::Clock::setSource({});
        TempHome::TearDown();
    }

    // Held by pointer so that answered() can destroy one answerer and create another in the middle
    // of the test.
    std::unique_ptr<DialogAnswers> answers;
};

// A window shown as its opener shows it, measured at its size.
QStringList shown(QWidget& window) {
    window.show();
    // Showing a window only queues part of its layout and resize work; handling those events first
    // lets the measurement see the final sizes.
    QApplication::processEvents();
    return clippedCaptions(window);
}

// A modal window is measured while the program waits for its answer.
QStringList answered(std::unique_ptr<DialogAnswers>& answers, const std::function<void()>& show) {
    QStringList clipped;
    // Assignment alone is not enough: make_unique would build the new answerer before the old one
    // is released, and both would exist at once.
    answers.reset(); // the old answerer leaves before the new one comes
    answers = std::make_unique<DialogAnswers>([&](QDialog& dialog) {
        // Measured before the default button is pressed, because the answer closes the dialog.
        clipped << clippedCaptions(dialog);
        DialogAnswers::pressDefault(dialog);
    });
    // Blocks until the dialog has been answered, so the findings are already collected when it
    // returns.
    show();
    return clipped;
}

// Long enough to need the room a window has for them.
const QString kLongProject = QStringLiteral("Kundenprojekt Müller Großhandel Nord");
const QString kLongDocument =
    QStringLiteral("LibreOffice Writer - Angebot Müller Großhandel Nord 2026.odt");
// Used once in the message box, twice in a row in the yes/no window, and twelve times in the rows
// whose text must outgrow the screen.
const QString kUnwritable = QStringLiteral(
    "Die Projektdatenbank „/home/benutzer/Documents/KV-HT Datenbanken/HortalProjects.ht“ kann "
    "nicht beschrieben werden. Der Ordner „/home/benutzer/Documents/KV-HT Datenbanken“ ist "
    "schreibgeschützt; die Datenbank legt dort beim Schreiben eine Hilfsdatei an. Damit keine "
    "Änderungen verloren gehen, wird KV-Horatally beendet. Bitte geben Sie die Datei und ihren "
    "Ordner zum Schreiben frei und starten Sie KV-Horatally erneut.");

// The main window on a sample project of programs and activities, whose totals show their icon
// beside "Summe:".
QStringList mainWindowWithTotalsIcon() {
    const QString project = QStringLiteral("Mitarbeiter2");
    ProjectList& list = *frmProjSwitch::instance().lstProjects;
    // Runs from the bottom up because expanding a row makes its children appear below it: opening
    // row 3 moves the rows after it, while rows 2 to 0, still to be visited, keep their numbers.
    for (int row = list.ListCount() - 1; row >= 0; --row) {
        if (list.Cell(row, 1) == "True")
            list.setExpanded(row, true);
    }
    // The count is read afresh, since the expansion above adds rows. Checking column 1 for "False"
    // keeps an expandable row of the same name from being clicked.
    for (int row = 0; row < list.ListCount(); ++row) {
        if (list.Cell(row, 0) == project && list.Cell(row, 1) == "False")
            frmProjSwitch::instance().lstProjects_CellClick(row, false);
    }
    frmMainMenu& window = frmMainMenu::instance();
    QStringList clipped = shown(window);
    // Without this check, a window lacking the icon would pass although the case this row exists
    // for was never measured.
    if (window.canSum->isHidden())
        clipped << QStringLiteral("the totals icon is not shown for ") + project;
    return clipped;
}

// The settings window, tab by tab.
QStringList optionsTabs() {
    frmOptionsDialog& window = frmOptionsDialog::instance();
    QStringList clipped;
    for (int tab = 0; tab < window.tabOptionsDialog->count(); ++tab) {
        // A tab widget shows only its current page, so each page has to be brought to the front
        // before it can be measured.
        window.tabOptionsDialog->setCurrentIndex(tab);
        for (const QString& line : shown(window))
            clipped << window.tabOptionsDialog->tabText(tab) + ": " + line;
    }
    // Every tab caption is shown whole beside the others.
    if (window.tabOptionsDialog->sizeHint().width() > window.tabOptionsDialog->width())
        clipped << QStringLiteral("the tab captions are wider than the tab panel");
    window.close();
    return clipped;
}

// The name appears only in the failure message. The answerer is passed by reference because a
// modal row replaces it.
struct Window {
    const char* name;
    std::function<QStringList(std::unique_ptr<DialogAnswers>&)> measure;
};

// One row per window; a new window joins the test by a row here. The hidden sound player
// (frmSound) shows nothing and has no row.
const std::vector<Window>& windows() {
    using A = std::unique_ptr<DialogAnswers>;
    // Built once, on the first call. The lambdas fetch their windows only when run, so building
    // the table opens none. Order matters: the plain frmMainMenu row comes before the one that
    // selects a project in the same window.
    static const std::vector<Window> all = {
        {"frmMainMenu", [](A&) { return shown(frmMainMenu::instance()); }},
        {"frmMainMenu with the totals icon", [](A&) { return mainWindowWithTotalsIcon(); }},
        {"frmProjSwitch", [](A&) { return shown(frmProjSwitch::instance()); }},
        {"frmControlWindow",
         [](A&) {
             // The long texts go in before the window is shown, because shown() measures straight
             // away.
             frmControlWindow& window = frmControlWindow::instance();
             window.lblProjectName->setText(kLongProject);
             window.lblProgramName->setText(kLongDocument);
             return shown(window);
         }},
        {"frmAbout", [](A&) { return shown(frmAbout::instance()); }},
        {"frmAboutKV", [](A&) { return shown(frmAboutKV::instance()); }},
        {"frmErrorWindow", [](A&) { return shown(frmErrorWindow::instance()); }},
        {"frmStartInfo", [](A&) { return shown(frmStartInfo::instance()); }},
        {"frmInfo", [](A&) { return shown(frmInfo::instance()); }},
        {"frmNewProjName",
         [](A&) {
             frmNewProjName::instance().sMode = QStringLiteral("ProjectName");
             return shown(frmNewProjName::instance());
         }},
        {"frmEditProjectSet", [](A&) { return shown(frmEditProjectSet::instance()); }},
        {"frmFilter", [](A&) { return shown(frmFilter::instance()); }},
        {"frmCopyMove", [](A&) { return shown(frmCopyMove::instance()); }},
        {"frmEditData", [](A&) { return shown(frmEditData::instance()); }},
        {"frmAddEntrys", [](A&) { return shown(frmAddEntrys::instance()); }},
        {"frmCalendar", [](A&) { return shown(frmCalendar::instance()); }},
        {"frmTemplates", [](A&) { return shown(frmTemplates::instance()); }},
        {"frmAddCost", [](A&) { return shown(frmAddCost::instance()); }},
        {"frmBud", [](A&) { return shown(frmBud::instance()); }},
        {"frmCalculateActions", [](A&) { return shown(frmCalculateActions::instance()); }},
        {"frmProgs", [](A&) { return shown(frmProgs::instance()); }},
        {"frmAddProg", [](A&) { return shown(frmAddProg::instance()); }},
        {"frmEditProg", [](A&) { return shown(frmEditProg::instance()); }},
        {"frmCopyPrice", [](A&) { return shown(frmCopyPrice::instance()); }},
        {"frmOptionsDialog", [](A&) { return optionsTabs(); }},
        {"frmMainKVHTConvert", [](A&) { return shown(frmMainKVHTConvert::instance()); }},
        {"frmMessagebox",
         [](A& answers) {
             return answered(answers, [] {
                 mdlMain::MsgBox(true, kUnwritable, QString(), QStringLiteral("KV-Horatally"));
             });
         }},
        {"frmYesNo",
         [](A& answers) {
             return answered(answers, [] {
                 // Two copies with no space between them, so the text is twice as long as in the
                 // message box row.
                 mdlKernelExtensionsDesktop::DisplayMessageYesNo(kUnwritable + kUnwritable,
                                                                 QStringLiteral("KV-Horatally"),
                                                                 QString(), QString());
             });
         }},
        // Longer than the screen is tall: the text scrolls.
        {"frmMessagebox, longer than the screen",
         [](A& answers) {
             return answered(answers, [] {
                 // The space after each copy leaves a place to break the line between repetitions.
                 mdlMain::MsgBox(true, (kUnwritable + ' ').repeated(12), QString(),
                                 QStringLiteral("KV-Horatally"));
             });
         }},
        {"frmYesNo, longer than the screen",
         [](A& answers) {
             return answered(answers, [] {
                 mdlKernelExtensionsDesktop::DisplayMessageYesNo((kUnwritable + ' ').repeated(12),
                                                                 QStringLiteral("KV-Horatally"),
                                                                 QString(), QString());
             });
         }},
    };
    return all;
}

// A single test for the whole table, so the program starts only once.
TEST_F(CaptionsFitTest, EveryTextOfEveryWindowFitsItsControl) {
    for (const Window& window : windows()) {
        const QStringList clipped = window.measure(answers);
        // EXPECT rather than ASSERT: a window that fails does not keep the later ones from being
        // measured. The message gives the window's name, then one indented line per finding.
        EXPECT_TRUE(clipped.isEmpty())
            << window.name << ":\n  " << clipped.join(QStringLiteral("\n  ")).toStdString();
    }
}

} // namespace
