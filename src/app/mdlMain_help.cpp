#include "app/mdlMain_help.h"

#include "app/Log.h"
#include "app/frmSound.h"
#include "common/mdlMain_messages.h"
#include "fw/Desktop.h"
#include "fw/Folders.h"
#include "fw/SafeFile.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QPdfWriter>
#include <QSoundEffect>
#include <QTextDocument>
#include <QUrl>

// Outside every namespace, as the resource initialiser requires.
static void initBuiltInResources() {
    Q_INIT_RESOURCE(kvht);
}

namespace mdlMain {
namespace {

const QString kFolder = QStringLiteral("Handbuch KV-HT/");

// A file of the program's data folder beside the program, else its built-in copy.
QString dataFile(const QString& relative) {
    const QString beside = fw::Folders::resources() + relative;
    if (QFileInfo::exists(beside))
        return beside;
    static const bool initialised = (initBuiltInResources(), true);
    Q_UNUSED(initialised);
    return QStringLiteral(":/Resources/") + relative;
}

// Where the made documents go: the data folder beside the program when it has one, else the
// Preferences folder (a build tree or a read-only installation).
QString documentFolder() {
    const QString beside = fw::Folders::resources();
    if (QDir(beside).exists() && QFileInfo(beside).isWritable())
        return beside + kFolder;
    return fw::Folders::preferences() + kFolder;
}

QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// Writes the Markdown text as an A4 PDF; false when the file could not be written.
bool writePdf(const QString& markdown, const QString& path) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    fw::SafeFile file(path);
    if (!file.open())
        return false;
    {
        QPdfWriter writer(&file.device());
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        writer.setTitle(QFileInfo(path).completeBaseName());
        writer.setCreator(QStringLiteral("KV-Horatally"));
        QTextDocument document;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPointSize(10);
        document.setDefaultFont(font);
        document.setMarkdown(markdown);
        document.print(&writer);
    }
    return file.commit();
}

void openDocument(const QString& fileName, const QString& missing) {
    const QString path = HelpDocument(fileName);
    if (path.isEmpty()) {
        MsgBox(true, missing, QString(), QStringLiteral("KV-Horatally"));
        return;
    }
    if (fw::Desktop::openUrl(QUrl::fromLocalFile(path)))
        return;
    // Without a program for PDF documents the desktop refuses; the user can still open the file.
    qCWarning(lcApp) << "The desktop did not open" << path;
    MsgBox(true,
           QStringLiteral("Das Dokument konnte nicht geöffnet werden:\n%1\n\nBitte öffnen Sie es "
                          "mit einem Programm für PDF-Dokumente.")
               .arg(QDir::toNativeSeparators(path)),
           QString(), QStringLiteral("KV-Horatally"));
}

} // namespace

// A document made before its text last changed (by an earlier version of the program) is made
// anew; one made since, or put there by the user, is opened as it is.
QString HelpDocument(const QString& fileName) {
    const QString made = documentFolder() + fileName;
    const QString source =
        dataFile(kFolder + QFileInfo(fileName).completeBaseName() + QStringLiteral(".md"));
    const QFileInfo there(made);
    if (there.isFile() && !(there.lastModified() < QFileInfo(source).lastModified()))
        return made;
    if (!fileName.endsWith(QLatin1String(".pdf")))
        return {};
    const QString text = readText(source);
    if (text.isEmpty())
        return {};
    if (!writePdf(text, made)) {
        qCWarning(lcApp) << "Could not write the document" << made;
        return {};
    }
    return made;
}

void ShowHelp() {
    openDocument(QStringLiteral("Handbuch.pdf"),
                 QStringLiteral("Das Handbuch konnte nicht gefunden werden! "));
}

void ShowWhitePaper(const QString& fileName) {
    openDocument(fileName, QStringLiteral("Das WhitePaper konnte nicht gefunden werden!"));
}

QString ProgramSound() {
    return dataFile(QStringLiteral("Sounds/SoundKV.wav"));
}

void PlaySound(const QString& path) {
    if (!QFileInfo::exists(path)) {
        qCWarning(lcApp) << "No sound file at" << path;
        return;
    }
    QSoundEffect& player = *frmSound::instance().qtSound;
    player.setSource(path.startsWith(QLatin1Char(':')) ? QUrl(QStringLiteral("qrc") + path)
                                                       : QUrl::fromLocalFile(path));
    if (QMediaDevices::audioOutputs().isEmpty()) {
        qCInfo(lcApp) << "No audio device: the sound stays silent";
        return;
    }
    player.play();
}

} // namespace mdlMain
