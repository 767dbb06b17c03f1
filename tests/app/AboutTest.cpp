/*
 * Tests the two ways in which the same window appears: as a splash that its timer closes, and as
 * the About command's window that a click closes. bOnlyCloseOnClick tells the two apart. The
 * windows run modally, so the checks sit in a DialogAnswers lambda that acts while the window is
 * open and leaves its findings in local flags. The tests call the timer's action directly and so
 * don't wait for the interval.
 */
#include "app/App.h"
#include "app/frmAbout.h"
#include "fw/Desktop.h"
#include "fw/Modal.h"
#include "support/DialogAnswers.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>
#include <QUrl>

namespace {

class AboutTest : public TempHome {
protected:
    void TearDown() override {
        App::release();
        fw::Desktop::setOpener({});
        qunsetenv("KVHT_WEB_SITE");
        TempHome::TearDown();
    }

    static void click(QWidget& widget) {
        // Only the press is sent, without a release, so the window has to react to the press
        // itself.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), QPointF(10, 10),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &press);
    }
};

TEST_F(AboutTest, SplashIgnoresClicksAndClosesWhenItsTimerFires) {
    // Both flags start as false, so the test also fails if the window never came and the lambda
    // never ran.
    bool stillOpenAfterClick = false;
    bool closedByTimer = false;
    DialogAnswers answers([&](QDialog& dialog) {
        auto& splash = static_cast<frmAbout&>(dialog);
        EXPECT_EQ(splash.tiClose()->interval(), 8000);
        EXPECT_TRUE(splash.tiClose()->isActive());
        EXPECT_TRUE(splash.tiClose()->isSingleShot());
        EXPECT_EQ(splash.lblVersion()->text(), "2.2.0");
        click(splash);
        stillOpenAfterClick = splash.isVisible();
        splash.tiClose_Action();
        closedByTimer = !splash.isVisible();
    });
    fw::Modal::exec(frmAbout::instance());
    EXPECT_TRUE(stillOpenAfterClick);
    EXPECT_TRUE(closedByTimer);
    EXPECT_EQ(answers.shown().value(0).title, "KV-Horatally");
}

TEST_F(AboutTest, AboutCommandStaysAfterTheTimerAndClosesOnAClick) {
    bool openAfterTimer = false;
    bool closedByClick = false;
    DialogAnswers answers([&](QDialog& dialog) {
        auto& about = static_cast<frmAbout&>(dialog);
        EXPECT_TRUE(about.bOnlyCloseOnClick);
        // In this mode the timer's action must leave the window open.
        about.tiClose_Action();
        openAfterTimer = about.isVisible();
        click(*about.canLogo()); // the logo opens the web site and leaves the window open
        EXPECT_TRUE(about.isVisible());
        click(about);
        closedByClick = !about.isVisible();
    });
    App::instance().chooseMenuItem("mnuAbout");
    EXPECT_TRUE(openAfterTimer);
    EXPECT_TRUE(closedByClick);
    ASSERT_EQ(answers.count(), 1);
    // A new window starts in splash mode again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The mode belongs to the window object, so it is back to false only because the closed window
    // was deleted first.
    EXPECT_FALSE(frmAbout::instance().bOnlyCloseOnClick);
}

TEST_F(AboutTest, LogoOpensTheMakersSiteOnlyWhenOneIsSet) {
    QList<QUrl> opened;
    // The opener refers to a local list; TearDown() removes it so that no later test can call it.
    fw::Desktop::setOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    frmAbout& about = frmAbout::instance();
    // No site is set yet, so the click on the logo must open nothing.
    about.canLogo_MouseDown();
    EXPECT_TRUE(opened.isEmpty());
    qputenv("KVHT_WEB_SITE", "https://example.org/");
    about.canLogo_MouseDown();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0], QUrl("https://example.org/"));
    // The window was never shown or closed here, so the test deletes it itself.
    delete &about;
}

} // namespace
