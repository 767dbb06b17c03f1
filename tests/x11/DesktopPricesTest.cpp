#include "x11/DesktopSession.h"

#include "common/CTime.h"
#include "common/mdlMain_amounts.h"
#include "db/CPrefs.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "support/FreshDatabase.h"

#include <gtest/gtest.h>

namespace {

const QString kTitle = QStringLiteral("Angebot für Bäckerei Größe \"Öl\"");
const QString kProgram = QStringLiteral("kvht_testwindow - ") + kTitle;
const QString kTitlePattern = QStringLiteral("^Angebot f");

// The real program on a virtual desktop with the sample database; its default project records
// only the programs of its price list.
class DesktopPricesTest : public FreshDatabase {
protected:
    void SetUp() override {
        FreshDatabase::SetUp();
        if (!desktop.running())
            GTEST_SKIP() << "Xvfb, jwm or xdotool is missing";
        CProjects projects;
        project = projects.GetDefaultProject();
        projects.SetLogAll(project, false);
        mdlMain::SaveOption(0, "StartInfo", "Null", "1", "Null");
        db().commit();
        file = db().databaseFile;
        mdlMain::gActiveProjectsDB->close();
    }

    void clickAt(const QString& window, int x, int y) {
        desktop.xdotool({"mousemove", "--window", window, QString::number(x), QString::number(y),
                         "click", "1"});
    }

    DesktopSession desktop;
    QString file;
    QString project;
};

TEST_F(DesktopPricesTest, TheAddDialogTakesTheFrontWindowAndRecordingBooksItAtItsRate) {
    QProcess& program = desktop.start(QStringLiteral(KVHT_PROGRAM));
    ASSERT_TRUE(desktop.waitForProgramStart(90000));
    desktop.start(QStringLiteral(KVHT_TESTWINDOW), {kTitle});
    ASSERT_FALSE(desktop.waitForWindow(kTitlePattern).isEmpty());

    // Away, the main window is hidden; a click into the control window brings it back. There
    // "Stundensätze" opens the project settings and "Hinzufügen" the add dialog.
    clickAt(desktop.waitForWindow(QStringLiteral("^KV-Horatally$")), 92, 20);
    const QString main = desktop.waitForWindow(QStringLiteral("^DemoKV-HT$"));
    ASSERT_FALSE(main.isEmpty());
    desktop.xdotool({"windowactivate", "--sync", main});
    DesktopSession::pause(500);
    desktop.xdotool({"key", "ctrl+s"});
    const QString settings = desktop.waitForWindow(QStringLiteral("^Projekteinstellungen$"));
    ASSERT_FALSE(settings.isEmpty());
    clickAt(settings, 48, 377);
    const QString dialog = desktop.waitForWindow(QStringLiteral("^Programm - Dokument hinzuf"));
    ASSERT_FALSE(dialog.isEmpty());

    // The user brings the other program to the front and comes back to the dialog. On a busy
    // machine the dialog may not see the other program in time (it then keeps an empty name and
    // says so on OK): like a user, the test answers the message and tries again.
    QString editor;
    for (int attempt = 1; attempt <= 3 && editor.isEmpty(); ++attempt) {
        desktop.activate(kTitlePattern);
        DesktopSession::pause(3000);
        desktop.activate(QStringLiteral("^Programm - Dokument hinzuf"));
        DesktopSession::pause(1500);
        desktop.xdotool({"key", "Return"});
        DesktopSession::waitFor(
            [&] {
                const QStringList found = desktop.windows(QStringLiteral("^Programm bearbeiten$"));
                editor = found.isEmpty() ? QString() : found.first();
                return !editor.isEmpty();
            },
            10000);
        if (editor.isEmpty())
            desktop.xdotool({"key", "Return"});
    }
    ASSERT_FALSE(editor.isEmpty()) << "OK found no name to take";
    desktop.xdotool({"key", "ctrl+a", "type", "12,5"});
    desktop.xdotool({"key", "Return"});
    ASSERT_TRUE(DesktopSession::waitFor(
        [&] { return desktop.windows(QStringLiteral("^Programm bearbeiten$")).isEmpty(); }, 10000));

    // "Übernehmen" closes the settings. Away from the program the window is recorded; a click
    // into the control window commits.
    clickAt(settings, 403, 377);
    ASSERT_TRUE(DesktopSession::waitFor(
        [&] { return desktop.windows(QStringLiteral("^Projekteinstellungen$")).isEmpty(); },
        10000));
    desktop.xdotool({"windowactivate", "--sync", main});
    DesktopSession::pause(500);
    desktop.activate(kTitlePattern);
    DesktopSession::pause(4000);
    const QStringList own = desktop.windows(QStringLiteral("^KV-Horatally$"));
    ASSERT_FALSE(own.isEmpty());
    clickAt(own.first(), 92, 20);

    fw::Database reader;
    reader.databaseFile = file;
    double rate = -1;
    double amount = -1;
    QString time;
    EXPECT_TRUE(DesktopSession::waitFor(
        [&] {
            if (!reader.isConnected() && !reader.connect())
                return false;
            const double key =
                reader.scalar("SELECT TKey FROM T_SysProjects WHERE sProject = ?", {project})
                    .toDouble();
            fw::RecordSet price =
                reader.select("SELECT dPrice FROM T_SysPrograms WHERE sProgram = ? AND "
                              "dProjectKey = ?",
                              {CPrefs().CastToDB(kProgram), key});
            fw::RecordSet booking = reader.select(
                "SELECT sTime, dAmount FROM T_SysActionLog WHERE sProgram = ? AND dProjectKey = ? "
                "AND sEndTime <> ''",
                {CProjects().CastToDB(kProgram), key});
            if (price.eof() || booking.eof())
                return false;
            rate = price.number("dPrice");
            time = booking.text("sTime");
            amount = booking.number("dAmount");
            return true;
        },
        30000));
    EXPECT_EQ(rate, 12.5);
    const int seconds = CTime::GetSecondsFromFormatedTime(time);
    EXPECT_GE(seconds, 2);
    EXPECT_NEAR(amount, seconds / 3600.0 * 12.5, 0.01);
    program.terminate();
    program.waitForFinished(10000);
}

} // namespace
