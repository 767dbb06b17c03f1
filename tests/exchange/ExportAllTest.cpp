/*
 * Runs the export of all projects into one folder and checks the files, the active project or set
 * afterwards and the texts shown. Each test gets a fresh database and a dialog answerer from
 * ExportFixture, adds its projects, then sets `target`, which answers the folder dialog. The
 * checks after ExportAllProjects read the folder, the globals and `answers`.
 */
#include "calc/mdlKernelExtensionsDesktop_budget.h"
#include "db/CProjectSets.h"
#include "db/CProjects.h"
#include "exchange/ExportFixture.h"
#include "exchange/mdlMain_exchange.h"
#include "mainwindow/frmMainMenu.h"
#include "projects/mdlMain_projects.h"
#include "view/mdlMain_view.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace mdlMain;

namespace {

class ExportAll : public ExportFixture {};

// Names that would leave the folder or share a file stay one file each inside it; the set
// active before is active again, and no budget alert interrupts the run.
TEST_F(ExportAll, WritesOneFilePerProjectIntoTheFolder) {
    QDir(out.path()).mkpath("ziel");
    const QString folder = out.filePath("ziel");
    // A/B is written as A_B.csv, so the project A_B has to move to "A_B (2).csv"; ".." with the
    // extension gives "...csv".
    for (const char* name : {"Alpha", "A/B", "A_B", ".."}) {
        const double key = addProject(name);
        book(QString("Arbeit %1").arg(name), "01.03.2025", "09:00:00 Uhr", "10:00:00 Uhr",
             "01:00:00", 950, true, key);
    }
    CProjects().UpdateBudget("Alpha", 1000, true);
    CProjectSets().AddNewProjectSet("Gruppe", "Alpha");
    SetActiveProject(QString(), "Gruppe");
    target = folder;
    // Forgets the windows of the preparation, so the budget check below sees only those of the
    // export.
    newAnswers();
    ExportAllProjects(false, false);
    for (const char* file : {"Alpha.csv", "A_B.csv", "A_B (2).csv", "...csv"})
        EXPECT_TRUE(QDir(folder).exists(file)) << file;
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), 0);
    EXPECT_TRUE(visible(read(QDir(folder).filePath("A_B.csv"))).contains("Arbeit A/B"));
    EXPECT_EQ(sgActiveProjectSet, "Gruppe");
    EXPECT_EQ(sgActiveProject, "");
    EXPECT_FALSE(bgExportComplete);
    EXPECT_FALSE(answers->allText().contains("Budget")) << answers->allText().toStdString();
}

// The texts that the files cannot hold are told once, after the last file, for all projects.
TEST_F(ExportAll, SaysOnceWhichTextsTheFilesCannotHold) {
    QDir(out.path()).mkpath("ziel");
    for (const char* name : {"Alpha", "Beta"}) {
        const double key = addProject(name);
        // The encoding lacks Ł and ź but has ö, so two of the four bookings count, one per
        // project.
        book(QString("Łódź %1").arg(name), "01.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00",
             10, true, key);
        book(QString("Köln %1").arg(name), "02.03.2025", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00",
             10, true, key);
    }
    target = out.filePath("ziel");
    newAnswers();
    ExportAllProjects(false, true);
    // Counts windows, not mentions: a window adds 1 at most.
    int told = 0;
    for (const DialogAnswers::Shown& shown : answers->shown())
        told += shown.texts.join("").contains("Zeichensatz");
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(answers->allText().contains(
        "2 Buchungstexte enthalten Zeichen, die der Zeichensatz dieser Dateien nicht kennt, der "
        "erste: „Łódź Alpha“. In den Dateien steht dafür „?“, ein Import bringt diese Texte "
        "verändert zurück. Die Datensicherung behält sie genau."))
        << answers->allText().toStdString();
}

TEST_F(ExportAll, ACancelledFolderChangesNothing) {
    addProject("Alpha");
    // With no target the folder dialog is rejected, so the project from SetUp must stay active.
    target.clear();
    ExportAllProjects(true, false);
    EXPECT_EQ(sgActiveProject, "Export");
    EXPECT_FALSE(bgExportComplete);
}

} // namespace
