/*
 * Lets a menu command throw and checks the error window that follows, along with what its button
 * and its closing set off. Mail, program launch and event loop exit are replaced by hooks that
 * append to one list, so a test can check their order as well as their presence, and nothing
 * really leaves the process.
 */
#include "app/App.h"
#include "app/frmErrorWindow.h"
#include "app/mnuMenuX.h"
#include "common/MenuItems.h"
#include "fw/Desktop.h"
#include "support/TempHome.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QUrl>
#include <stdexcept>

namespace {

// Records, in order, what leaves the program when the error window's button is pressed.
class ErrorWindowTest : public TempHome {
protected:
    // Both the opener and the launcher return true, so the window sees each step succeed.
    void SetUp() override {
        TempHome::SetUp();
        fw::Desktop::setOpener([this](const QUrl& url) {
            steps << "mail:" + url.toString();
            return true;
        });
        frmErrorWindow::setLauncher([this](const QString& program) {
            steps << "launch:" + program;
            return true;
        });
        App::setEventLoopExit([this] { steps << "exit"; });
    }
    // The window outlives a test that does not close it, so it is deleted here. The hooks capture
    // this fixture and are reset before it goes away.
    void TearDown() override {
        if (frmErrorWindow::exists())
            delete &frmErrorWindow::instance();
        App::release();
        App::setEventLoopExit({});
        frmErrorWindow::setLauncher({});
        fw::Desktop::setOpener({});
        TempHome::TearDown();
    }

    // A menu item whose command fails, as any command may.
    void chooseFailingCommand() {
        App& app = App::instance();
        app._AddMenuHandler("mnu_Kaputt", [](int) -> bool {
            throw std::runtime_error("Index außerhalb des Bereichs");
        });
        // trigger() runs the handler at once, so the exception has been dealt with by the time
        // this returns.
        app.menuBar().appendItem(*mnuWindows(), "mnu_Kaputt", "Kaputt")->trigger();
    }

    QStringList steps;
};

TEST_F(ErrorWindowTest, AnExceptionInAMenuCommandShowsTheFatalErrorWindow) {
    chooseFailingCommand();
    ASSERT_TRUE(frmErrorWindow::exists());
    frmErrorWindow& window = frmErrorWindow::instance();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    EXPECT_EQ(window.size(), QSize(383, 111));
    // The report names the failing handler, built from the item's name, ahead of the exception's
    // own text.
    EXPECT_TRUE(window.sError().contains("App._mnu_Kaputt_Action\r\n"));
    EXPECT_TRUE(window.sError().contains(QString::fromUtf8("Index außerhalb des Bereichs")));
    EXPECT_FALSE(window.chkSend->isChecked());
    EXPECT_TRUE(steps.isEmpty()); // the program goes on behind the window
}

TEST_F(ErrorWindowTest, OkWithoutTheBoxRestartsThisProgramWithoutMail) {
    chooseFailingCommand();
    frmErrorWindow::instance().cmdOk->click();
    // The new instance is launched before the event loop is left; the list has no mail entry
    // because the box stays unchecked.
    EXPECT_EQ(steps, QStringList({"launch:" + QCoreApplication::applicationFilePath(), "exit"}));
    EXPECT_TRUE(App::instance().closed());
}

TEST_F(ErrorWindowTest, OkWithTheBoxMailsTheReportFirst) {
    chooseFailingCommand();
    frmErrorWindow& window = frmErrorWindow::instance();
    window.chkSend->setChecked(true);
    // Return sent to the window itself has to act like a click on OK.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    ASSERT_EQ(steps.size(), 3);
    EXPECT_TRUE(steps[0].startsWith("mail:mailto:"));
    EXPECT_TRUE(steps[0].contains("Kaputt"));
    EXPECT_TRUE(steps[1].startsWith("launch:"));
    EXPECT_EQ(steps[2], "exit");
}

// Closing is not confirming: no mail, no restart, and the program stays open.
TEST_F(ErrorWindowTest, ClosingTheWindowOnlyClosesIt) {
    chooseFailingCommand();
    frmErrorWindow::instance().close();
    EXPECT_TRUE(steps.isEmpty());
    EXPECT_FALSE(App::instance().closed());
}

} // namespace
