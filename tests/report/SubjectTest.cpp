/*
 * Runs a report through the real subject window and checks what is printed, and what becomes of
 * the window, for each way of leaving it. Generate opens the window modally; the dialog answerer
 * then notes its state, lets the test's `answer` work its controls and notes the state again. Only
 * after that does control return to texts(), which reads the draws. A test must therefore set
 * `answer` before it calls texts() with dialogs on.
 */
#include "report/ReportFixture.h"
#include "report/authoring/frmSubject.h"
#include "report/authoring/mdlMain_reportwindows.h"
#include "report/engine/ReportDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A report that prints the subject and the project name; the subject window is the real one,
// driven through its controls while the run waits for it.
class SubjectTest : public ReportFixture {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        ReportDialogs::askSubject().set(mdlMain::AskReportSubject);
        generator->setBDisplayDialogs(true);
        generator->setSReportName(QStringLiteral("Rechnung.krpt"));
        generator->setSProjectName(QStringLiteral("Projekt Süd"));
        // writeTemplate() adds ".krpt" itself, while the generator is given the full file name.
        writeTemplate(QStringLiteral("Rechnung"),
                      {QStringLiteral("KDrawString \"S=<KVHT-Subject>\", 10, 20"),
                       QStringLiteral("KDrawString \"P=<KVHT-ProjectName>\", 10, 40")});
        answers.reset();
        // Other windows are accepted and still counted, so a test's count of answers also shows
        // that no message came up.
        answers = std::make_unique<DialogAnswers>([this](QDialog& dialog) {
            auto* window = qobject_cast<frmSubject*>(&dialog);
            if (!window) {
                DialogAnswers::pressDefault(dialog);
                return;
            }
            filled = window->txtSubject->text();
            titleBefore = window->windowTitle();
            // Calling an empty std::function throws, so `answer` must be set by now. The window
            // object is still there afterwards, even if the answer closed it, because its deletion
            // is deferred.
            answer(*window);
            titleAfter = window->windowTitle();
            stillShown = window->isVisible();
        });
    }
    void TearDown() override {
        ReportDialogs::askSubject().set({});
        ReportFixture::TearDown();
    }

    // The texts the run drew, in order.
    QStringList texts() {
        // Drops the draws of the run before, so a test can call this repeatedly.
        preview.forget();
        generator->Generate();
        QStringList found;
        for (const QString& draw : drawsWith(preview.draws(), QStringLiteral("text")))
            found << draw.section(QLatin1Char('"'), 1).chopped(1);
        return found;
    }
    static void key(QWidget& target, int code) {
        // Sent straight to the widget, so it needs no keyboard focus and is handled before the
        // call returns.
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(&target, &press);
    }

    std::function<void(frmSubject&)> answer;
    QString filled, titleBefore, titleAfter;
    bool stillShown = false;
};

} // namespace

TEST_F(SubjectTest, StartRunsTheReportWithTheSubjectAsTyped) {
    struct Case {
        const char* name;
        std::function<void(frmSubject&)> answer;
        QStringList printed;
    } cases[] = {
        {"unchanged",
         [](frmSubject& w) { w.cmdGenerate->click(); },
         {"S=Projekt Süd", "P=Projekt Süd"}},
        {"typed",
         [](frmSubject& w) {
             // The leading blank is printed, the trailing one is not.
             w.txtSubject->setText(QStringLiteral(" Angebot 7 "));
             w.cmdGenerate->click();
         },
         {"S= Angebot 7", "P=Projekt Süd"}},
        {"empty",
         [](frmSubject& w) {
             // An empty subject is a valid answer and prints as nothing; the project name does not
             // step in for it.
             w.txtSubject->clear();
             w.cmdGenerate->click();
         },
         {"S=", "P=Projekt Süd"}},
        {"Return",
         [](frmSubject& w) {
             w.txtSubject->setText(QStringLiteral("Per Return"));
             key(*w.txtSubject, Qt::Key_Return);
         },
         {"S=Per Return", "P=Projekt Süd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answer = c.answer;
        generator->setSProjectName(QStringLiteral("Projekt Süd"));
        EXPECT_EQ(texts(), c.printed);
        // The field offers the project name in every round, not the subject typed in the round
        // before.
        EXPECT_EQ(filled, "Projekt Süd");
        EXPECT_EQ(titleBefore, "Betreff");
        // Starting puts the report's name in the title of the window; cancelling leaves "Betreff"
        // there.
        EXPECT_EQ(titleAfter, "Rechnung.krpt");
        EXPECT_FALSE(stillShown);
        // Delivers the deferred deletion, without which exists() would still find the hidden
        // window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmSubject::exists());
        // A wait cursor set for the run must be taken back, or it would stay over the whole
        // application.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(answers->count(), 4); // the subject window only: no message
    // A run without the window (a thumbnail's, or one without dialogs) is about the project again.
    generator->setBDisplayDialogs(false);
    // The last subject typed was "Per Return"; it must not carry over into this run.
    EXPECT_EQ(texts(), (QStringList{"S=Projekt Süd", "P=Projekt Süd"}));
}

TEST_F(SubjectTest, AbbrechenEndsTheRunWithoutOutputAndEscapePressesNothing) {
    answer = [](frmSubject& w) {
        key(*w.txtSubject, Qt::Key_Escape);
        // Checked inside the answer, while the run still waits: Escape has neither cancelled nor
        // started it.
        EXPECT_TRUE(w.isVisible());
        w.txtSubject->setText(QStringLiteral("verworfen"));
        w.cmdBreak->click();
    };
    EXPECT_TRUE(texts().isEmpty());
    // Stricter than the line before, which sees text only: not even a page or a clear may have
    // been drawn.
    EXPECT_TRUE(preview.draws().isEmpty());
    EXPECT_EQ(titleAfter, "Betreff");
    EXPECT_FALSE(stillShown);
    EXPECT_EQ(generator->sProjectName(), "Projekt Süd");
    EXPECT_EQ(answers->count(), 1);
}
