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
#include "plugins/mdlMain_version.h"
#include "support/FreshDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

// The second start stage on a database of its own, with a version file from the maker's server.
class StartInformationTest : public FreshDatabase {
protected:
    void SetUp() override {
        FreshDatabase::SetUp();
        fw::Clock::setSource([] { return QDateTime(QDate(2026, 3, 9), QTime(9, 0)); });
        mdlMain::SaveOption(0, "StartInfo", "Null", "1", "Null");
    }
    void TearDown() override {
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        App::release();
        mdlKernelExtensionsDesktop::WaitForBackupDBs();
        fw::Clock::setSource({});
        FreshDatabase::TearDown();
    }

    // The server sends every line scrambled.
    static void writeVersionFile(const QStringList& plainLines) {
        QStringList lines;
        for (const QString& line : plainLines)
            lines << CCryptData::CryptDataInMemory(true, line);
        ASSERT_TRUE(fw::writeTextFile(mdlMain::VersionFilePath(), lines.join("\r\n"),
                                      fw::Encoding::WindowsAnsi));
    }

    static void closeStartInfo() {
        frmStartInfo::instance().close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(StartInformationTest, VersionFileKeysAreFoundIgnoringCase) {
    EXPECT_EQ(mdlMain::GetVersionInfo("Version"), ""); // no file
    writeVersionFile({"News=10.03.2026", "version=2.3.1", "UpdateInfoLink = http://x"});
    EXPECT_EQ(mdlMain::GetVersionInfo("Version"), "2.3.1");
    EXPECT_EQ(mdlMain::GetVersionInfo("News"), "10.03.2026");
    EXPECT_EQ(mdlMain::GetVersionInfo("UpdateInfoLink"), "UpdateInfoLink = http://x");
    EXPECT_EQ(mdlMain::GetVersionInfo("Missing"), "");
    mdlMain::DeleteVersionInfo();
    EXPECT_TRUE(QFile::exists(mdlMain::VersionFilePath()));
}

TEST_F(StartInformationTest, AFileWithoutVersionIsRemovedAndNothingIsFetchedWithoutAServer) {
    writeVersionFile({"News=10.03.2026"});
    mdlMain::DeleteVersionInfo();
    EXPECT_FALSE(QFile::exists(mdlMain::VersionFilePath()));
    mdlMain::GetVersionInfoFromKV();
    EXPECT_FALSE(QFile::exists(mdlMain::VersionFilePath()));
}

// A maker's server on this machine that answers every request with the given body.
class LocalServer : public QTcpServer {
public:
    explicit LocalServer(QByteArray body) : m_body(std::move(body)) {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* client = nextPendingConnection();
            connect(client, &QTcpSocket::readyRead, client, [this, client] {
                requests << QString::fromLatin1(client->readAll().split(' ').value(1));
                client->write(
                    "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(m_body.size()) +
                    "\r\nConnection: close\r\n\r\n" + m_body);
                client->disconnectFromHost();
            });
        });
    }
    QStringList requests;

private:
    QByteArray m_body;
};

TEST_F(StartInformationTest, WithAServerSetTheVersionFileIsFetched) {
    LocalServer server(CCryptData::CryptDataInMemory(true, "Version=2.4.0").toLatin1());
    qputenv("KVHT_SERVER", QString("http://127.0.0.1:%1").arg(server.serverPort()).toLatin1());
    mdlMain::GetVersionInfoFromKV();
    qunsetenv("KVHT_SERVER");
    EXPECT_EQ(server.requests,
              QStringList({"/Download/download.php?id=24", "/Download/KV-HT2/Version.ini"}));
    EXPECT_EQ(mdlMain::GetVersionInfo("Version"), "2.4.0");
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
        EXPECT_EQ(frmMainMenu::instance().cmdUpdate->isVisibleTo(&frmMainMenu::instance()),
                  c.shown);
        delete &frmMainMenu::instance();
    }
}

TEST_F(StartInformationTest, NewsAfterTodayOpensTheStartInformationOnce) {
    writeVersionFile({"Version=2.2.0", "News=10.03.2026"});
    App::instance().StartUp();
    ASSERT_TRUE(frmStartInfo::exists());
    EXPECT_EQ(mdlMain::LoadOptionString(0, "News"),
              fw::Regional::abbreviatedDate(QDate(2026, 3, 10)));
    closeStartInfo();
    mdlMain::SaveOption(0, "StartInfo", "Null", "1", "Null"); // the window's box was ticked
    App::instance().StartUp();
    EXPECT_FALSE(frmStartInfo::exists());

    writeVersionFile({"Version=2.2.0", "News=09.03.2026"}); // today's news: nothing
    App::instance().StartUp();
    EXPECT_FALSE(frmStartInfo::exists());
}

TEST_F(StartInformationTest, UndecidedStartInformationOpensAndBecomesEveryStart) {
    mdlMain::SaveOption(0, "StartInfo", "Null", "Null", "Null");
    App::instance().StartUp();
    EXPECT_TRUE(frmStartInfo::exists());
    EXPECT_EQ(mdlMain::LoadOptionInteger(0, "StartInfo"), -1);
    frmStartInfo::instance().chkViewDialog->setChecked(false);
    closeStartInfo();
    EXPECT_EQ(mdlMain::LoadOptionInteger(0, "StartInfo"), 1);
}

} // namespace
