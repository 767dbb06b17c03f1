#include "backup/mdlMain_backup.h"
#include "confirm/OperationsSupport.h"
#include "projects/ProjectList.h"
#include "projects/frmProjSwitch.h"
#include "projects/mdlMain_navigator.h"

#include <QDir>

namespace {

// The main window's rows and totals as the user reads them.
QStringList onScreen(frmMainMenu& window) {
    QStringList texts;
    const fw::ListBox& list = *window.lstPrograms;
    for (int row = 0; row < list.ListCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < list.visibleColumns(); ++column)
            cells << list.Cell(row, column);
        texts << cells.join(QLatin1Char('|'));
    }
    texts << window.lblCompleteTime->text() << window.lblSum->text();
    return texts;
}

// Whether the navigator holds a row of the project, also inside its set's folder.
bool inNavigator(const QString& project) {
    fw::ListBox& rows = *frmProjSwitch::instance().lstProjects;
    for (int row = 0; row < rows.ListCount(); ++row) {
        if (rows.RowIsFolder(row))
            rows.setExpanded(row, true);
    }
    return !rows.findItems(project, Qt::MatchExactly | Qt::MatchRecursive, 0).isEmpty();
}

// A user backs up, deletes a project by mistake and restores: the project is back in the navigator
// and its bookings on screen, with the totals under the list.
TEST_F(MainWindowOperations, ARestoreBringsADeletedProjectBackOnScreen) {
    using namespace mdlMain;
    const QString folder = path("Backup");
    ASSERT_TRUE(QDir().mkpath(folder));
    SaveOption(0, "BackupPath", folder, "Null", "Null");
    SaveOption(0, "ShowProjectSwitch", "Null", "-1", "Null");
    CProjects().SetDefaultProject("Teilprojekt1");
    refill();
    const QStringList before = onScreen(window());
    ASSERT_GT(bookingsOf("Teilprojekt1"), 0);
    StartBackup(QString(), true, false);

    CProjects().DeleteProject("Teilprojekt1");
    db().commit();
    ASSERT_EQ(bookingsOf("Teilprojekt1"), 0);
    FillProjectSwitcher();
    ASSERT_FALSE(inNavigator("Teilprojekt1"));

    StartRecover(QString(), false);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    EXPECT_FALSE(bgRecover);
    ASSERT_TRUE(frmMainMenu::exists());
    EXPECT_TRUE(frmMainMenu::instance().isVisible());
    EXPECT_EQ(sgActiveProject, "Teilprojekt1");
    EXPECT_EQ(onScreen(frmMainMenu::instance()), before);
    EXPECT_TRUE(inNavigator("Teilprojekt1"));
}

// A set written before the windows were chosen lacks their options: after the restore the main
// window, which carries the menu bar, shows all the same, and the open navigator lists the
// restored projects.
TEST_F(MainWindowOperations, ARestoreFromASetWithoutWindowOptionsShowsTheRestoredData) {
    using namespace mdlMain;
    const QString folder = path("Backup/");
    ASSERT_TRUE(QDir().mkpath(folder));
    db().execute("DELETE FROM T_SysDynOptions WHERE sOption IN ('ShowMainWindow', "
                 "'ShowProjectSwitch')");
    db().commit();
    StartBackup(folder, true, false);
    SaveOption(0, "ShowMainWindow", "Null", "-1", "Null");
    SaveOption(0, "ShowProjectSwitch", "Null", "-1", "Null");
    window();
    CProjects().DeleteProject("Teilprojekt1");
    db().commit();
    FillProjectSwitcher();
    ASSERT_FALSE(inNavigator("Teilprojekt1"));

    StartRecover(folder, false);
    EXPECT_TRUE(messages().isEmpty()) << messages().join('\n').toStdString();
    ASSERT_TRUE(frmMainMenu::exists());
    EXPECT_TRUE(frmMainMenu::instance().isVisible());
    EXPECT_TRUE(inNavigator("Teilprojekt1"));
}

// A refused restore leaves the windows as they were, and recording on.
TEST_F(MainWindowOperations, ARefusedRestoreLeavesTheWindowsAsTheyWere) {
    using namespace mdlMain;
    const QString folder = path("Backup/");
    ASSERT_TRUE(QDir().mkpath(folder));
    StartBackup(folder, true, false);
    QFile broken(folder + "Projects.csv");
    ASSERT_TRUE(broken.open(QIODevice::Append));
    broken.write("x;y\n");
    broken.close();
    frmMainMenu& shown = window();
    const QStringList before = onScreen(shown);

    StartRecover(folder, false);
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].contains("Bei diesem Backup gibt es ein Problem!"));
    EXPECT_FALSE(bgRecover);
    ASSERT_TRUE(frmMainMenu::exists());
    EXPECT_EQ(&frmMainMenu::instance(), &shown);
    EXPECT_TRUE(shown.isVisible());
    EXPECT_EQ(onScreen(shown), before);
}

} // namespace
