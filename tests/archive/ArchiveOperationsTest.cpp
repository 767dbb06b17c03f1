#include "archive/ArchiveFixture.h"

#include "archive/CArchive.h"
#include "archive/frmProjArchive.h"
#include "archive/mdlKernelExtensionsDesktop_archive.h"
#include "archive/mdlMain_archive.h"
#include "common/MenuItems.h"
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "fw/Database.h"
#include "mainwindow/frmMainMenu.h"
#include "mainwindow/mdlMain_windows.h"
#include "projects/frmProjSwitch.h"
#include "recording/frmControlWindow.h"
#include "view/MainView.h"
#include "view/mdlMain_view.h"

#include <QAction>
#include <QLabel>

namespace {

const QString kInProjectSet =
    "Dieses Projekt ist in einer Projektgruppe vorhanden! Bitte entfernen Sie das Projekt aus der "
    "Projektgruppe bevor Sie es löschen!";
const QString kAlreadyArchived =
    "Dieses Projekt ist bereits im Archiv vorhanden! Bitte löschen Sie das vorhandene!";
const QString kNotMoved = "Das Projekt bzw. die Projektgruppe konnte nicht ins Archiv verschoben "
                          "werden. Es wurde nichts verändert.";
const QString kAlreadyLive =
    "Dieses Projekt ist bereits vorhanden! Bitte vergeben Sie einen anderen Namen!";

class ArchiveOperations : public ArchiveFixture {
protected:
    void SetUp() override {
        ArchiveFixture::SetUp();
        useExample();
    }
    void TearDown() override {
        mdlMain::setScreenSource({});
        ArchiveFixture::TearDown();
    }
    // The project active with its bookings listed in the main list.
    void show(const QString& project, int bookings) {
        mdlMain::sgActiveProject = project;
        frmMainMenu::instance().FillLog(false, "", "", "");
        ASSERT_EQ(MainView::RowCount(), bookings);
    }
    bool archive(const QString& name) {
        selectInNavigator(name);
        return mdlKernelExtensionsDesktop::AddNewObjectInArchive(name);
    }
    bool restore(const QString& name) {
        mdlMain::ShowArchive();
        selectInArchive(name);
        return mdlKernelExtensionsDesktop::AddNewObjectInProjectSwitcher(name);
    }
    QString lastMessage() const { return messages().isEmpty() ? QString() : messages().last(); }
};

TEST_F(ArchiveOperations, ArchivingRefusesSetMembersAndSecondEntriesOfAKind) {
    // A set member stays where it is, and nothing else changes.
    show("Beta", 1);
    EXPECT_FALSE(mdlKernelExtensionsDesktop::AddNewObjectInArchive("M1"));
    EXPECT_EQ(lastMessage(), kInProjectSet);
    EXPECT_EQ(defaultProject(), "Alpha");
    EXPECT_EQ(mdlMain::sgActiveProject, "Beta");
    EXPECT_EQ(MainView::RowCount(), 1);
    EXPECT_FALSE(CArchive::IsInArchive("M1", false));

    // A second archived project of one name is refused; the program keeps its target.
    ASSERT_TRUE(archive("Beta"));
    CProjects().AddNewProject("Beta");
    show("Alpha", 4);
    EXPECT_FALSE(archive("Beta"));
    EXPECT_EQ(lastMessage(), kAlreadyArchived);
    EXPECT_EQ(mdlMain::sgActiveProject, "Alpha");
    EXPECT_EQ(MainView::RowCount(), 4);
    EXPECT_TRUE(CProjects().IsProjectAvailable("Beta"));

    // An archived set of the name is no obstacle for a project, nor the other way round.
    ASSERT_TRUE(archive("Gruppe"));
    CProjects().AddNewProject("Gruppe");
    EXPECT_TRUE(archive("Gruppe"));
    db().execute("DELETE FROM T_SysProjects WHERE sProject = 'Beta'");
    CProjectSets().AddNewProjectSet("Beta", "M2");
    EXPECT_TRUE(archive("Beta"));
    EXPECT_TRUE(CArchive::IsInArchive("Beta", true));
    EXPECT_EQ(messages().size(), 2);
}

// Archiving the active project: the totals under the emptied list and the control window show
// no project at once, not the archived one's name and figures.
TEST_F(ArchiveOperations, TotalsAndControlWindowFollowAnArchivingAtOnce) {
    frmControlWindow& control = frmControlWindow::instance();
    control.lblProjectName->setText("Alpha");
    control.lblTime->setText("00:45:30");
    show("Alpha", 4);
    frmMainMenu& main = frmMainMenu::instance();
    const auto totals = [&main] {
        return QStringList{main.lblCompleteTime->text(), main.lblCosts->text(),
                           main.lblTaxes->text(), main.lblProfit->text()};
    };
    const QStringList alphas = totals();
    mdlMain::sgActiveProject = "Beta";
    frmMainMenu::instance().FillLog(false, "", "", "");
    ASSERT_NE(totals(), alphas);
    mdlMain::sgActiveProject.clear();
    frmMainMenu::instance().FillLog(false, "", "", "");
    const QStringList none = totals();
    show("Alpha", 4);

    ASSERT_TRUE(archive("Alpha"));
    EXPECT_EQ(MainView::RowCount(), 0);
    EXPECT_EQ(totals(), none);
    EXPECT_EQ(main.windowTitle(), "KV-Horatally");
    EXPECT_EQ(control.lblProjectName->text(), "KV-Horatally");
    EXPECT_EQ(control.lblTime->text(), "00:00:00");
}

// A project whose stored name no lookup finds (a plain "ü" where the stored form escapes it) is
// not moved: the user is told, and target, list, default and file stay as they were.
TEST_F(ArchiveOperations, AnArchivingThatMovesNothingSaysSoAndChangesNothing) {
    db().execute("INSERT INTO T_SysProjects (TKey, sProcessingDate, sProcessingTime, sProject, "
                 "bDefault) VALUES (99, 'x', 'y', 'Notizen für Kunden', 0)");
    db().commit();
    navigator();
    show("Alpha", 4);
    EXPECT_FALSE(archive("Notizen für Kunden"));
    EXPECT_EQ(lastMessage(), kNotMoved);
    EXPECT_EQ(mdlMain::sgActiveProject, "Alpha");
    EXPECT_EQ(MainView::RowCount(), 4);
    EXPECT_EQ(defaultProject(), "Alpha");
    EXPECT_EQ(scalarInt("SELECT COUNT(*) FROM T_SysProjects WHERE TKey = 99"), 1);
    EXPECT_EQ(scalarInt("SELECT COUNT(*) FROM T_SysProjectsArchive"), 0);
}

TEST_F(ArchiveOperations, RestoreRefusesANameThatLivesInTheDatabase) {
    ASSERT_TRUE(archive("Alpha"));
    ASSERT_TRUE(archive("Gruppe"));
    const int shown = int(messages().size());

    // A live project of the name, also one that the navigator shows only inside its set.
    CProjects().AddNewProject("Alpha");
    CProjectSets().AddNewProjectSet("Neu", "Alpha");
    EXPECT_FALSE(restore("Alpha"));
    EXPECT_EQ(lastMessage(), kAlreadyLive);
    EXPECT_TRUE(CArchive::IsInArchive("Alpha", false));

    // A live set of the name; a live project of the name is no obstacle for a set.
    CProjects().AddNewProject("Gruppe");
    CProjectSets().AddNewProjectSet("Gruppe", "M1");
    EXPECT_FALSE(restore("Gruppe"));
    EXPECT_EQ(lastMessage(), kAlreadyLive);
    CProjectSets().DeleteProjectSet("Gruppe");
    EXPECT_TRUE(restore("Gruppe"));
    EXPECT_EQ(messages().size(), shown + 2);
}

// Beside the navigator by the rule, then kept within the screen's available area.
TEST_F(ArchiveOperations, ArchiveWindowStandsBesideTheNavigatorOnTheScreen) {
    mdlMain::setScreenSource([](const QWidget&) {
        return mdlMain::ScreenArea{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800)};
    });
    navigator();
    mdlMain::ShowArchive();
    const QRect inside = frmProjArchive::instance().geometry();
    const QRect outside = frmProjArchive::instance().frameGeometry();
    const QMargins frame(inside.left() - outside.left(), inside.top() - outside.top(),
                         outside.right() - inside.right(), outside.bottom() - inside.bottom());
    struct Case {
        QPoint navigator;
        QPoint archive;
    };
    const Case cases[] = {
        {{900, 100}, {590, 150}},
        // The rule's 710 would leave the screen below, its 1900 to the right, its -210 to the
        // left.
        {{900, 760}, {590, 800 - 300 - frame.bottom()}},
        {{1700, 100}, {1280 - 300 - frame.right(), 150}},
        {{100, 100}, {frame.left(), 150}},
    };
    for (const Case& c : cases) {
        frmProjSwitch::instance().setGeometry(QRect(c.navigator, QSize(185, 300)));
        mdlMain::ShowArchive();
        EXPECT_EQ(frmProjArchive::instance().geometry().topLeft(), c.archive) << c.navigator.x();
        EXPECT_TRUE(frmProjArchive::instance().isVisible());
    }
    // Without the navigator the window keeps its place.
    mnuProjectSwitcher()->setChecked(false);
    frmProjSwitch::instance().setGeometry(QRect(QPoint(900, 100), QSize(185, 300)));
    mdlMain::ShowArchive();
    EXPECT_EQ(frmProjArchive::instance().geometry().topLeft(), QPoint(frame.left(), 150));
}

} // namespace
