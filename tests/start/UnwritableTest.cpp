#include "start/StartSupport.h"

#include "fw/Database.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>
#include <functional>

namespace {

QByteArray fingerprint(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// A database the program may not write, or one that another process holds locked: the start says
// so in a message of its own, ends with its OK, starts nothing anew and leaves the file as it was.
class Unusable : public RealProgram {
protected:
    // Makes the database with a first start as the ordinary user.
    void makeDatabase() {
        ASSERT_TRUE(ProgramRun::prepareHome(home(), true));
        ProgramRun run(home(), desktop.display(), true);
        ASSERT_TRUE(startToMainWindow(run)) << run.output().toStdString();
        quit(run);
    }

    void expectRefusal(const QString& why) {
        ProgramRun run(home(), desktop.display(), true);
        ASSERT_TRUE(run.start());
        // The splash may come first (a lock is waited for a few seconds): the message's window is
        // looked for once the program has told it.
        ASSERT_TRUE(waitForOutput(run, why, 60000)) << run.output().toStdString();
        const QString message = desktop.waitForWindow(run.pid(), kTitle, 60000, kDialog);
        ASSERT_FALSE(message.isEmpty()) << run.output().toStdString();
        EXPECT_TRUE(desktop.windows(run.pid(), QStringLiteral("Projektnavigator")).isEmpty());
        EXPECT_TRUE(desktop.pressUntilGone(message, {"Return"}, 30000));
        EXPECT_TRUE(run.waitForEnd(10000)) << "the message's OK does not end the program";
        EXPECT_EQ(run.exitCode(), 0);
        // No restart into the same error: a restarted program's message would stay until
        // answered, while the ended program's window may take a moment to go on a busy machine.
        QThread::msleep(1500);
        const QDeadlineTimer deadline(10000);
        while (
            !desktop.xdotool({"search", "--onlyvisible", "--name", "^KV-Horatally$"}).isEmpty() &&
            !deadline.hasExpired())
            QThread::msleep(200);
        EXPECT_TRUE(
            desktop.xdotool({"search", "--onlyvisible", "--name", "^KV-Horatally$"}).isEmpty());
    }
};

TEST_F(Unusable, AReadOnlyDatabaseFile) {
    makeDatabase();
    const QByteArray before = fingerprint(databaseFile());
    QFile::setPermissions(databaseFile(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    expectRefusal(QStringLiteral("Die Datei ist schreibgeschützt."));
    EXPECT_EQ(fingerprint(databaseFile()), before);
}

TEST_F(Unusable, AReadOnlyDatabaseFolder) {
    makeDatabase();
    const auto readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                          QFile::ReadOther | QFile::ExeOther;
    const QByteArray before = fingerprint(databaseFile());
    QFile::setPermissions(databaseFolder(), readOnly);
    expectRefusal(QStringLiteral("ist schreibgeschützt; die Datenbank legt dort"));
    EXPECT_EQ(fingerprint(databaseFile()), before);
    QFile::setPermissions(databaseFolder(), readOnly | QFile::WriteOwner);
}

TEST_F(Unusable, ADatabaseThatAnotherProcessHoldsLocked) {
    makeDatabase();
    // Read before the lock is taken: closing a second handle of the file in this process would
    // release the lock.
    const QByteArray before = fingerprint(databaseFile());
    fw::Database other;
    other.databaseFile = databaseFile();
    ASSERT_TRUE(other.connect());
    other.execute(QStringLiteral("UPDATE T_SysVersionStamp SET sVersion = sVersion"));
    expectRefusal(QStringLiteral("gesperrt"));
    other.rollback();
    EXPECT_EQ(fingerprint(databaseFile()), before);
}

} // namespace
