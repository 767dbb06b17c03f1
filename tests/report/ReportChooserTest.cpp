#include "report/ReportWindowsFixture.h"

#include "confirm/frmYesNo.h"
#include "fw/DatabaseError.h"
#include "fw/ListBox.h"
#include "fw/PageSurface.h"
#include "mainwindow/frmMainMenu.h"
#include "mainwindow/mdlMain_windows.h"
#include "report/authoring/ReportCanvas.h"
#include "report/authoring/ReportChooserHooks.h"
#include "report/authoring/frmReportEditor.h"
#include "report/authoring/frmReports.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "support/ContextMenuClick.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QString kCaption = QStringLiteral("Vorschau anhand der aktuellen Druckereinstellungen");
const QString kNoData = QStringLiteral(
    "Vorschau (Es sind keine Daten im Aktionslog und dies kann sich auf die Vorschau auswirken!)");

// The chooser over a report folder of templates and other entries; the printing of the view
// above it is recorded.
class ReportChooserTest : public ReportWindowsFixture {
protected:
    void SetUp() override {
        ReportWindowsFixture::SetUp();
        writeTemplate(QStringLiteral("Rechnung.krpt"),
                      {QStringLiteral("KDrawString \"Rechnung <KVHT-Subject>\", 20, 40")});
        writeTemplate(QStringLiteral("angebot.KRPT"), {QStringLiteral("KDrawLine 1, 1, 90, 90")});
        writeTemplate(QStringLiteral("Alt.krpt.bak"), {QStringLiteral("// alt")});
        writeTemplate(QStringLiteral("Notizen.txt"), {QStringLiteral("nichts")});
        QDir().mkpath(reports() + QStringLiteral("Rechnung Resources"));
        QDir().mkpath(reports() + QStringLiteral("Ordner.krpt"));
        ReportChooserHooks::hooks().PrintActualView.set([this](const QString& name, bool preview) {
            printed << QStringLiteral("%1 %2").arg(name, preview ? "preview" : "print");
            if (!preview)
                return;
            fw::PageSurface* page = ReportChooserHooks::hooks().PreviewPage();
            ASSERT_NE(page, nullptr);
            page->DrawString(QStringLiteral("Stundenzettel"), 10, 20, 0);
        });
    }
    void TearDown() override {
        ReportChooserHooks::hooks().PrintActualView.set({});
        ReportWindowsFixture::TearDown();
    }

    static frmReports& show(bool edit = false, bool remove = false) {
        frmReports& window = frmReports::instance();
        window.bEdit = edit;
        window.bDelete = remove;
        window.show();
        return window;
    }
    static QStringList rows(const frmReports& window) {
        QStringList all;
        for (int row = 0; row < window.lstReportFiles->ListCount(); ++row)
            all << window.lstReportFiles->Cell(row, 0);
        return all;
    }
    static int rowOf(const frmReports& window, const QString& name) {
        return int(rows(window).indexOf(name));
    }
    // A click on the row: selected, then the cell click.
    static void click(frmReports& window, const QString& name) {
        const int row = rowOf(window, name);
        window.lstReportFiles->setListIndex(row);
        window.lstReportFiles_CellClick(row, 0);
    }
    static void doubleClick(frmReports& window, const QString& name) {
        window.lstReportFiles->setListIndex(rowOf(window, name));
        window.lstReportFiles_DoubleClick();
    }
    static void shot(frmReports& window) {
        EXPECT_TRUE(window.tiRender->isActive());
        window.tiRender->stop();
        window.tiRender_Action();
    }
    // The chooser as the menu command opens it, drawn on the screen, its preview timer without
    // its delay: the user's keys and clicks come between its shots all the same.
    static frmReports& open() {
        mdlMain::ShowReports();
        frmReports& window = frmReports::instance();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.tiRender->setInterval(0);
        return window;
    }
    // Waits until the preview timer has fired and the page it drew is shown.
    static bool previewShown(frmReports& window) {
        return QTest::qWaitFor(
            [&window] {
                return !window.tiRender->isActive() && !window.canPreview->shownPage().isNull();
            },
            60000);
    }
    static void gone() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmReports::exists());
    }

    QStringList printed;
};

} // namespace

TEST_F(ReportChooserTest, EachModeHasItsPromptAndRows) {
    const QStringList templates = {"Alt.krpt.bak", "angebot.KRPT", "Rechnung.krpt"};
    struct Case {
        bool edit, remove;
        const char* prompt;
        QStringList rows;
    } cases[] = {
        {false, false, "Welcher Bericht soll erstellt werden?",
         QStringList{"Stundenzettel"} + templates},
        {true, false, "Welcher Bericht soll geladen werden?", templates},
        {true, true, "Welcher Bericht soll gelöscht werden?", templates},
        {false, true, "Welcher Bericht soll erstellt werden?",
         QStringList{"Stundenzettel"} + templates},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        frmReports& window = show(c.edit, c.remove);
        EXPECT_EQ(window.windowTitle(), "Report wählen");
        EXPECT_EQ(window.lblInfo->text(), c.prompt);
        EXPECT_EQ(rows(window), c.rows);
        EXPECT_EQ(window.lstReportFiles->ListIndex(), -1);
        window.close();
        gone();
    }
}

TEST_F(ReportChooserTest, ASingleTemplateIsListedAndAMissingFolderListsOnlyTheTimeSheet) {
    for (const QString& name : QDir(reports()).entryList(QDir::Files))
        QFile::remove(reports() + name);
    writeTemplate(QStringLiteral("Einzig.krpt"), {});
    EXPECT_EQ(rows(show()), (QStringList{"Stundenzettel", "Einzig.krpt"}));
    frmReports::instance().close();
    gone();
    QDir(reports()).removeRecursively();
    EXPECT_EQ(rows(show()), QStringList{"Stundenzettel"});
}

TEST_F(ReportChooserTest, ADoubleClickHandsTheReportOnAndClosesTheChooser) {
    doubleClick(show(), "Rechnung.krpt");
    EXPECT_EQ(printed, QStringList{"Rechnung.krpt print"});
    gone();

    doubleClick(show(true), "angebot.KRPT");
    ASSERT_TRUE(frmReportEditor::exists());
    EXPECT_EQ(frmReportEditor::instance().sActiveReport, "angebot.KRPT");
    frmReportEditor::instance().close();
    gone();

    // A refused deletion closes the chooser too; the template stays.
    frmReports& remove = show(true, true);
    QString question;
    answers.reset();
    answers = std::make_unique<DialogAnswers>([&question](QDialog& dialog) {
        auto* yesNo = qobject_cast<frmYesNo*>(&dialog);
        ASSERT_NE(yesNo, nullptr);
        question = yesNo->windowTitle() + "|" + yesNo->lblMessage->text().trimmed() + "|" +
                   yesNo->sMode + "|" + yesNo->sParameter;
        yesNo->cmdBreak->click();
    });
    doubleClick(remove, "Rechnung.krpt");
    EXPECT_EQ(question, "Bericht löschen?|Wollen Sie diesen Bericht wirklich löschen? Achtung! "
                        "Dies kann nicht mehr rückgängig gemacht werden!|DeleteReport|"
                        "Rechnung.krpt");
    EXPECT_TRUE(QFile::exists(reports() + "Rechnung.krpt"));
    gone();

    // Without a selection a double-click does nothing.
    frmReports& none = show();
    none.lstReportFiles_DoubleClick();
    EXPECT_TRUE(frmReports::exists() && none.isVisible());
    EXPECT_EQ(printed.size(), 1);
}

TEST_F(ReportChooserTest, AClickSizesTheWindowToThePageAndTheShotDrawsTheRowSelectedThen) {
    frmMainMenu::instance().lstPrograms->DeleteAllRows();
    frmReports& window = show();
    click(window, "Rechnung.krpt");
    // The default page: A4 with half-inch margins, 523 x 770 points.
    EXPECT_EQ(window.size(), QSize(523 + 276 + 50, 770 + 60));
    EXPECT_EQ(window.canPreview->size(), QSize(523 + 13, 770 + 1));
    EXPECT_TRUE(window.canPreview->shownPage().isNull()); // nothing drawn in the click
    EXPECT_EQ(window.fraPreview->title(), kNoData);

    // Another row is selected before the shot: the shot draws that one.
    window.lstReportFiles->setListIndex(rowOf(window, "Stundenzettel"));
    shot(window);
    EXPECT_EQ(printed, QStringList{"Stundenzettel preview"});
    EXPECT_TRUE(drawn(window.canPreview->shownPage()));

    click(window, "Rechnung.krpt");
    shot(window);
    EXPECT_EQ(window.reportName(), "Rechnung.krpt");
    EXPECT_TRUE(drawn(window.canPreview->shownPage()));
    EXPECT_EQ(subjectsAsked, 0); // a preview asks nothing
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join('|').toStdString();

    // A key release changes no caption; a click with rows in the main list does.
    frmMainMenu::instance().lstPrograms->AddRow({"Buchung"});
    window.lstReportFiles_KeyUp();
    EXPECT_EQ(window.fraPreview->title(), kNoData);
    click(window, "angebot.KRPT");
    EXPECT_EQ(window.fraPreview->title(), kCaption);
    window.tiRender->stop();

    // Coming back rebuilds the list and drops the selection; size and caption stay.
    const QSize size = window.size();
    window.Event_Activate();
    EXPECT_EQ(window.lstReportFiles->ListIndex(), -1);
    EXPECT_EQ(window.size(), size);
    EXPECT_EQ(window.fraPreview->title(), kCaption);

    // Without a selection neither a key release nor the shot does anything.
    window.lstReportFiles_KeyUp();
    EXPECT_FALSE(window.tiRender->isActive());
    window.tiRender_Action();
    EXPECT_EQ(printed.size(), 1);
}

TEST_F(ReportChooserTest, ABrokenTemplateDrawsNothingTellsNothingAndTheChooserGoesOn) {
    writeTemplate("Rechnung.krpt", {QString::fromLatin1("KDrawString \"a\x01\", 20, 40")});
    frmReports& window = show();
    click(window, "Rechnung.krpt");
    shot(window);
    EXPECT_FALSE(drawn(window.canPreview->shownPage()));
    click(window, "angebot.KRPT");
    shot(window);
    EXPECT_TRUE(drawn(window.canPreview->shownPage()));
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join('|').toStdString();
}

// A preview that an error ends (the database lost under it) leaves the chooser drawing the row
// chosen next.
TEST_F(ReportChooserTest, APreviewEndedByAnErrorLeavesTheNextRowDrawing) {
    ReportChooserHooks::hooks().PrintActualView.set([](const QString&, bool) {
        throw fw::DatabaseError(QStringLiteral("keine Verbindung zur Projektdatenbank"), 21);
    });
    frmReports& window = show();
    click(window, "Stundenzettel");
    EXPECT_THROW(shot(window), fw::DatabaseError);
    click(window, "angebot.KRPT");
    shot(window);
    EXPECT_TRUE(drawn(window.canPreview->shownPage()));
}

TEST_F(ReportChooserTest, ClosingOrClickingDuringTheRenderFreesNothingInUse) {
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("KDrawString \"Zeile %1\", 20, %2").arg(i).arg(20 + i);
    writeTemplate(QStringLiteral("Rechnung.krpt"), lines);
    frmReports& window = show();
    click(window, "Rechnung.krpt");
    window.tiRender->stop();
    bool closed = false;
    QTimer::singleShot(0, &window, [&window, &closed] {
        window.lstReportFiles_CellClick(0, 0);
        window.close();
        closed = true;
    });
    window.tiRender_Action();
    EXPECT_TRUE(closed); // while the run went on
    gone();
}

// A report long enough to be drawn while the user goes on: Ctrl+P, a click on the first row, Down,
// and Down again while the row before is drawn; the timer of the second fires inside that run.
// The run ends as it began, and then the row chosen last is drawn.
TEST_F(ReportChooserTest, MovingOnWhileAPreviewIsDrawnShowsTheRowChosenLast) {
    writeTemplate(QStringLiteral("Alt.krpt.bak"), longTemplate());
    frmReports& window = open();
    fw::ListBox* list = window.lstReportFiles;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, pointOf(*list, 0));
    ASSERT_TRUE(previewShown(window));
    EXPECT_EQ(printed, QStringList{"Stundenzettel preview"});
    QTest::keyClick(list, Qt::Key_Down);
    ASSERT_TRUE(insideRender(*window.tiRender, [&] {
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_TRUE(fired(*window.tiRender));
    }));
    ASSERT_TRUE(previewShown(window));
    EXPECT_EQ(window.reportName(), "angebot.KRPT");
    const QImage shown = window.canPreview->shownPage();
    EXPECT_TRUE(drawn(shown));

    // The same page as a click on that row alone shows.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, pointOf(*list, 2));
    ASSERT_TRUE(previewShown(window));
    EXPECT_EQ(window.canPreview->shownPage(), shown);
    EXPECT_EQ(printed, QStringList{"Stundenzettel preview"});
}

// A double-click while a preview is drawn prints that report and closes the chooser; the run
// frees nothing it uses.
TEST_F(ReportChooserTest, ADoubleClickWhileAPreviewIsDrawnPrintsAndCloses) {
    writeTemplate(QStringLiteral("Alt.krpt.bak"), longTemplate());
    frmReports& window = open();
    fw::ListBox* list = window.lstReportFiles;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, pointOf(*list, 1));
    ASSERT_TRUE(insideRender(*window.tiRender, [list] {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, pointOf(*list, 2));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, pointOf(*list, 2));
    }));
    EXPECT_EQ(printed, QStringList{"angebot.KRPT print"});
    gone();
}

TEST_F(ReportChooserTest, OnASmallScreenTheWindowStaysWithinIt) {
    mdlMain::setScreenSource([](const QWidget&) {
        return mdlMain::ScreenArea{{0, 0, 800, 600}, {0, 0, 800, 600}};
    });
    frmReports& window = show();
    click(window, "angebot.KRPT");
    EXPECT_TRUE(QRect(0, 0, 800, 600).contains(window.geometry()))
        << window.geometry().x() << "," << window.geometry().y() << " " << window.geometry().width()
        << "x" << window.geometry().height();
    shot(window);
    const QImage page = window.canPreview->shownPage();
    EXPECT_LE(page.height(), window.canPreview->height());
    EXPECT_TRUE(drawn(page));
}

TEST_F(ReportChooserTest, TheMenuCommandOpensTheChooserInRunModeAndBringsAnOpenOneForward) {
    mdlMain::ShowReports();
    ASSERT_TRUE(frmReports::exists());
    frmReports& window = frmReports::instance();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.lblInfo->text(), "Welcher Bericht soll erstellt werden?");
    window.close();
    gone();
    mdlMain::ShowReportsToDelete();
    mdlMain::ShowReports(); // the open chooser keeps its mode
    EXPECT_EQ(frmReports::instance().lblInfo->text(), "Welcher Bericht soll gelöscht werden?");
}
