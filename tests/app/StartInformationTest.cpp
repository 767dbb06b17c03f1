/*
 * Checks how a start reacts to the maker's version file and to the stored StartInfo choice. Tests
 * write a file of scrambled lines, then either read keys back directly or run App's StartUp and
 * look at which windows and buttons appear. The fixture pins the clock, because news counts only
 * when dated after today. Options live in the test's database and outlast a StartUp, so several
 * tests start repeatedly and depend on what the earlier start or a closed window stored.
 */
#include "app/App.h"
#include "app/mnuMenuX.h"
#include "backup/mdlKernelExtensionsDesktop_backup.h"
#include "common/CCryptData.h"
#include "db/mdlMain_options.h"
#include "fw/Clock.h"
#include "fw/Database.h"
#include "fw/Encoding.h"
#include "fw/Regional.h"
#include "mainwindow/frmMainMenu.h"
#include "plugins/frmStartInfo.h"
#include "plugins/frmUpdateWindow.h"
#include "plugins/mdlMain_version.h"
#include "support/FreshDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>

namespace {

// The second start stage on a database of its own, with a version file from the maker's server.
class StartInformationTest : public FreshDatabase {
protected:
    void SetUp() override {
        FreshDatabase::SetUp();
        // Today is 9 March 2026 in each test: news of 10.03.2026 lies ahead, news of 09.03.2026
        // does not.
        fw::Clock::setSource([] { return QDateTime(QDate(2026, 3, 9), QTime(9, 0)); });
        // With 1 the start information stays shut unless news opens it; -1 would open it at every
        // start.
        mdlMain::SaveOption(0, "StartInfo", "Null", "1", "Null");
    }
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        // No event loop runs here, so windows waiting for deferred deletion go only when these
        // events are sent by hand, before App is released.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App::release();
        mdlKernelExtensionsDesktop::WaitForBackupDBs();
        fw::Clock::setSource({});
        FreshDatabase::TearDown();
    }

    // The server sends every line scrambled.
    static void writeVersionFile(const QStringList& plainLines) {
        QStringList lines;
        // Each line is scrambled separately, so the line breaks between them stay plain.
        for (const QString& line : plainLines)
            lines << CCryptData::CryptDataInMemory(true, line);
        ASSERT_TRUE(fw::writeTextFile(mdlMain::VersionFilePath(), lines.join("\r\n"),
                                      fw::Encoding::WindowsAnsi));
    }

    // Sends the pending deletion as well, since the tests go on to ask exists() after another
    // start.
    static void closeStartInfo() {
        frmStartInfo::instance().close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(StartInformationTest, AKeyIsTheBeginningOfItsLine) {
    struct Case {
        QStringList lines;
        const char* key;
        const char* value;
    };
    // The key must open its line and be followed directly by "=", in upper or lower case:
    // "version=2.3.1" answers to "Version", while "version=9" inside a link, "Versions=1" and a
    // key with a space before "=" do not.
    const Case cases[] = {
        {{}, "Version", ""},
        {{"News=10.03.2026", "version=2.3.1"}, "Version", "2.3.1"},
        {{"UpdateInfoLink=https://x/version=9", "Version=2.3.1"}, "Version", "2.3.1"},
        {{"UpdateInfoLink = https://x", "UpdateInfoLink=https://y"}, "UpdateInfoLink", "https://y"},
        {{"Version 2.3.1", "Versions=1"}, "Version", ""},
        {{"Version="}, "Version", ""},
        {{"News=10.03.2026"}, "Missing", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines.join(" | ").toStdString());
        writeVersionFile(c.lines);
        EXPECT_EQ(mdlMain::GetVersionInfo(c.key), c.value);
    }
}

TEST_F(StartInformationTest, AGarbledOrOversizedVersionFileNamesNothing) {
    // The third file begins with a readable Version line, yet the 70000 bytes after it make the
    // whole file count for nothing.
    for (const QByteArray& bytes :
         {QByteArray("\xff\x13garbled\x01"), QByteArray(),
          CCryptData::CryptDataInMemory(true, "Version=2.4.0").toLatin1() + "\r\n" +
              QByteArray(70000, 'x')}) {
        QFile file(mdlMain::VersionFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        EXPECT_EQ(mdlMain::GetVersionInfo("Version"), "");
        mdlMain::DeleteVersionInfo();
        EXPECT_FALSE(QFile::exists(mdlMain::VersionFilePath()));
    }
}

TEST_F(StartInformationTest, AFileWithoutVersionIsRemovedAndNothingIsFetchedWithoutAServer) {
    writeVersionFile({"News=10.03.2026"});
    mdlMain::DeleteVersionInfo();
    EXPECT_FALSE(QFile::exists(mdlMain::VersionFilePath()));
    // The file is already gone at this point, so one found afterwards could only come from this
    // call.
    mdlMain::GetVersionInfoFromKV();
    EXPECT_FALSE(QFile::exists(mdlMain::VersionFilePath()));
}

TEST_F(StartInformationTest, UpdateButtonOnlyForAnotherVersion) {
    struct Case {
        const char* line;
        bool shown;
    };
    for (const Case& c :
         {Case{"Version=2.2.0", false}, Case{"Version=", false}, Case{"Version=2.3.0", true}}) {
        SCOPED_TRACE(c.line);
        writeVersionFile({c.line});
        App::instance().StartUp();
        // isVisibleTo asks whether the button would show within its window, whether or not that
        // window is on screen itself.
        EXPECT_EQ(frmMainMenu::instance().cmdUpdate->isVisibleTo(&frmMainMenu::instance()),
                  c.shown);
        // The next case then starts with a new main window, not with the button state this one
        // left.
        delete &frmMainMenu::instance();
    }
}

TEST_F(StartInformationTest, TheUpdateButtonOpensTheUpdateWindow) {
    writeVersionFile({"Version=2.4.0"});
    App::instance().StartUp();
    frmMainMenu::instance().cmdUpdate->click();
    ASSERT_TRUE(frmUpdateWindow::exists());
    EXPECT_TRUE(frmUpdateWindow::instance().isVisible());
    EXPECT_EQ(frmUpdateWindow::instance().windowTitle(), "Update KV-Horatally");
    EXPECT_FALSE(frmUpdateWindow::instance().cmdUpdate->isEnabled()); // no page named
}

TEST_F(StartInformationTest, NewsAfterTodayOpensTheStartInformationOnce) {
    writeVersionFile({"Version=2.2.0", "News=10.03.2026"});
    App::instance().StartUp();
    ASSERT_TRUE(frmStartInfo::exists());
    EXPECT_EQ(mdlMain::LoadOptionString(0, "News"),
              fw::Regional::abbreviatedDate(QDate(2026, 3, 10)));
    closeStartInfo();
    // Without this reset the stored choice would open the window at the next start, hiding whether
    // the same news opens it twice.
    mdlMain::SaveOption(0, "StartInfo", "Null", "1", "Null"); // the window's box was ticked
    App::instance().StartUp();
    EXPECT_FALSE(frmStartInfo::exists());

    writeVersionFile({"Version=2.2.0", "News=09.03.2026"}); // today's news: nothing
    App::instance().StartUp();
    EXPECT_FALSE(frmStartInfo::exists());
}

TEST_F(StartInformationTest, UndecidedStartInformationOpensAndBecomesEveryStart) {
    // Takes back the 1 from SetUp, leaving the choice undecided; the start then opens the window
    // and stores -1.
    mdlMain::SaveOption(0, "StartInfo", "Null", "Null", "Null");
    App::instance().StartUp();
    EXPECT_TRUE(frmStartInfo::exists());
    EXPECT_EQ(mdlMain::LoadOptionInteger(0, "StartInfo"), -1);
    frmStartInfo::instance().chkViewDialog->setChecked(false);
    closeStartInfo();
    EXPECT_EQ(mdlMain::LoadOptionInteger(0, "StartInfo"), 1);
}

} // namespace
