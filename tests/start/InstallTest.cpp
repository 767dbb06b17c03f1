#include "start/StartSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <functional>

namespace {

QString runTool(const QString& program, const QStringList& arguments, int* exitCode) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    tool.waitForFinished(120000);
    *exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    return QString::fromUtf8(tool.readAll());
}

// The value of a key of the desktop entry's main group.
QString entryValue(const QString& entry, const QString& key) {
    QFile file(entry);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1);
    }
    return {};
}

qint64 pidOf(const QString& executable) {
    int exitCode = 0;
    const QString found =
        runTool(QStringLiteral("pgrep"), {QStringLiteral("-x"), QStringLiteral("-f"), executable},
                &exitCode);
    return exitCode == 0 ? found.split(QLatin1Char('\n')).first().toLongLong() : 0;
}

// The README's command that removes an installed copy: the code line that reads the install's
// list of files.
QString readmeUninstallLine() {
    QFile readme(QStringLiteral(KVHT_SOURCE_DIR "/README.md"));
    if (!readme.open(QIODevice::ReadOnly))
        return {};
    for (const QString& line : QString::fromUtf8(readme.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String("    ")) &&
            line.contains(QLatin1String("install_manifest")))
            return line.trimmed();
    }
    return {};
}

QStringList installedFiles() {
    QFile manifest(QStringLiteral(KVHT_BINARY_DIR "/install_manifest.txt"));
    if (!manifest.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(manifest.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool waitFor(const std::function<bool()>& condition, int timeoutMs) {
    for (int waited = 0; waited < timeoutMs; waited += 100) {
        if (condition())
            return true;
        QThread::msleep(100);
    }
    return condition();
}

} // namespace

// "cmake --install" into a prefix of the user's puts the program, its icon and a desktop entry
// where the desktop's application menu finds them; the entry starts the installed copy, which
// finds its reports and manual without the build tree. The README's line removes every file
// the install wrote. The prefix holds a blank, as a folder of the user's may.
TEST_F(RealProgram, TheInstalledProgramStartsFromItsDesktopEntry) {
    if (QStandardPaths::findExecutable(QStringLiteral("dex")).isEmpty())
        GTEST_SKIP() << "dex is missing";
    QTemporaryDir top;
    const QDir prefix(top.filePath(QStringLiteral("Meine Programme")));
    int exitCode = 0;
    const QString log = runTool(QStringLiteral("cmake"),
                                {QStringLiteral("--install"), QStringLiteral(KVHT_BINARY_DIR),
                                 QStringLiteral("--prefix"), prefix.path()},
                                &exitCode);
    ASSERT_EQ(exitCode, 0) << log.toStdString();
    const QStringList installed = installedFiles();
    ASSERT_FALSE(installed.isEmpty());

    const QString program = prefix.filePath(QStringLiteral("bin/kv-horatally"));
    const QString entry =
        prefix.filePath(QStringLiteral("share/applications/kv-horatally.desktop"));
    ASSERT_TRUE(QFileInfo(program).isExecutable());
    EXPECT_EQ(entryValue(entry, QStringLiteral("Name")), QStringLiteral("KV-Horatally"));
    EXPECT_EQ(entryValue(entry, QStringLiteral("Exec")),
              QLatin1Char('"') + program + QLatin1Char('"'));
    EXPECT_EQ(entryValue(entry, QStringLiteral("Icon")), QStringLiteral("kv-horatally"));
    for (const char* size : {"48x48", "256x256"})
        EXPECT_TRUE(QFileInfo::exists(
            prefix.filePath(QStringLiteral("share/icons/hicolor/%1/apps/kv-horatally.png")
                                .arg(QLatin1String(size)))))
            << size;
    if (!QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty()) {
        EXPECT_EQ(runTool(QStringLiteral("desktop-file-validate"), {entry}, &exitCode), QString());
    }

    // Started as the menu starts it: the launcher reads the entry and runs its command.
    ProgramRun launcher(home(), desktop.display(), QStringLiteral("dex"),
                        {QStringLiteral("--wait"), entry});
    ASSERT_TRUE(launcher.start());
    qint64 pid = 0;
    ASSERT_TRUE(waitFor([&] { return (pid = pidOf(program)) > 0; }, 30000))
        << launcher.output().toStdString();
    EXPECT_FALSE(desktop.waitForWindow(pid, QStringLiteral("Projektnavigator"), 60000).isEmpty())
        << launcher.output().toStdString();
    const QStringList main = desktop.windows(pid, kMainTitle, kMain);
    ASSERT_FALSE(main.isEmpty()) << launcher.output().toStdString();

    // The delivered reports reach the report folder of the new database.
    for (const char* report : {"Rechnung.krpt", "Angebot.krpt", "Tätigkeitsnachweis.krpt"})
        EXPECT_TRUE(QFileInfo::exists(databaseFolder() + QStringLiteral("Reports/") +
                                      QString::fromUtf8(report)))
            << report;

    // "Hilfe › Hilfe", the first item of the last menu of the bar, makes the manual; the menu
    // opens with that item chosen.
    desktop.xdotool({"windowactivate", "--sync", main.first()});
    desktop.xdotool({"mousemove", "--window", main.first(), "20", "10", "click", "1"});
    for (const char* key : {"Left", "Return"}) {
        QThread::msleep(300);
        desktop.xdotool({"key", key});
    }
    const QString manual =
        home() + QStringLiteral("/.config/KV-Horatally/Handbuch KV-HT/Handbuch.pdf");
    EXPECT_TRUE(waitFor([&] { return QFileInfo(manual).size() > 1000; }, 30000));
    // The document holds the whole manual, its last section too, and names the way to restore a
    // backup.
    if (!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        const QString text =
            runTool(QStringLiteral("pdftotext"), {manual, QStringLiteral("-")}, &exitCode);
        EXPECT_TRUE(text.contains(QStringLiteral("Hilfe und Kontakt")) &&
                    text.contains(QStringLiteral("„Recover“")))
            << text.right(400).toStdString();
    }

    // Without a PDF viewer the program says where the manual lies; the message is answered first.
    for (const QString& message : desktop.windows(pid, kTitle, kDialog))
        desktop.pressUntilGone(message, {"Return"}, 10000);
    ::kill(static_cast<pid_t>(pid), SIGTERM);
    EXPECT_TRUE(launcher.waitForEnd(30000)) << launcher.output().toStdString();

    // The README's line, run where it names the build folder.
    const QString line = readmeUninstallLine();
    ASSERT_FALSE(line.isEmpty());
    ASSERT_TRUE(QFile::link(QStringLiteral(KVHT_BINARY_DIR),
                            top.filePath(QStringLiteral("build-release"))));
    QProcess shell;
    shell.setWorkingDirectory(top.path());
    shell.start(QStringLiteral("sh"), {QStringLiteral("-c"), line});
    ASSERT_TRUE(shell.waitForFinished(30000));
    EXPECT_EQ(shell.exitCode(), 0) << shell.readAllStandardError().toStdString();
    for (const QString& file : installed)
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
}
