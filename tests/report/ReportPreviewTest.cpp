/*
 * Drives the report preview window through its whole life: opening, timed rendering, the question
 * for the subject, storing its place and closing. The tests either step the render by hand or let
 * its timer start it. Runs let events through, so zero timers and the subject window's answer are
 * used to act in the middle of one. A closed window lives on until its deferred delete is
 * delivered, which the tests do themselves before asking whether it still exists.
 */
#include "report/ReportWindowsFixture.h"

#include "db/mdlMain_options.h"
#include "fw/DatabaseError.h"
#include "fw/PreviewPages.h"
#include "fw/PrinterSetup.h"
#include "mainwindow/mdlMain_windows.h"
#include "report/authoring/ReportCanvas.h"
#include "report/authoring/frmReportPreview.h"
#include "report/authoring/frmSubject.h"
#include "report/authoring/mdlKernelExtensionsDesktop_reports.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "report/engine/CReportGenerator.h"
#include "report/engine/ReportDialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class ReportPreviewTest : public ReportWindowsFixture {
protected:
    void SetUp() override {
        ReportWindowsFixture::SetUp();
        // The subject token makes a run ask for the subject; a template without it, such as
        // longTemplate(), opens no subject window.
        writeTemplate(QStringLiteral("Rechnung.krpt"),
                      {QStringLiteral("KDrawString \"Betreff: <KVHT-Subject>\", 20, 40")});
    }

    static frmReportPreview& open(int width = 595, int height = 842) {
        frmReportPreview::Open(QStringLiteral("Rechnung.krpt"), page(width, height));
        return frmReportPreview::instance();
    }
    // An activation followed by its render.
    static void activate(frmReportPreview& window) {
        window.Event_Activate();
        EXPECT_TRUE(window.tiRender->isActive());
        // The render is called by hand so that it runs at once, and an error it throws reaches the
        // test rather than the event loop. As the timer is stopped first, a timer found active
        // afterwards was armed during the render.
        window.tiRender->stop();
        window.tiRender_Action();
    }
    // Replaces the fixture's large screen until TearDown. Call it before open(), which places and
    // sizes the window.
    static void screen(QRect available) {
        mdlMain::setScreenSource([available](const QWidget&) {
            return mdlMain::ScreenArea{available, available};
        });
    }
    static double option(const char* name) {
        return mdlMain::LoadOptionDouble(0, QString::fromLatin1(name));
    }
};

} // namespace

TEST_F(ReportPreviewTest, TheWindowTakesThePageAndListsItselfWhileOpen) {
    frmReportPreview& window = open();
    EXPECT_EQ(window.windowTitle(), "Vorschau auf die letzte Seite");
    EXPECT_STREQ(window.metaObject()->className(), "frmReportPreview"); // the hand-over's name
    // The page height of 842 plus 50 for the button gives 892. The canvas is 1 wider and 11 higher
    // than the page, 596 x 853.
    EXPECT_EQ(window.size(), QSize(595, 892));
    EXPECT_EQ(window.canPreview->geometry(), QRect(-1, 0, 596, 853));
    const QRect ok = window.cmdOk->geometry();
    // QRect::right() and bottom() give the last pixel inside, so 1 more is taken off to get the
    // real gap to the window's edge.
    EXPECT_EQ(window.width() - ok.right() - 1, 20);
    EXPECT_EQ(window.height() - ok.bottom() - 1, 13);
    EXPECT_TRUE(window.cmdOk->isDefault());
    EXPECT_EQ(windowEntries(), QStringList{"mnu_Vorschau_auf_die_letzte_Seite"});

    // Escape does nothing, Return presses OK.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&window, &escape);
    EXPECT_TRUE(frmReportPreview::exists() && window.isVisible());
    QKeyEvent ret(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(window.cmdOk, &ret);
    // Closing leaves the deletion posted, and no event loop runs here to deliver it; without this
    // line exists() would still be true.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmReportPreview::exists());
    EXPECT_TRUE(windowEntries().isEmpty());
}

TEST_F(ReportPreviewTest, OnlyTheFirstRenderAsksForTheSubject) {
    frmReportPreview& window = open();
    activate(window);
    EXPECT_EQ(subjectsAsked, 1);
    EXPECT_TRUE(drawn(window.canPreview->shownPage()));
    EXPECT_EQ(window.canPreview->shownPage().size(), QSize(595, 842));
    activate(window);
    activate(window);
    EXPECT_EQ(subjectsAsked, 1);
    EXPECT_TRUE(drawn(window.canPreview->shownPage()));
    EXPECT_TRUE(dialogs.isEmpty()) << dialogs.join('|').toStdString();
}

// The cancelled question counts as asked: the second activation draws, and the count stays at 1.
TEST_F(ReportPreviewTest, ACancelledSubjectDrawsNothingAndTheNextActivationDrawsWithoutAsking) {
    onSubject = [](frmSubject& subject) { subject.cmdBreak->click(); };
    frmReportPreview& window = open();
    activate(window);
    EXPECT_FALSE(drawn(window.canPreview->shownPage()));
    activate(window);
    EXPECT_EQ(subjectsAsked, 1);
    EXPECT_TRUE(drawn(window.canPreview->shownPage()));
}

// A render that an error ends (the database lost under it) leaves the window drawing the next.
TEST_F(ReportPreviewTest, ARenderEndedByAnErrorLeavesTheNextActivationDrawing) {
    // Throws where the subject window would open, in the middle of the render. A mark for a render
    // under way that survived the error would keep the next activation from drawing.
    ReportDialogs::askSubject().set([](CReportGenerator&) {
        throw fw::DatabaseError(QStringLiteral("keine Verbindung zur Projektdatenbank"), 21);
    });
    frmReportPreview& window = open();
    EXPECT_THROW(activate(window), fw::DatabaseError);
    ReportDialogs::askSubject().set(mdlMain::AskReportSubject);
    activate(window);
    EXPECT_TRUE(drawn(window.canPreview->shownPage()));
}

// The activation that the closing subject window causes must not draw the report again
// without the subject just typed.
TEST_F(ReportPreviewTest, AnActivationDuringTheRenderArmsNoSecondRender) {
    frmReportPreview& window = open();
    // The inner activation comes while tiRender_Action is still on the stack. Had it armed the
    // timer, the timer would still be active after the render.
    onSubject = [&window](frmSubject& subject) {
        window.Event_Activate();
        subject.cmdGenerate->click();
    };
    activate(window);
    EXPECT_FALSE(window.tiRender->isActive());
}

// The editor's preview tool used for another report while the preview draws the first: that run
// ends as it began, and then the report opened last is drawn.
TEST_F(ReportPreviewTest, AReportOpenedWhileThePreviewDrawsIsDrawnAfterIt) {
    writeTemplate(QStringLiteral("Lang.krpt"), longTemplate());
    writeTemplate(QStringLiteral("Linie.krpt"), {QStringLiteral("KDrawLine 1, 1, 90, 90")});
    frmReportPreview::Open(QStringLiteral("Lang.krpt"), page(595, 842));
    frmReportPreview& window = frmReportPreview::instance();
    // insideRender() needs the timer armed, which opening the window has done. Interval 0 lets it
    // fire on the next pass of the event loop.
    window.tiRender->setInterval(0);
    // The page sizes tell the two reports apart: 595 x 842 for the one being drawn, 400 x 300 for
    // the one opened meanwhile.
    ASSERT_TRUE(insideRender(*window.tiRender, [] {
        frmReportPreview::Open(QStringLiteral("Linie.krpt"), page(400, 300));
    }));
    // The size alone does not settle it: an armed timer means that another render is still to come
    // and could replace the picture taken below.
    ASSERT_TRUE(QTest::qWaitFor(
        [&window] {
            return window.canPreview->shownPage().size() == QSize(400, 300) &&
                   !window.tiRender->isActive();
        },
        60000));
    const QImage shown = window.canPreview->shownPage();
    EXPECT_TRUE(drawn(shown));
    // Rendering once more must give the same picture, so the page shown was already the finished
    // second report.
    activate(window);
    EXPECT_EQ(window.canPreview->shownPage(), shown);
}

// Another run asked of a generator while its run lets events run, or while its subject window
// waits, starts nothing: the run under way keeps its report, its pages and its rows.
TEST_F(ReportPreviewTest, ARunUnderWayKeepsWhatItRunsWhenAnotherIsAskedFor) {
    writeTemplate(QStringLiteral("Lang.krpt"), longTemplate());
    writeTemplate(QStringLiteral("Linie.krpt"), {QStringLiteral("KDrawLine 1, 1, 90, 90")});
    const auto generator = std::make_shared<CReportGenerator>();
    ReportCanvas canvas(nullptr);
    canvas.resize(595, 842);
    QStringList refused;
    // Tries both ways of starting a run on the busy generator. A null result from the canvas and
    // false from StartReportGenerator count as refusals, and each adds its word to the list.
    const auto askAnother = [&] {
        const QString other = QStringLiteral("Linie.krpt");
        if (!canvas.run(generator, other, page(400, 300), true, false))
            refused << "preview";
        if (!mdlKernelExtensionsDesktop::StartReportGenerator(*generator, other, page(400, 300),
                                                              true, false))
            refused << "start";
    };
    onSubject = [&askAnother](frmSubject& subject) {
        askAnother();
        subject.cmdGenerate->click();
    };
    // The long report is asked for another run in the events its run lets through; the invoice
    // in its subject window.
    for (const char* report : {"Lang.krpt", "Rechnung.krpt"}) {
        SCOPED_TRACE(report);
        refused.clear();
        // The timer is queued before the run and can fire only in events that the run itself lets
        // through. If none came, the list of refusals would stay empty and the check below would
        // fail.
        if (QLatin1String(report) == QLatin1String("Lang.krpt"))
            QTimer::singleShot(0, askAnother);
        const std::shared_ptr<fw::PreviewPages> pages =
            canvas.run(generator, QString::fromLatin1(report), page(595, 842), false, true);
        EXPECT_EQ(refused, (QStringList{"preview", "start"}));
        // The refused calls named another report and a 400 x 300 page; neither may have reached
        // the run under way.
        EXPECT_EQ(generator->sReportName(), report);
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->first().size(), QSize(595, 842));
        EXPECT_TRUE(drawn(pages->first()));
    }
    // The long report names no subject, so the single question is the invoice's.
    EXPECT_EQ(subjectsAsked, 1);
}

TEST_F(ReportPreviewTest, ThePlaceIsStoredAtEveryCloseAndRestoredOnTheScreen) {
    // No stored place: centred.
    screen({0, 0, 1280, 900});
    frmReportPreview* window = &open(400, 300);
    // Moves the window and keeps its size, so only the two stored values differ from the centred
    // place.
    window->setGeometry(QRect(QPoint(70, 50), window->size()));
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(option("frmReportPreviewTop"), 50);
    EXPECT_EQ(option("frmReportPreviewLeft"), 70);

    window = &open(400, 300);
    EXPECT_EQ(window->geometry().topLeft(), QPoint(70, 50));
    window->close();
    EXPECT_EQ(option("frmReportPreviewTop"), 50); // stored again, unmoved

    // A place off the smaller screen of today is kept on it.
    mdlMain::SaveOption(0, "frmReportPreviewTop", "Null", "Null", "700");
    mdlMain::SaveOption(0, "frmReportPreviewLeft", "Null", "Null", "1100");
    screen({0, 0, 800, 600});
    window = &open(400, 300);
    // Left 1100 and top 700 both lie beyond 800 x 600. contains() demands the whole window on the
    // screen, not just its corner.
    EXPECT_TRUE(QRect(0, 0, 800, 600).contains(window->geometry()))
        << window->geometry().x() << "," << window->geometry().y();
    window->close();

    // A top of 0 is no stored place: the left is not read.
    mdlMain::SaveOption(0, "frmReportPreviewTop", "Null", "Null", "0");
    mdlMain::SaveOption(0, "frmReportPreviewLeft", "Null", "Null", "300");
    window = &open(400, 300);
    // A 400 wide window centred on the 800 wide screen has its left at 200, so 300 could only come
    // from the stored value.
    EXPECT_NE(window->geometry().left(), 300);
}

TEST_F(ReportPreviewTest, OnAScreenSmallerThanThePageTheWholePageIsShownScaledDown) {
    screen({0, 0, 800, 600});
    frmReportPreview& window = open();
    EXPECT_LE(window.width(), 800);
    EXPECT_LE(window.height(), 600);
    activate(window);
    const QImage shown = window.canPreview->shownPage();
    EXPECT_TRUE(drawn(shown));
    EXPECT_LE(shown.height(), window.canPreview->height());
    EXPECT_LE(shown.width(), window.canPreview->width());
    // The page's ratio is about 0.707; the tolerance takes up the rounding of the scaled size to
    // whole pixels.
    EXPECT_NEAR(double(shown.width()) / shown.height(), 595.0 / 842, 0.01);
}

TEST_F(ReportPreviewTest, TheMenuEntryBringsTheOpenWindowForwardAndClosingMidRenderIsSafe) {
    mdlMain::ShowReportPreview(); // nothing open: nothing happens
    EXPECT_FALSE(frmReportPreview::exists());
    frmReportPreview& window = open();
    window.hide();
    mdlMain::ShowReportPreview();
    EXPECT_TRUE(window.isVisible());

    // A report long enough to let events run; the window closes while it runs.
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("KDrawString \"Zeile %1\", 20, %2").arg(i).arg(20 + i);
    // Replaces the file after the window was opened on it: the template is read when the render
    // runs. It names no subject, so no question holds up the run.
    writeTemplate(QStringLiteral("Rechnung.krpt"), lines);
    bool closed = false;
    // The window is the call's context object, so the call is dropped if the window goes first.
    QTimer::singleShot(0, &window, [&window, &closed] {
        window.close();
        closed = true;
    });
    // Called directly, so the close can only happen in events processed by the run. The window
    // object has to outlast this call, and its deletion is delivered only afterwards.
    window.tiRender_Action();
    EXPECT_TRUE(closed); // while the run went on
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmReportPreview::exists());
    EXPECT_TRUE(windowEntries().isEmpty());
}
