#include "start/StartSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QPoint>
#include <QThread>

namespace {

// Each file of the folder with a fingerprint of its content.
QMap<QString, QByteArray> fingerprints(const QString& folder) {
    QMap<QString, QByteArray> found;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile file(folder + name);
        if (file.open(QIODevice::ReadOnly))
            found[name] = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
    }
    return found;
}

// Started with another key than its database was made with, the program cannot open the
// database; the user lets it make a new one. The message naming where the old files were kept
// shows above the first message, and neither the new database's start nor its quit writes over
// the old database's backup set.
TEST_F(RealProgram, AWrongKeyKeepsTheOldFilesSaysWhereAndLeavesTheBackupSetAlone) {
    {
        ProgramRun first(home(), desktop.display());
        ASSERT_TRUE(startToMainWindow(first)) << first.output().toStdString();
        quit(first);
    }
    const QString backup = databaseFolder() + QStringLiteral("Backup/");
    const QMap<QString, QByteArray> set = fingerprints(backup);
    ASSERT_FALSE(set.isEmpty()) << "the first quit wrote no backup set";

    ProgramRun run(home(), desktop.display());
    run.setEnvironment(QStringLiteral("KVHT_DB_KEY"), QStringLiteral("ein anderer Schlüssel"));
    ASSERT_TRUE(run.start());
    const QString unreadable = desktop.waitForWindow(run.pid(), kTitle, 60000, kDialog);
    ASSERT_FALSE(unreadable.isEmpty()) << run.output().toStdString();
    desktop.xdotool({"windowactivate", "--sync", unreadable, "key", "Return"});
    const QString question =
        desktop.waitForWindow(run.pid(), QStringLiteral("Neue Projektdatenbank?"), 20000, kDialog);
    ASSERT_FALSE(question.isEmpty()) << run.output().toStdString();
    // OK answers the question by a click alone.
    const QPoint ok = desktop.clientOrigin(question) + QPoint(213, 167);
    desktop.xdotool({"mousemove", QString::number(ok.x()), QString::number(ok.y()), "click", "1"});
    // The first message stays until the question is answered; the second names the kept files.
    QStringList messages;
    for (int i = 0; i < 100 && messages.size() < 2; ++i) {
        messages = desktop.windows(run.pid(), kTitle, kDialog);
        QThread::msleep(100);
    }
    ASSERT_EQ(messages.size(), 2) << run.output().toStdString();
    EXPECT_TRUE(run.output().contains(QStringLiteral("bleibt unverändert erhalten unter")));
    // The upper message, made last, takes its OK first; then the one below it.
    desktop.xdotool({"windowactivate", "--sync", messages.last(), "key", "Return"});
    for (int i = 0; i < 100 && desktop.windows(run.pid(), kTitle, kDialog).size() > 1; ++i)
        QThread::msleep(100);
    desktop.xdotool({"windowactivate", "--sync", messages.first(), "key", "Return"});
    // The start goes on with the new database.
    EXPECT_TRUE(mainWindowShows(run, 90000, true)) << run.output().toStdString();
    quit(run);
    EXPECT_EQ(run.exitCode(), 0);

    const QStringList kept =
        QDir(databaseFolder()).entryList({QStringLiteral("Backup unlesbar *")}, QDir::Dirs);
    ASSERT_EQ(kept.size(), 1) << "the old backup set was not kept apart";
    EXPECT_EQ(fingerprints(databaseFolder() + kept.first() + QLatin1Char('/')), set);
}

} // namespace
