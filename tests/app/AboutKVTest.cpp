/*
 * Checks the window with the text about the maker: its layout, how its text gets in, its keys and
 * buttons, and the menu command that shows it. Web addresses go to a replaced opener that collects
 * them in `opened`, so no browser starts. The site comes from the environment variable
 * KVHT_WEB_SITE, which TearDown() clears again. A closed window is deleted only when deferred
 * deletions run, so the tests flush these before they look at the result or ask for a new window.
 */
#include "app/App.h"
#include "app/frmAboutKV.h"
#include "fw/Desktop.h"
#include "support/DialogAnswers.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>

namespace {

class AboutKVTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        fw::Desktop::setOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override {
        // Windows are closed and their queued deletions run before the App object is released.
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App::release();
        fw::Desktop::setOpener({});
        qunsetenv("KVHT_WEB_SITE");
        TempHome::TearDown();
    }

    static void press(QWidget& widget, int key) {
        // A key press without its release is enough here. It is sent straight to the widget, so
        // the result doesn't depend on which window has the focus.
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&widget, &down);
    }

    QList<QUrl> opened;
};

TEST_F(AboutKVTest, LayoutAndItsTexts) {
    frmAboutKV& window = frmAboutKV::instance();
    EXPECT_EQ(window.windowTitle(), "Über Korvane");
    EXPECT_EQ(window.cmdHomepage->text(), "Mehr Infos");
    EXPECT_EQ(window.cmdOk->text(), "Ok");
    EXPECT_EQ(window.size(), QSize(300, 286));
    // The largest size equals the initial one, so the window can be made smaller but not larger.
    EXPECT_EQ(window.minimumSize(), QSize(64, 64));
    EXPECT_EQ(window.maximumSize(), QSize(300, 286));
    EXPECT_EQ(window.txtAbout->geometry(), QRect(8, 8, 284, 226));
    EXPECT_EQ(window.cmdOk->geometry(), QRect(196, 255, 91, 20));
    EXPECT_EQ(window.cmdHomepage->geometry(), QRect(13, 255, 91, 20));
    EXPECT_TRUE(window.txtAbout->isReadOnly());
    EXPECT_TRUE(window.cmdHomepage->isDefault());
}

TEST_F(AboutKVTest, ActivationCopiesANonEmptyText) {
    frmAboutKV& window = frmAboutKV::instance();
    window.txtAbout->setPlainText("vorher");
    // sText is still empty here, so activation leaves the field alone. Once it is set, its
    // carriage returns arrive as line feeds.
    window.Event_Activate();
    EXPECT_EQ(window.txtAbout->toPlainText(), "vorher");
    window.sText = "Korvane\r\rGrüße";
    window.Event_Activate();
    EXPECT_EQ(window.txtAbout->toPlainText(), "Korvane\n\nGrüße");
}

TEST_F(AboutKVTest, ReturnOpensTheHomePageAndClosesEscapeOnlyCloses) {
    qputenv("KVHT_WEB_SITE", "https://www.korvane.example/");
    // The QPointer turns null when the window is really deleted, which tells a closed window from
    // one that is merely hidden.
    QPointer<frmAboutKV> window = &frmAboutKV::instance();
    window->show();
    press(*window, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_TRUE(opened.isEmpty());

    // The first window is gone, so instance() builds a new one for the Return key.
    window = &frmAboutKV::instance();
    window->show();
    press(*window, Qt::Key_Return);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(opened, QList<QUrl>{QUrl("https://www.korvane.example/")});
}

TEST_F(AboutKVTest, WithoutAWebSiteTheHomePageButtonOnlyCloses) {
    frmAboutKV::instance().cmdHomepage->click();
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(AboutKVTest, TheCommandShowsTheMakersTextAgainOnEveryCall) {
    QStringList texts;
    DialogAnswers answers([&](QDialog& dialog) {
        auto& window = static_cast<frmAboutKV&>(dialog);
        // The text is copied in on activation, so the window must be active and its events handled
        // before the text is read.
        window.activateWindow();
        QCoreApplication::processEvents();
        texts << window.txtAbout->toPlainText();
        window.cmdOk->click();
    });
    App::instance().chooseMenuItem("mnuAboutKV");
    // Removes the first window, so the second call has to fill a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    App::instance().chooseMenuItem("mnuAboutKV");
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0], texts[1]);
    EXPECT_TRUE(texts[0].startsWith("Korvane wurde 2003 gegründet"));
    // Five parts mean four blank lines between the paragraphs.
    EXPECT_EQ(texts[0].split("\n\n").size(), 5);
    EXPECT_EQ(answers.shown().value(0).title, "Über Korvane");
}

} // namespace
