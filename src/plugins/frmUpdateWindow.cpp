/*
 * Shows the page about a new version and loads its disk image onto the Desktop through
 * UpdateDownload, which reports back by its finished signal. cmdUpdate_Action() switches to the
 * watch cursor, disables the button and sets bLoad; DownloadFinished() reverses all three and is
 * also called directly when the download cannot start. While bLoad is true closeEvent() refuses to
 * close, so a shutdown has to go through CancelDownload() first.
 */
#include "plugins/frmUpdateWindow.h"

#include "common/mdlMain_messages.h"
#include "fw/Cursor.h"
#include "fw/Folders.h"
#include "fw/OneWindow.h"
#include "fw/Version.h"
#include "fw/WindowPlace.h"
#include "plugins/HttpGet.h"
#include "plugins/Log.h"
#include "plugins/MakerServer.h"
#include "plugins/PageViewer.h"
#include "plugins/UpdateDownload.h"
#include "plugins/mdlMain_version.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

const QString kTitle = QStringLiteral("KV-Horatally");

void message(const QString& text) {
    mdlMain::MsgBox(true, text, QString(), kTitle);
}

// The web site is read from the environment when the text is built; with the variable unset, %1 is
// replaced by nothing.
QString labelText() {
    return QStringLiteral("Für Informationen zum Update benötigen Sie einen Zugriff auf das "
                          "Internet! Alternativ können Sie sich auf einen Rechner mit einer "
                          "Internetverbindung unter %1 über das Update informieren und dieses "
                          "laden. Möchten Sie die neue Version laden? Diese befindet sich "
                          "anschließend auf Ihrem Desktop und kann von dort installiert werden! "
                          "Beenden Sie vorher KV-Horatally!")
        .arg(qEnvironmentVariable("KVHT_WEB_SITE"));
}

} // namespace

frmUpdateWindow& frmUpdateWindow::instance() {
    return fw::OneWindow<frmUpdateWindow>::get(
        [] { return new frmUpdateWindow; }, [](frmUpdateWindow& window) { window.Event_Open(); });
}

bool frmUpdateWindow::exists() {
    return fw::OneWindow<frmUpdateWindow>::exists();
}

// The file name is appended directly, so the folder text has to end with a separator. If
// fw::Version::text() gave 2.1, the name would end in "VonVersion2.1.dmg".
QString frmUpdateWindow::DownloadTarget() {
    return fw::Folders::desktop() + QStringLiteral("KV-HoratallyUpdateVonVersion") +
           fw::Version::text() + QStringLiteral(".dmg");
}

frmUpdateWindow::frmUpdateWindow()
    : htmlUpdateInfo(new PageViewer(this)), StaticText1(new QLabel(this)),
      cmdUpdate(new QPushButton(this)), m_download(new UpdateDownload(this)) {
    setObjectName(QStringLiteral("frmUpdateWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
    setWindowTitle(QStringLiteral("Update KV-Horatally"));
    setFixedSize(868, 550);
    htmlUpdateInfo->setGeometry(20, 7, 827, 473);
    htmlUpdateInfo->setToolTip(
        QStringLiteral("Hier finden Sie die Informationen zu dem aktuellen Update!"));
    StaticText1->setGeometry(20, 480, 723, 69);
    StaticText1->setWordWrap(true);
    StaticText1->setText(labelText());
    cmdUpdate->setGeometry(755, 519, 92, 20);
    cmdUpdate->setText(QStringLiteral("Update laden"));
    cmdUpdate->setToolTip(QStringLiteral("Aktuelle Version laden!"));
    cmdUpdate->setAutoDefault(false);
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Action(); });
    // Connected once for the window's lifetime; each later download reuses the same UpdateDownload
    // object and this connection.
    connect(m_download, &UpdateDownload::finished, this,
            [this](bool loaded) { DownloadFinished(loaded); });
    fw::WindowPlace::centre(*this);
}

void frmUpdateWindow::Event_Open() {
    // GetVersionInfo() reads the local version file, so nothing is fetched to find the link.
    // Without a link the button is off and the page stays blank without a warning.
    const QString link = mdlMain::GetVersionInfo(QStringLiteral("UpdateInfoLink")).trimmed();
    cmdUpdate->setEnabled(!link.isEmpty());
    // The page is shown only from the maker's server; any other address leaves it blank.
    if (MakerServer::serves(QUrl(link)))
        htmlUpdateInfo->load(QUrl(link));
    else if (!link.isEmpty())
        qCWarning(lcPlugins) << "the update page is not on the maker's server:" << link;
}

void frmUpdateWindow::cmdUpdate_Action() {
    const QString target = DownloadTarget();
    // UpdateDownload gives a file its target name only after a whole answer, so an existing file
    // counts as a finished download. To load it again, the user has to remove it first.
    if (QFile::exists(target)) {
        message(QStringLiteral("Das Update wurde bereits erfolgreich auf Ihren Desktop geladen!"));
        return;
    }
    const QUrl image =
        MakerServer::address(QStringLiteral("/Download/KV-HT2/MacOSX/Universal/KV-Horatally.dmg"));
    // Checked before the cursor and the button change, so nothing has to be restored on this way
    // out.
    if (image.isEmpty())
        return;
    fw::Cursor::setWatch();
    cmdUpdate->setEnabled(false);
    // The answer is not looked at: whatever this request brings, the download below goes ahead.
    HttpGet::run(MakerServer::address(QStringLiteral("/Download/download.php?id=22")), 64 * 1024);
    // A false result means that nothing was started, so the clean-up and the user's message are
    // triggered by hand below.
    bLoad = m_download->start(image, target);
    if (!bLoad)
        DownloadFinished(false);
}

void frmUpdateWindow::DownloadFinished(bool loaded) {
    cmdUpdate->setEnabled(true);
    fw::Cursor::setArrow();
    // Cleared before a message is shown, so that closeEvent() no longer holds the window back once
    // the download is over.
    bLoad = false;
    if (loaded)
        return;
    // A disk without room is no fault of the connection.
    const QString problem = m_download->writeProblem();
    if (problem.isEmpty())
        message(QStringLiteral("Es gab ein Problem beim Laden des Updates! Bitte prüfen Sie Ihre "
                               "Verbindung zum Internet und versuchen Sie es erneut!"));
    else
        message(QStringLiteral("Es gab ein Problem beim Speichern des Updates auf Ihrem "
                               "Desktop!\n\n„%1“: %2.\n\nBitte beheben Sie das und versuchen "
                               "Sie es erneut!")
                    .arg(QDir::toNativeSeparators(DownloadTarget()), problem));
}

// cancel() emits no finished signal, so DownloadFinished() does not run and bLoad has to be
// cleared here; otherwise closeEvent() would go on refusing.
void frmUpdateWindow::CancelDownload() {
    if (!bLoad)
        return;
    m_download->cancel();
    bLoad = false;
}

void frmUpdateWindow::closeEvent(QCloseEvent* event) {
    if (bLoad) {
        message(QStringLiteral("Das Update wird gerade geladen! Bitte warten Sie bis der Download "
                               "abgeschlossen ist!"));
        // An ignored close event keeps the window open, so neither the deletion on close nor
        // forget() takes place.
        event->ignore();
        return;
    }
    fw::OneWindow<frmUpdateWindow>::forget(this);
    QWidget::closeEvent(event);
}
