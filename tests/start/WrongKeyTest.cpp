#include "start/StartSupport.h"
#include "support/FileBytes.h"
#include "support/FolderChecksums.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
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

// The message that a database opens under no key of the program, as the program logs it.
const QString kOpensUnderNoKey =
    QStringLiteral("lässt sich mit dem Schlüssel dieses Programms nicht öffnen, ihre "
                   "Sicherungskopie auch nicht: Sie gehört einem anderen Benutzer oder ist "
                   "beschädigt. KV-Horatally hat in diesem Ordner nichts verändert.");

// What the program logs when the desktop asks it to end: it was still running until then, not
// ended by itself after a message of its start.
const QString kAskedToEnd = QStringLiteral("asked to quit from outside");

// Started with another key than its database was made with, in the folder of its last good
// start, the program says that the database does not open with its key and offers a new one;
// the user takes it. The message naming where the old files were kept shows, and neither the
// new database's start nor its quit writes over the old database's backup set.
TEST_F(RealProgram, AWrongKeyKeepsTheOldFilesSaysWhereAndLeavesTheBackupSetAlone) {
    ASSERT_NO_FATAL_FAILURE(startAndQuit());
    const QString backup = databaseFolder() + QStringLiteral("Backup/");
    const QMap<QString, QByteArray> set = fingerprints(backup);
    ASSERT_FALSE(set.isEmpty()) << "the first quit wrote no backup set";

    ProgramRun run(home(), desktop.display());
    run.setEnvironment(QStringLiteral("KVHT_DB_KEY"), QStringLiteral("ein anderer Schlüssel"));
    ASSERT_TRUE(run.start());
    const QString unreadable = desktop.waitForWindow(run.pid(), kTitle, 60000, kDialog);
    ASSERT_FALSE(unreadable.isEmpty()) << run.output().toStdString();
    EXPECT_TRUE(run.output().contains(kOpensUnderNoKey)) << run.output().toStdString();
    // "Neue Datenbank" by its underlined letter.
    desktop.pressUntilGone(unreadable, {"n"}, 20000);
    ASSERT_TRUE(waitForOutput(run, QStringLiteral("bleibt unverändert erhalten unter"), 20000))
        << run.output().toStdString();
    // The message that names them, once the question has gone.
    QString kept;
    for (int i = 0; i < 200 && (kept.isEmpty() || kept == unreadable); ++i) {
        kept = desktop.windows(run.pid(), kTitle, kDialog).value(0);
        QThread::msleep(100);
    }
    ASSERT_NE(kept, unreadable) << run.output().toStdString();
    desktop.pressUntilGone(kept, {"Return"}, 20000);
    // The start goes on with the new database.
    EXPECT_TRUE(mainWindowShows(run, 90000, true)) << run.output().toStdString();
    quit(run);
    EXPECT_TRUE(run.output().contains(kAskedToEnd)) << run.output().toStdString();
    EXPECT_EQ(run.exitCode(), 0);

    const QStringList keptSets =
        QDir(databaseFolder()).entryList({QStringLiteral("Backup unlesbar *")}, QDir::Dirs);
    ASSERT_EQ(keptSets.size(), 1) << "the old backup set was not kept apart";
    EXPECT_EQ(fingerprints(databaseFolder() + keptSets.first() + QLatin1Char('/')), set);
}

// A database that another user made under his own key, in a home of his.
class AnotherUsersFolder : public RealProgram {
protected:
    void SetUp() override {
        RealProgram::SetUp();
        qputenv("KVHT_DB_KEY", "der Schlüssel des anderen");
        const QString hisFile = createDatabaseIn(m_hisHome.path(), {});
        qunsetenv("KVHT_DB_KEY");
        ASSERT_FALSE(hisFile.isEmpty());
        hisFolder = QFileInfo(hisFile).absolutePath() + QLatin1Char('/');
    }

    QString ini() const { return home() + QStringLiteral("/.config/KV-Horatally/KVDB.ini"); }

    // With "KVDB.ini" naming his folder, the program starts, says that the database there does
    // not open with its key and what the way on does (told), and the user answers with the keys.
    // The program goes on to its main window and runs until the desktop ends it; nothing was
    // written in his folder, and "KVDB.ini" names the folder the program went on with.
    void startAndAnswer(const QString& told, const QStringList& keys) {
        writeBytes(ini(), hisFolder.toUtf8() + '\n');
        const std::string his = filesIn(hisFolder);
        ProgramRun run(home(), desktop.display());
        ASSERT_TRUE(run.start());
        const QString message = desktop.waitForWindow(run.pid(), kTitle, 60000, kDialog);
        ASSERT_FALSE(message.isEmpty()) << run.output().toStdString();
        EXPECT_TRUE(run.output().contains(QStringLiteral("Die Projektdatenbank im Ordner „") +
                                          hisFolder + QStringLiteral("“ ") + kOpensUnderNoKey))
            << run.output().toStdString();
        EXPECT_TRUE(run.output().contains(told)) << run.output().toStdString();
        EXPECT_EQ(filesIn(hisFolder), his);
        desktop.pressUntilGone(message, keys, 20000);
        ASSERT_TRUE(mainWindowShows(run, 90000, true)) << run.output().toStdString();
        quit(run);
        EXPECT_TRUE(run.output().contains(kAskedToEnd)) << run.output().toStdString();
        EXPECT_EQ(run.exitCode(), 0);
        EXPECT_EQ(filesIn(hisFolder), his);
        EXPECT_EQ(QString::fromUtf8(bytesOf(ini())).trimmed(), databaseFolder());
    }

    QString hisFolder;

private:
    QTemporaryDir m_hisHome;
};

// "Wechseln" without the move named the folder of another user, whose database has his own key:
// the start says that it does not open with this program's key, naming the folder, writes
// nothing there, and "Zurück" (its default) goes on with the user's own database in the folder
// of his last good start, also for the next starts.
TEST_F(AnotherUsersFolder, IsNamedLeftAloneAndTheWayBackLeadsToOurOwn) {
    ASSERT_NO_FATAL_FAILURE(startAndQuit());
    const SampleCounts ours = countSamples(databaseFile());
    ASSERT_NO_FATAL_FAILURE(startAndAnswer(QStringLiteral("„Zurück“ öffnet wieder die Datenbank "
                                                          "im Ordner „") +
                                               databaseFolder(),
                                           {"Return"}));
    EXPECT_TRUE(countSamples(databaseFile()).holdsAllOf(ours));
}

// "KVDB.ini" copied from another computer names his folder, and no start of this program was
// good yet: "Standardordner" (by its underlined letter) makes a new database in the default
// folder, which "KVDB.ini" names from then on.
TEST_F(AnotherUsersFolder, WithoutAGoodStartTheDefaultFolderGetsANewDatabase) {
    ASSERT_NO_FATAL_FAILURE(startAndAnswer(QStringLiteral("„Standardordner“ legt im Ordner „") +
                                               databaseFolder() +
                                               QStringLiteral("“ eine neue Datenbank"),
                                           {"s"}));
    EXPECT_TRUE(countSamples(databaseFile()).holdsAllOf(newDatabaseCounts()));
}

} // namespace
