/*
 * Tests the dialog that asks for the name of a new or renamed project or project set. The mode
 * passed to open() decides what the name is for, and confirm() types it, clicks OK and reports
 * whether the dialog has gone. The outcome is then read from the recorded messages, the database
 * and the active target in mdlMain. Tests that carry out a rename open the navigator first,
 * because its selected row can decide what is renamed.
 */
#include "projects/ProjectsFixture.h"

#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "projects/ProjectList.h"
#include "projects/frmNewProjName.h"
#include "projects/frmProjSwitch.h"
#include "projects/mdlKernelExtensionsDesktop_projects.h"
#include "projects/mdlMain_projects.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kNoProjectName =
    "Sie haben keinen Projektnamen eingegeben! Bitte geben Sie einen Projektnamen ein!";
const QString kNoSetName = "Sie haben keinen Namen für Ihre Projektgruppe angegeben! Bitten geben "
                           "Sie einen Namen für Ihre Projektsammlung ein!";
const QString kComma = "Ein Komma ist hier nicht zulässig!";
const QString kProjectExists =
    "Dieses Projekt ist bereits vorhanden! Bitte vergeben Sie einen anderen Namen!";
const QString kSetExists =
    "Diese Projektgruppe ist bereits vorhanden! Bitten wählen Sie einen anderen Namen!";

class NameDialogTest : public ProjectsFixture {
protected:
    // The mode is set before show(), because the title, prompt and starting text checked after
    // this call depend on it.
    frmNewProjName& open(const QString& mode) {
        frmNewProjName& dialog = frmNewProjName::instance();
        dialog.sMode = mode;
        dialog.show();
        return dialog;
    }
    // Types the name and confirms; true when the dialog closed.
    bool confirm(const QString& mode, const QString& name) {
        frmNewProjName& dialog = open(mode);
        dialog.txtNewProjectName->setText(name);
        dialog.cmdEditOk->click();
        // Closing only posts the deletion of the dialog, and no event loop runs here to carry it
        // out. Without this call exists() would still find the closed dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !frmNewProjName::exists();
    }
    // Returns the newest message, which may stem from an earlier step, or an empty string when
    // none was shown.
    QString lastMessage() const {
        return answers->count() ? answers->shown().last().texts.join("").trimmed() : QString();
    }
    QStringList projectNames() {
        CProjects projects;
        projects.GetAvailibleProjects();
        // The project names start at index 1, so the first entry is skipped.
        return projects.sProjects.mid(1);
    }
};

// A is the active project while the set S is the selected row. Renaming a project therefore starts
// with A, from the active target, and renaming a set with S, from the selection. The unknown mode
// Other still gets a title, but no prompt or text.
TEST_F(NameDialogTest, EachModeHasItsTitlePromptAndStartingText) {
    useProjects({"A", "B"}, {{"S", "B"}});
    mdlMain::SetActiveProject("A", "");
    ProjectList& list = navigator();
    list.setListIndex(rowOf("S"));
    struct Case {
        QString mode, title, prompt, text;
    };
    const QList<Case> cases = {
        {"ProjectName", "Name des Projektes",
         "Bitte geben Sie den Namen von Ihrem neuen Projekt ein:", ""},
        {"ProjectSet", "Name der Projektgruppe",
         "Bitte geben Sie den Namen der neuen Projektgruppe ein:", ""},
        {"RenameProject", "Projekt umbenennen",
         "Bitte ändern Sie den Namen von Ihrem Projekt ab:", "A"},
        {"RenameProjectSet", "Projektgruppe umbenennen",
         "Bitte ändern Sie den Namen von Ihrer Projektgruppe ab:", "S"},
        {"Other", "Name des Projektes", "", ""},
    };
    for (const Case& c : cases) {
        frmNewProjName& dialog = open(c.mode);
        EXPECT_EQ(dialog.windowTitle(), c.title) << c.mode.toStdString();
        EXPECT_EQ(dialog.lblNewPojectN->text(), c.prompt) << c.mode.toStdString();
        EXPECT_EQ(dialog.txtNewProjectName->text(), c.text) << c.mode.toStdString();
        dialog.cmdEditBreak->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmNewProjName::exists());
    }
}

TEST_F(NameDialogTest, EmptyNamesAndCommasAreRefusedAndTheDialogStaysOpen) {
    useProjects({"A"});
    struct Case {
        QString mode, name, message;
    };
    const QList<Case> cases = {
        {"ProjectName", "", kNoProjectName}, {"RenameProject", "", kNoProjectName},
        {"ProjectSet", "", kNoSetName},      {"RenameProjectSet", "", kNoSetName},
        {"ProjectName", "a,b", kComma},      {"ProjectSet", ",", kComma},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(confirm(c.mode, c.name)) << c.mode.toStdString();
        EXPECT_EQ(lastMessage(), c.message) << c.mode.toStdString();
        EXPECT_EQ(answers->shown().last().title, "KV-Horatally");
        // The refusal left the dialog open, so it is closed here and the next round starts with a
        // new one.
        frmNewProjName::instance().reject();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(projectNames(), QStringList({"A"}));
}

// A line edit passes Return on to its dialog, which may click its default button, so one key press
// could confirm twice; the count of 1 rules that out. The comma is refused with a message that can
// be counted, and it keeps the dialog open for the Escape step.
TEST_F(NameDialogTest, ReturnConfirmsOnceAndEscapeCancels) {
    useProjects({"A"});
    frmNewProjName& dialog = open("ProjectName");
    dialog.txtNewProjectName->setText("a,b");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r");
    QCoreApplication::sendEvent(dialog.txtNewProjectName, &enter);
    EXPECT_EQ(answers->count(), 1);
    EXPECT_EQ(lastMessage(), kComma);
    dialog.txtNewProjectName->setText("Neu");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog.txtNewProjectName, &escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(frmNewProjName::exists());
    EXPECT_EQ(projectNames(), QStringList({"A"}));
}

// Only a name of length zero counts as empty: two blanks are a valid name, and leading blanks are
// kept. The 300 letters ü take 600 bytes in UTF-8 and must not be cut.
TEST_F(NameDialogTest, NamesAreStoredExactlyAsTyped) {
    useProjects({});
    const QStringList names = {"  ",          " führend",  "O'Brien \"Zitat\"",
                               "100%_Rabatt", "Ärger; --", QString(300, QChar(0x00FC))};
    for (const QString& name : names)
        EXPECT_TRUE(confirm("ProjectName", name)) << name.toStdString();
    for (const QString& name : names)
        EXPECT_TRUE(CProjects().IsProjectAvailable(name)) << name.toStdString();
    EXPECT_EQ(projectNames().size(), names.size());
    EXPECT_EQ(mdlMain::sgActiveProject, names.last());
    EXPECT_EQ(defaultProject(), names.last());
    // Taken as a LIKE pattern, the stored 100%_Rabatt would match this name too, since _ stands
    // for any one character. The lookup must compare literally.
    EXPECT_FALSE(CProjects().IsProjectAvailable("100%xRabatt"));
}

// confirm() returns true here although the names are refused: the dialog closes, and only the
// message tells of the refusal. KV-Empty-KV is reserved because it is stored as the member of a
// set without projects.
TEST_F(NameDialogTest, ExistingAndReservedProjectNamesAreRefusedAndNothingChanges) {
    useProjects({"A", "B"}, {{"S", "B"}});
    mdlMain::SetActiveProject("A", "");
    for (const QString& name : {QString("B"), QString("KV-Empty-KV")}) {
        EXPECT_TRUE(confirm("ProjectName", name));
        EXPECT_TRUE(lastMessage().startsWith(name == "B" ? kProjectExists : "Dieser Name"))
            << lastMessage().toStdString();
    }
    EXPECT_EQ(
        lastMessage(),
        "Dieser Name ist für Projekte nicht zulässig! Bitte vergeben Sie einen anderen Namen!");
    EXPECT_EQ(projectNames(), QStringList({"A", "B"}));
    EXPECT_EQ(mdlMain::sgActiveProject, "A");
    // A project may bear a set's name, and a set a project's.
    EXPECT_TRUE(confirm("ProjectName", "S"));
    EXPECT_TRUE(confirm("ProjectSet", "A"));
    EXPECT_TRUE(CProjectSets().IsProjectSetAvailable("A"));
}

// The navigator is filled before the dialog opens and the test does not refill it, so the new row
// must come from confirming. A has no row of its own because it belongs to S, which is collapsed.
TEST_F(NameDialogTest, ANewSetIsEmptyAndListedWhileTheTargetStays) {
    useProjects({"A"}, {{"S", "A"}});
    mdlMain::SetActiveProject("A", "");
    navigator();
    ASSERT_TRUE(confirm("ProjectSet", "Neue Gruppe"));
    EXPECT_EQ(scalarInt("SELECT COUNT(*) FROM T_SysProjectGroups WHERE sProjectGroup = ? AND "
                        "sProjectName = 'KV-Empty-KV'",
                        {"Neue Gruppe"}),
              1);
    EXPECT_EQ(rows(), QStringList({"Neue Gruppe", "S"}));
    EXPECT_EQ(mdlMain::sgActiveProject, "A");
    ASSERT_TRUE(confirm("ProjectSet", "S"));
    EXPECT_EQ(lastMessage(), kSetExists);
}

// The new name differs from the old one only in case and must not be refused as a duplicate of
// itself. B belongs to two sets, hence the count of 2.
TEST_F(NameDialogTest, RenamingTheSelectedProjectRenamesItInEverySetAndActivatesIt) {
    useProjects({"A", "B"}, {{"S", "B"}, {"T", "B"}});
    mdlMain::SetActiveProject("", "S"); // a set is active: the selected project is renamed
    ProjectList& list = navigator();
    // B has a row only while a set holding it is expanded; otherwise rowOf() would return -1.
    list.setExpanded(rowOf("S"), true);
    list.setListIndex(rowOf("B"));
    ASSERT_TRUE(confirm("RenameProject", "b"));
    EXPECT_EQ(projectNames(), QStringList({"A", "b"}));
    EXPECT_EQ(scalarInt("SELECT COUNT(*) FROM T_SysProjectGroups WHERE sProjectName = 'b'"), 2);
    EXPECT_EQ(mdlMain::sgActiveProject, "b");
    EXPECT_EQ(mdlMain::GetProjectKey(mdlMain::sgActiveProject), CProjects().GetProjectKey("b"));
}

TEST_F(NameDialogTest, ARefusedRenameKeepsNamesAndTheActiveTarget) {
    useProjects({"A", "B"}, {{"S", "B"}, {"T", "A"}});
    mdlMain::SetActiveProject("", "S");
    ProjectList& list = navigator();
    list.setExpanded(rowOf("S"), true);
    list.setListIndex(rowOf("B"));
    EXPECT_TRUE(confirm("RenameProject", "A"));
    EXPECT_EQ(lastMessage(), kProjectExists);
    EXPECT_EQ(projectNames(), QStringList({"A", "B"}));
    EXPECT_EQ(mdlMain::sgActiveProjectSet, "S");

    list.setListIndex(rowOf("T"));
    EXPECT_TRUE(confirm("RenameProjectSet", "S"));
    EXPECT_EQ(lastMessage(), kSetExists);
    EXPECT_TRUE(CProjectSets().IsProjectSetAvailable("T"));
    EXPECT_EQ(mdlMain::sgActiveProjectSet, "S");
}

// The active target is either a project or a set, so making the renamed set active clears the
// project A.
TEST_F(NameDialogTest, ARenamedSetBecomesTheActiveSet) {
    useProjects({"A"}, {{"S", "A"}});
    mdlMain::SetActiveProject("A", "");
    ProjectList& list = navigator();
    list.setListIndex(rowOf("S"));
    ASSERT_TRUE(confirm("RenameProjectSet", "Neu 'S'"));
    EXPECT_EQ(mdlMain::sgActiveProjectSet, "Neu 'S'");
    EXPECT_EQ(mdlMain::sgActiveProject, "");
    EXPECT_TRUE(CProjectSets().IsProjectSetAvailable("Neu 'S'"));
    EXPECT_GE(rowOf("Neu 'S'"), 0);
}

} // namespace
