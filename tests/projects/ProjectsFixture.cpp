/*
 * Prepares the database, menu and global state that the project tests share, and gives them short
 * ways to fill and read the navigator. SetUp() must run before a window is opened, and
 * useProjects() before navigator(), which shows what is stored at that moment. rowOf() and rows()
 * read the list as it stands and do not refill it.
 */
#include "projects/ProjectsFixture.h"

#include "common/MenuItems.h"
#include "common/mdlMain_start.h"
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "fw/Database.h"
#include "log/mdlMain_totals.h"
#include "projects/ProjectList.h"
#include "projects/frmProjSwitch.h"
#include "projects/mdlMain_navigator.h"
#include "projects/mdlMain_projects.h"
#include "support/FensterMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

// Constructor and destructor are defined here because the unique_ptr member needs the complete
// FensterMenuBar, which the header only declares.
ProjectsFixture::ProjectsFixture() = default;
ProjectsFixture::~ProjectsFixture() = default;

void ProjectsFixture::SetUp() {
    FreshDatabase::SetUp();
    m_menuBar = std::make_unique<FensterMenuBar>(
        QStringList{"mnuMainWindow", "mnuProjectSwitcher", "mnuControlWindow", "mnuInfo"});
    MenuBar::setProvider([this]() -> MenuBar& { return *m_menuBar; });
    // These globals outlive a test, so each test has to start from the same values.
    mdlMain::bgFirstStart = false;
    mdlMain::bgNoFillLog = false;
    mdlMain::bgWinAppClosed = false;
    mdlMain::igLastRowInProjectSwitcher = -1;
    mdlMain::sgActiveProject.clear();
    mdlMain::sgActiveProjectSet.clear();
    mdlMain::dgBudget = 0;
    mdlMain::dgCompleteAmount = 0;
    mdlMain::sgCompleteTime.clear();
}

// The windows close while the menu bar still exists. The provider refers to m_menuBar and is
// therefore removed before the menu bar is destroyed.
void ProjectsFixture::TearDown() {
    closeAllWindows();
    MenuBar::setProvider({});
    m_menuBar.reset();
    mdlMain::sgActiveProject.clear();
    mdlMain::sgActiveProjectSet.clear();
    mdlMain::bgNoFillLog = false;
    FreshDatabase::TearDown();
}

void ProjectsFixture::closeAllWindows() {
    for (QWidget* window : QApplication::topLevelWidgets())
        window->close();
    // The posted deletions run after the loop, so the pointers in the list stay valid while it is
    // walked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void ProjectsFixture::useProjects(const QStringList& projects,
                                  const QList<std::pair<QString, QString>>& memberships) {
    db().execute("DELETE FROM T_SysProjects");
    db().execute("DELETE FROM T_SysProjectGroups");
    db().execute("DELETE FROM T_SysActionLog");
    for (const QString& name : projects)
        CProjects().AddNewProject(name);
    // The first pair of a set creates it, and later pairs add rows. With (S, A) and (S, B), S is
    // created with A, then B gets the highest TKey plus 1 and so follows A in key order.
    for (const auto& [set, member] : memberships) {
        CProjectSets sets;
        if (sets.IsProjectSetAvailable(set))
            db().execute("INSERT INTO T_SysProjectGroups (TKey, sProjectGroup, sProjectName) "
                         "VALUES ((SELECT MAX(TKey) + 1 FROM T_SysProjectGroups), ?, ?)",
                         {set, member});
        else
            sets.AddNewProjectSet(set, member);
    }
}

ProjectList& ProjectsFixture::navigator() {
    mnuProjectSwitcher()->setChecked(true);
    mdlMain::FillProjectSwitcher();
    frmProjSwitch::instance().show();
    return *frmProjSwitch::instance().lstProjects;
}

// Finds the first match, with case respected. Members of a collapsed set have no row and give -1.
int ProjectsFixture::rowOf(const QString& text) {
    const ProjectList& list = *frmProjSwitch::instance().lstProjects;
    for (int row = 0; row < list.ListCount(); ++row) {
        if (list.Cell(row, 0) == text)
            return row;
    }
    return -1;
}

QStringList ProjectsFixture::rows() {
    const ProjectList& list = *frmProjSwitch::instance().lstProjects;
    QStringList all;
    for (int row = 0; row < list.ListCount(); ++row)
        all << QString(list.RowDepth(row) * 2, QLatin1Char(' ')) + list.Cell(row, 0);
    return all;
}

int ProjectsFixture::scalarInt(const QString& sql, const QVariantList& params) {
    return db().scalar(sql, params).toInt();
}

QString ProjectsFixture::defaultProject() {
    return CProjects().GetDefaultProject();
}
