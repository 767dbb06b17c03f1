#include "app/App.h"
#include "app/ProgramRun.h"
#include "app/mnuMenuX.h"
#include "backup/mdlMain_backup.h"
#include "confirm/frmYesNo.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "settings/frmOptionsDialog.h"
#include "support/FullFolder.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPushButton>

namespace {

QByteArray hashOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly)
               ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1)
               : QByteArray();
}

// "Recover" with the database on a disk that has run full: the whole set is not called damaged,
// the message names the full disk, and the database stays as it was until there is room again.
class RecoverFullDiskTest : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        answers = std::make_unique<DialogAnswers>([](QDialog& dialog) {
            if (auto* question = qobject_cast<frmYesNo*>(&dialog))
                question->cmdOk->click();
            else
                DialogAnswers::pressDefault(dialog);
        });
    }

    // Einstellungen › Backup › "Recover", OK; the settings stay open after a failed restore.
    static void recover() {
        if (!frmOptionsDialog::exists())
            App::instance().menuBar().item("mnuOptions")->trigger();
        ASSERT_TRUE(frmOptionsDialog::exists());
        frmOptionsDialog::instance().cmdRecover->click();
        QCoreApplication::processEvents();
    }
};

TEST_F(RecoverFullDiskTest, TheMessageNamesTheFullDiskAndTheDatabaseStays) {
    ASSERT_TRUE(QDir().mkpath(databaseFolder()));
    const FullFolder full(databaseFolder(), 32 * 1024);
    if (!full.active())
        GTEST_SKIP() << "the machine does not allow mounting";
    start();
    const QString backups = path("Sicherung/");
    ASSERT_TRUE(QDir().mkpath(backups));
    mdlMain::SaveOption(0, "BackupPath", backups, "Null", "Null");
    ASSERT_TRUE(CProjects().AddNewProject("Gesichert"));
    db().commit();
    mdlMain::StartBackup(QString(), false, false);
    CProjects().DeleteProject("Gesichert");
    db().commit();
    full.fill();
    const QByteArray before = hashOf(databaseFile());

    recover();
    const QString told = answers->allText();
    EXPECT_TRUE(
        told.contains("Das Backup wurde nicht zurückgespielt. KV-Horatally kann im Ordner „" +
                      databaseFolder().chopped(1) +
                      "“ nicht speichern: Auf dem Laufwerk ist kein Platz mehr frei. Ihre "
                      "Daten bleiben, wie sie vor dem Zurückspielen waren. Das Backup ist "
                      "vollständig und lässt sich zurückspielen, sobald wieder Platz frei "
                      "ist."))
        << told.toStdString();
    EXPECT_FALSE(told.contains("Bei diesem Backup gibt es ein Problem!")) << told.toStdString();
    EXPECT_FALSE(CProjects().IsProjectAvailable("Gesichert"));
    EXPECT_EQ(hashOf(databaseFile()), before);

    // With room again the same set comes back.
    full.free();
    db().commit();
    recover();
    EXPECT_TRUE(CProjects().IsProjectAvailable("Gesichert"));
    endRun();
}

} // namespace
