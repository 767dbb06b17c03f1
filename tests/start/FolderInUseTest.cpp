#include "start/StartSupport.h"
#include "support/DialogAnswers.h"
#include "support/FolderChecksums.h"

#include "app/App.h"
#include "app/LayerHooks.h"
#include "app/ProgramEnd.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/Folders.h"
#include "fw/RecordSet.h"
#include "settings/frmOptionsDialog.h"
#include "settings/mdlMain_databasefolder.h"
#include "settings/mdlMain_settings.h"

#include <QCheckBox>
#include <QDateTime>
#include <QFileDialog>
#include <QPushButton>
#include <csignal>
#include <memory>

namespace {

const QString kHisKey = QStringLiteral("der Schlüssel des anderen");

// The program of the user who moves his database, run in this process on a home of its own as
// the application's tests run it: its settings window driven through its controls, every
// question answered ("Verschieben" where the move asks).
class MoverInThisProcess {
public:
    explicit MoverInThisProcess(const QString& home)
        : m_home(home), m_oldHome(qgetenv("HOME")), m_oldConfig(qgetenv("XDG_CONFIG_HOME")),
          m_oldData(qgetenv("XDG_DATA_HOME")) {
        static const bool hooks = (InstallLayerHooks(), true);
        Q_UNUSED(hooks);
        qputenv("HOME", home.toUtf8());
        qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toUtf8());
        qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toUtf8());
        qunsetenv("KVHT_DB_KEY");
        fw::Folders::setApplication(home + QStringLiteral("/app/"));
        App::setEventLoopExit([] {});
        m_answers = std::make_unique<DialogAnswers>([this](QDialog& dialog) {
            if (auto* chooser = qobject_cast<QFileDialog*>(&dialog)) {
                chooser->setDirectory(m_chosen);
                dialog.done(QDialog::Accepted);
                return;
            }
            DialogAnswers::pressButton(dialog, QStringLiteral("Verschieben"));
        });
    }
    ~MoverInThisProcess() {
        end();
        m_answers.reset();
        App::setEventLoopExit({});
        fw::Folders::setApplication(QString());
        qputenv("HOME", m_oldHome);
        qputenv("XDG_CONFIG_HOME", m_oldConfig);
        qputenv("XDG_DATA_HOME", m_oldData);
    }
    MoverInThisProcess(const MoverInThisProcess&) = delete;
    MoverInThisProcess& operator=(const MoverInThisProcess&) = delete;

    void start() { App::instance().Event_Open(); }
    // "Einstellungen › Speicherort Datenbanken": "Wechseln" to the folder, the move box ticked
    // past the question a database there asks, as if the folder had been empty then.
    void chooseAndMove(const QString& folder) {
        m_chosen = folder;
        mdlMain::ShowOptionsDialog();
        frmOptionsDialog& window = frmOptionsDialog::instance();
        window.cmdChangeDatabasePath->click();
        window.chkCopyDeleteOldDatabase->setChecked(true);
        window.cmdOptionsOk->click();
    }
    void quit() {
        App::instance().quit();
        end();
    }
    QString told() const { return m_answers->allText(); }
    QString databaseFolder() const { return ProgramRun::databaseFolder(m_home); }

private:
    // The program has quit: its windows and its application object are gone, and the next start
    // is that of a new process.
    void end() {
        endProgramRun();
        mdlMain::sgOldDatabasePath.clear();
        mdlMain::sgNewDatabasePath.clear();
        mdlMain::bgCopyDelteOldDatabase = false;
    }

    QString m_home;
    QByteArray m_oldHome, m_oldConfig, m_oldData;
    QString m_chosen;
    std::unique_ptr<DialogAnswers> m_answers;
};

// The end of the last booking of the other program's time (xmessage) in the file, read under
// the key; invalid when the file does not open with it or holds none.
QDateTime lastBookedEnd(const QString& file, const QString& key) {
    fw::Database db;
    db.databaseFile = file;
    db.encryptionKey = key;
    if (!db.connect())
        return {};
    fw::RecordSet rs = db.select(QStringLiteral(
        "SELECT sStartDate, sEndTime FROM T_SysActionLog WHERE sProgram LIKE 'xmessage%' AND "
        "sEndTime <> '' ORDER BY TKey DESC LIMIT 1"));
    if (rs.eof())
        return {};
    return QDateTime(
        QDate::fromString(rs.idxField(1).toString(), QStringLiteral("dd.MM.yyyy")),
        QTime::fromString(rs.idxField(2).toString().left(8), QStringLiteral("HH:mm:ss")));
}

class FolderInUse : public RealProgram {
protected:
    // His database, under his own key, books every program he works with.
    void makeHisDatabase() {
        qputenv("KVHT_DB_KEY", kHisKey.toUtf8());
        const QString file = createDatabaseIn(home(), [](fw::Database&) {
            CProjects projects;
            projects.SetLogAll(projects.GetDefaultProject(), true);
            mdlMain::SaveOption(0, "StartInfo", "Null", "1", "Null");
        });
        qunsetenv("KVHT_DB_KEY");
        ASSERT_FALSE(file.isEmpty());
    }

    QTemporaryDir moversHome;
};

// He works in his program in his folder while the other user's quit would move a database
// there: the quit moves nothing, his folder stays byte for byte as it was, what he books after
// it reaches his database, and the mover's next start says why and works on in his old folder.
TEST_F(FolderInUse, AQuitMovesNothingIntoTheFolderOfARunningProgram) {
    makeHisDatabase();
    ProgramRun his(home(), desktop.display());
    his.setEnvironment(QStringLiteral("KVHT_DB_KEY"), kHisKey);
    ASSERT_TRUE(startToMainWindow(his)) << his.output().toStdString();
    workElsewhere(his);

    MoverInThisProcess mover(moversHome.path());
    mover.start();
    ASSERT_TRUE(mdlMain::gActiveProjectsDB) << mover.told().toStdString();
    mover.chooseAndMove(databaseFolder());
    // His program stands still while the quit runs: any change of his folder is the quit's.
    ::kill(pid_t(his.pid()), SIGSTOP);
    const std::string before = filesIn(databaseFolder());
    mover.quit();
    const std::string after = filesIn(databaseFolder());
    const QDateTime moved = QDateTime::currentDateTime();
    ::kill(pid_t(his.pid()), SIGCONT);
    EXPECT_EQ(after, before);
    EXPECT_EQ(moveLeftovers(databaseFolder()), QStringList());

    // He books on for a few seconds, then quits.
    workElsewhere(his);
    quit(his);
    EXPECT_EQ(his.exitCode(), 0) << his.output().toStdString();
    const QDateTime end = lastBookedEnd(databaseFile(), kHisKey);
    ASSERT_TRUE(end.isValid()) << his.output().toStdString();
    EXPECT_GE(end, moved.addSecs(-1)) << his.output().toStdString();

    mover.start();
    EXPECT_EQ(mdlMain::sgDatabasePath, mover.databaseFolder());
    EXPECT_TRUE(mover.told().contains("Die Datenbank wurde beim letzten Beenden nicht verschoben: "
                                      "der Ordner „" +
                                      databaseFolder() +
                                      "“ wird von einem laufenden KV-Horatally benutzt."))
        << mover.told().toStdString();
}

} // namespace
