/*
 * Checks the update windows and the version check against a local HTTPS server. The fixture names
 * that server in KVHT_SERVER, trusts its certificate, and records the links that would open in a
 * browser. Tests set answers by path, keep a scrambled version file on disk, start an action, and
 * run the event loop with waitUntil, because the server answers on the same thread. They then
 * compare the requests the server saw, the messages shown and the files left behind.
 */
#include "common/CCryptData.h"
#include "fw/Desktop.h"
#include "fw/Encoding.h"
#include "fw/Folders.h"
#include "fw/Version.h"
#include "plugins/HttpsServerFixture.h"
#include "plugins/MakerServer.h"
#include "plugins/PageViewer.h"
#include "plugins/frmStartInfo.h"
#include "plugins/frmUpdateWindow.h"
#include "plugins/mdlMain_version.h"
#include "support/FreshDatabase.h"
#include "support/FullFolder.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTextBrowser>
#include <QTimer>
#include <QUrlQuery>
#include <sys/stat.h>

namespace {

// No test sets an answer for the two counter paths, so they get a 404. The file asked for after
// them must be fetched all the same.
const QString kCounter = "/Download/download.php?id=24";
const QString kVersion = "/Download/KV-HT2/Version.ini";
const QString kUpdateCounter = "/Download/download.php?id=22";
const QString kImage = "/Download/KV-HT2/MacOSX/Universal/KV-Horatally.dmg";
const QString kFailed = "Es gab ein Problem beim Laden des Updates! Bitte prüfen Sie Ihre "
                        "Verbindung zum Internet und versuchen Sie es erneut!";

// The version file as the server sends it: every line scrambled.
QByteArray versionFile(const QStringList& lines) {
    // Each line is scrambled on its own and joined afterwards, so the line breaks stay readable as
    // such.
    QStringList scrambled;
    for (const QString& line : lines)
        scrambled << CCryptData::CryptDataInMemory(true, line);
    return fw::encode(scrambled.join("\r\n"), fw::Encoding::WindowsAnsi);
}

// The maker's server on this machine, trusted by this test alone, as the configured server.
class UpdateCheckTest : public FreshDatabase {
protected:
    // The server member is already listening when this runs, so its port is known. The variable
    // has to be set before a test makes the program ask for anything.
    void SetUp() override {
        FreshDatabase::SetUp();
        qputenv("KVHT_SERVER", server.base().toString().toLatin1());
        // Long enough for a busy machine; the stalls shorten it.
        MakerServer::setNoProgressMs(20000);
        // Takes the place of the desktop's browser: links are recorded and reported as opened.
        fw::Desktop::setOpener([this](const QUrl& url) {
            opened << url;
            return true;
        });
    }
    void TearDown() override {
        // The window refuses to close while it loads, so a running download is cancelled first.
        // Asking exists() avoids creating the window just to tear it down.
        if (frmUpdateWindow::exists())
            frmUpdateWindow::instance().CancelDownload();
        for (QWidget* window : QApplication::topLevelWidgets())
            window->close();
        // Deletions posted with deleteLater wait for an event loop, and none runs after the test;
        // they are carried out here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fw::Desktop::setOpener({});
        MakerServer::setNoProgressMs(0);
        qunsetenv("KVHT_SERVER");
        FreshDatabase::TearDown();
    }

    // Writes the kept version file in its scrambled form to where GetVersionInfo reads it.
    static void keepVersionFile(const QStringList& lines) {
        QFile file(mdlMain::VersionFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(versionFile(lines));
    }
    QString link(const QString& path) const { return server.base().toString() + path; }
    // One entry for each dialog in the order shown, its texts joined into one string.
    QStringList messages() const {
        QStringList list;
        for (const DialogAnswers::Shown& shown : answers->shown())
            list << shown.texts.join("").trimmed();
        return list;
    }
    // Runs the event loop until the test holds (the local server answers meanwhile).
    static bool waitUntil(const std::function<bool()>& test) {
        // Gives up after ten seconds. Each round runs the loop for about 10 ms, and the last call
        // of test() counts a condition that came true just at the end.
        const QDeadlineTimer deadline(10000);
        while (!test() && !deadline.hasExpired()) {
            QEventLoop loop;
            QTimer::singleShot(10, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return test();
    }
    static bool waitForPage(PageViewer& viewer) {
        bool loaded = false;
        // The signal is heard only from here on, so a caller must not run the event loop between
        // starting the load and calling waitForPage.
        QObject::connect(&viewer, &PageViewer::loaded, [&loaded] { loaded = true; });
        return waitUntil([&loaded] { return loaded; });
    }

    // Both members are built before SetUp and live through the whole test. The trust is declared
    // last and therefore ends first.
    HttpsServer server;
    HttpsServer::Trust trust;
    QList<QUrl> opened;
};

// The kept file says 2.3.0 and each answer offers something else. Only the whole one may replace
// it; after an error status, half a body or more than 70000 bytes, 2.3.0 must still be read.
TEST_F(UpdateCheckTest, OnlyAWholeVersionFileReplacesTheKeptOne) {
    struct Case {
        const char* what;
        HttpsServer::Answer answer;
        QString version;
        // Only the stall shortens this, to 300 ms, so that giving up does not take twenty seconds.
        int noProgressMs = 20000;
    };
    const Case cases[] = {
        {"a whole answer", {versionFile({"News=10.03.2026", "Version=2.4.0"})}, "2.4.0"},
        {"a 404", {"<html>Nicht gefunden</html>", 404}, "2.3.0"},
        {"a stall", {versionFile({"Version=2.5.0"}), 200, true}, "2.3.0", 300},
        {"too large", {versionFile({"Version=2.5.0"}) + QByteArray(70000, 'x')}, "2.3.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        keepVersionFile({"Version=2.3.0"});
        server.answer(kVersion, c.answer);
        MakerServer::setNoProgressMs(c.noProgressMs);
        server.requests.clear();
        // Returns when the exchange is over, so the result can be checked at once without
        // waitUntil.
        mdlMain::GetVersionInfoFromKV();
        EXPECT_EQ(server.requests, QStringList({kCounter, kVersion}));
        EXPECT_EQ(mdlMain::GetVersionInfo("Version"), c.version);
    }
}

TEST_F(UpdateCheckTest, AnUntrustedCertificateGetsNothing) {
    keepVersionFile({"Version=2.3.0"});
    server.answer(kVersion, {versionFile({"Version=2.4.0"})});
    // Replaces the defaults that the fixture's trust has set with the system's authorities alone,
    // which do not know the tests' certificate. The handshake fails, so the server never gets a
    // request to record. The trust restores the earlier defaults when it ends.
    QSslConfiguration systemTrust = QSslConfiguration::defaultConfiguration();
    systemTrust.setCaCertificates(QSslConfiguration::systemCaCertificates());
    QSslConfiguration::setDefaultConfiguration(systemTrust);
    mdlMain::GetVersionInfoFromKV();
    EXPECT_TRUE(server.requests.isEmpty());
    EXPECT_EQ(mdlMain::GetVersionInfo("Version"), "2.3.0");
}

TEST_F(UpdateCheckTest, AServerOfAnotherKindIsNeverAsked) {
    // A plain TCP listener notices a connection of whatever protocol, so even an attempt would
    // show.
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    for (const QString& setting :
         {QString("http://127.0.0.1:%1").arg(listener.serverPort()),
          QString("ftp://127.0.0.1:%1").arg(listener.serverPort()), QString("127.0.0.1")}) {
        SCOPED_TRACE(setting.toStdString());
        qputenv("KVHT_SERVER", setting.toLatin1());
        keepVersionFile({"Version=2.4.0", "UpdateInfoLink=" + setting + "/update.html"});
        mdlMain::GetVersionInfoFromKV();
        frmStartInfo& info = frmStartInfo::instance();
        EXPECT_FALSE(info.cmdViewInBrowser->isEnabled());
        // Called directly, because a click on the disabled button would do nothing and prove
        // nothing.
        info.cmdViewInBrowser_Action();
        frmUpdateWindow::instance().cmdUpdate_Action();
        QCoreApplication::processEvents();
        // Must time out: within 300 ms nobody may connect.
        EXPECT_FALSE(listener.waitForNewConnection(300));
        EXPECT_TRUE(opened.isEmpty());
        EXPECT_FALSE(frmUpdateWindow::instance().bLoad);
        frmUpdateWindow::instance().close();
        info.close();
    }
}

// Follows one download from the page to the finished file, including the clicks and the attempt to
// close in between.
TEST_F(UpdateCheckTest, TheUpdateArrivesWholeOnTheDesktopWhileTheWindowStaysOpen) {
    keepVersionFile({"Version=2.4.0", "UpdateInfoLink=" + link("/update.html")});
    server.answer("/update.html", {"<html><body><h1>Neu in 2.4.0</h1></body></html>"});
    server.answer(kImage, {QByteArray(300000, 'D')});
    frmUpdateWindow& window = frmUpdateWindow::instance();
    window.show();
    ASSERT_TRUE(waitForPage(*window.htmlUpdateInfo));
    EXPECT_TRUE(window.htmlUpdateInfo->toPlainText().contains("Neu in 2.4.0"));
    ASSERT_TRUE(window.cmdUpdate->isEnabled());

    window.cmdUpdate->click();
    // The click only starts the download. It goes on in the event loop, so the states below can be
    // checked before anything has arrived.
    EXPECT_TRUE(window.bLoad);
    EXPECT_FALSE(window.cmdUpdate->isEnabled());
    EXPECT_FALSE(window.close()); // refused while it loads
    EXPECT_EQ(messages().value(0), "Das Update wird gerade geladen! Bitte warten Sie bis der "
                                   "Download abgeschlossen ist!");
    const QString target = frmUpdateWindow::DownloadTarget();
    EXPECT_EQ(QFileInfo(target).fileName(),
              "KV-HoratallyUpdateVonVersion" + fw::Version::text() + ".dmg");
    EXPECT_FALSE(QFile::exists(target)); // not under its name before it is whole
    ASSERT_TRUE(waitUntil([&] { return !window.bLoad; }));

    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(300000, 'D'));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &st), 0);
    // The mask keeps the special bits too, so a set-user-ID or sticky bit would fail as well.
    EXPECT_EQ(st.st_mode & 07777, 0644u);
    EXPECT_TRUE(window.cmdUpdate->isEnabled());
    // The order matters: the page on opening, then the counter, then the image. The counter's 404
    // does not stop the download.
    EXPECT_EQ(server.requests, QStringList({"/update.html", kUpdateCounter, kImage}));

    window.cmdUpdate->click(); // once there, never again
    EXPECT_EQ(messages().value(1),
              "Das Update wurde bereits erfolgreich auf Ihren Desktop geladen!");
    // Still the three requests from before, so the second click asked the server nothing.
    EXPECT_EQ(server.requests.size(), 3);
    EXPECT_TRUE(window.close());
}

// Neither an error page nor half an image may remain, under the final name or as ".part", and the
// button must allow another try.
TEST_F(UpdateCheckTest, AFailedDownloadLeavesNoFile) {
    struct Case {
        const char* what;
        HttpsServer::Answer image;
        int noProgressMs;
    };
    const Case cases[] = {
        {"a 404", {"<html>Nicht gefunden</html>", 404}, 20000},
        {"a stall", {QByteArray(300000, 'D'), 200, true}, 300},
    };
    keepVersionFile({"Version=2.4.0", "UpdateInfoLink=" + link("/update.html")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.answer(kImage, c.image);
        MakerServer::setNoProgressMs(c.noProgressMs);
        // The old object has to be gone before the new one is made; assigning alone would build
        // the new one while the old still lives. Each case then starts with an empty list of
        // messages.
        answers.reset();
        answers = std::make_unique<DialogAnswers>();
        frmUpdateWindow& window = frmUpdateWindow::instance();
        window.cmdUpdate->click();
        ASSERT_TRUE(waitUntil([&] { return !window.bLoad; }));
        EXPECT_EQ(messages(), QStringList{kFailed});
        EXPECT_TRUE(window.cmdUpdate->isEnabled());
        const QString target = frmUpdateWindow::DownloadTarget();
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_FALSE(QFile::exists(target + ".part"));
        EXPECT_TRUE(window.close());
    }
}

// A desktop without room for the update is named as such, not the connection; nothing of the
// download is left on it.
TEST_F(UpdateCheckTest, AFullDesktopIsToldAsSuch) {
    keepVersionFile({"Version=2.4.0", "UpdateInfoLink=" + link("/update.html")});
    server.answer(kImage, {QByteArray(300000, 'D')});
    const QString desktop = fw::Folders::desktop();
    ASSERT_TRUE(QDir().mkpath(desktop));
    // The folder must exist before this, since the limited space is set up on it. Where mounting
    // is not allowed the test is skipped.
    const FullFolder full(desktop, 256);
    if (!full.active())
        GTEST_SKIP() << "the machine does not allow mounting";
    const QString target = frmUpdateWindow::DownloadTarget();
    // With 0 bytes nothing of the image fits; with 65536 of its 300000 bytes writing starts and
    // fails on the way. Both must end in the same message.
    for (const qint64 room : {0, 64 * 1024}) {
        SCOPED_TRACE(room);
        // Gives back what the previous round filled, so that the new remainder is reached from an
        // empty state.
        full.free();
        full.fillLeaving(room);
        answers.reset();
        answers = std::make_unique<DialogAnswers>();
        frmUpdateWindow& window = frmUpdateWindow::instance();
        window.cmdUpdate->click();
        ASSERT_TRUE(waitUntil([&] { return !window.bLoad; }));
        EXPECT_EQ(
            messages(),
            QStringList{"Es gab ein Problem beim Speichern des Updates auf Ihrem Desktop!\n\n„" +
                        target +
                        "“: Die Datei lässt sich nicht schreiben (No space left on "
                        "device).\n\nBitte beheben Sie das und versuchen Sie es erneut!"});
        // Lists every visible file, so a ".part" left over would be found too.
        EXPECT_TRUE(QDir(desktop).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(window.cmdUpdate->isEnabled());
        EXPECT_TRUE(window.close());
    }
}

TEST_F(UpdateCheckTest, TheEndOfTheSessionCancelsTheDownload) {
    keepVersionFile({"Version=2.4.0", "UpdateInfoLink=" + link("/update.html")});
    // The server sends 150000 bytes and then holds the connection open, so the download cannot
    // finish before it is cancelled.
    server.answer(kImage, {QByteArray(300000, 'D'), 200, true});
    frmUpdateWindow& window = frmUpdateWindow::instance();
    window.cmdUpdate->click();
    const QString part = frmUpdateWindow::DownloadTarget() + ".part";
    // Waits for real bytes on disk; without them the missing file below would prove nothing. A
    // file that does not exist yet has size 0.
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(part).size() > 0; }));
    window.CancelDownload();
    EXPECT_FALSE(QFile::exists(part));
    EXPECT_FALSE(QFile::exists(frmUpdateWindow::DownloadTarget()));
    EXPECT_TRUE(window.close());
}

// Each link differs from the configured server in one respect: another scheme, another host name
// for the same machine and port, a local file, or no link at all.
TEST_F(UpdateCheckTest, TheUpdatePageComesOnlyFromTheServer) {
    for (const QString& page :
         {QString("http://127.0.0.1:%1/update.html").arg(server.base().port()),
          QString("https://localhost:%1/update.html").arg(server.base().port()),
          QString("file:///etc/hostname"), QString()}) {
        SCOPED_TRACE(page.toStdString());
        keepVersionFile({"Version=2.4.0", "UpdateInfoLink=" + page});
        frmUpdateWindow& window = frmUpdateWindow::instance();
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.htmlUpdateInfo->toPlainText().isEmpty());
        // The page and the download are judged apart: a refused page still leaves the button
        // enabled, and only an empty link disables it.
        EXPECT_EQ(window.cmdUpdate->isEnabled(), !page.isEmpty());
        window.close();
    }
    EXPECT_TRUE(server.requests.isEmpty());
}

// The page names an image and a script, yet the page itself stays the only request.
TEST_F(UpdateCheckTest, APageShowsNoResourcesAndOpensOnlyWebLinks) {
    server.answer("/update.html",
                  {"<html><body><img src=\"file:///etc/hostname\"><script>x()</script>"
                   "<a href=\"https://example.org/\">Mehr</a></body></html>"});
    PageViewer viewer;
    viewer.load(QUrl(link("/update.html")));
    ASSERT_TRUE(waitForPage(viewer));
    EXPECT_EQ(server.requests, QStringList{"/update.html"});
    EXPECT_FALSE(
        viewer.loadResource(QTextDocument::ImageResource, QUrl("file:///etc/hostname")).isValid());
    // The signal is sent by hand, so links that the page does not hold can be tried. Of the five
    // only the https and the http link may reach the opener.
    for (const char* link : {"https://example.org/", "http://example.org/", "file:///etc/passwd",
                             "javascript:x()", "mailto:a@b.example"})
        emit viewer.anchorClicked(QUrl(link));
    EXPECT_EQ(opened, QList<QUrl>({QUrl("https://example.org/"), QUrl("http://example.org/")}));
}

TEST_F(UpdateCheckTest, TheStartInformationShowsTheNewsOfTheServer) {
    // The server compares path and query as one text, so the VID has to be the very one the window
    // will send. This relies on NewsPage() giving the same value at each call.
    server.answer("/index.php?Seite_Nr=15039&Seite_VorlageTpl=z1.tpl&VID=" +
                      QUrlQuery(frmStartInfo::NewsPage()).queryItemValue("VID"),
                  {"<html><body><p>Neuigkeiten vom Hersteller</p></body></html>"});
    frmStartInfo& window = frmStartInfo::instance();
    window.show();
    ASSERT_TRUE(waitForPage(*window.HTMLStartInfo));
    EXPECT_TRUE(window.HTMLStartInfo->toPlainText().contains("Neuigkeiten vom Hersteller"));
    // The text beside the page does not come from the server's answer.
    EXPECT_TRUE(window.txtStartInfo->toPlainText().startsWith(
        "Zeitmanagement mit präziser automatischer Zeiterfassung"));
    const QString vid = QUrlQuery(frmStartInfo::NewsPage()).queryItemValue("VID");
    EXPECT_TRUE(QRegularExpression("^[A-Za-z0-9]{16}$").match(vid).hasMatch()) << vid.toStdString();
    window.cmdViewInBrowser->click();
    // The browser gets the same address as the window, VID included.
    EXPECT_EQ(opened, QList<QUrl>{frmStartInfo::NewsPage()});
}

} // namespace
