#include "app/App.h"
#include "app/ProgramRun.h"
#include "app/mnuMenuX.h"
#include "archive/frmProjArchive.h"
#include "backup/mdlKernelExtensionsDesktop_backup.h"
#include "booking/frmEditData.h"
#include "calc/mdlKernelExtensionsDesktop_costs.h"
#include "confirm/frmYesNo.h"
#include "db/CPrefs.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "exchange/frmImport.h"
#include "fw/ListBox.h"
#include "mainwindow/copymove/frmCopyMove.h"
#include "mainwindow/frmMainMenu.h"
#include "projects/ProjectList.h"
#include "projects/frmProjSwitch.h"
#include "projects/mdlMain_navigator.h"
#include "support/ContextMenuClick.h"
#include "support/TableDump.h"
#include "view/mdlMain_view.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace {

// The real program on a new database; a question is answered with OK, the copy/move window moves
// into "Rho", every other window is confirmed.
class UndoChain : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        answers = std::make_unique<DialogAnswers>([](QDialog& dialog) {
            if (auto* question = qobject_cast<frmYesNo*>(&dialog)) {
                question->cmdOk->click();
            } else if (auto* copyMove = qobject_cast<frmCopyMove*>(&dialog)) {
                copyMove->cmbProjects->setCurrentIndex(copyMove->cmbProjects->findText("Rho"));
                copyMove->chkCopy->setChecked(false);
                copyMove->cmdAdd->click();
            } else {
                DialogAnswers::pressDefault(dialog);
            }
        });
    }

    static frmMainMenu& main() { return frmMainMenu::instance(); }

    static void press(QWidget& window, QWidget& target, Qt::Key key,
                      Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        window.show();
        window.activateWindow();
        QCoreApplication::processEvents();
        QTest::keyClick(&target, key, modifiers);
    }

    static int rowOf(const QTreeWidget& list, const QString& text) {
        for (int row = 0; row < list.topLevelItemCount(); ++row) {
            if (list.topLevelItem(row)->text(0) == text)
                return row;
        }
        return -1;
    }

    // A left click on the list's row that shows the text.
    static void click(QTreeWidget& list, const QString& text) {
        const int row = rowOf(list, text);
        ASSERT_GE(row, 0) << text.toStdString();
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, pointOf(list, row));
    }

    // The project chosen in the navigator.
    static void choose(const QString& project) {
        click(*frmProjSwitch::instance().lstProjects, project);
        ASSERT_EQ(mdlMain::sgActiveProject, project);
    }

    // The cost "Hotel" 89,99 booked in the active project (the cost window's OK), then chosen in
    // the main list and moved into "Rho" with Ctrl+M.
    void moveHotelIntoRho() {
        mdlKernelExtensionsDesktop::AddCosts("Hotel", 89.99);
        main().FillLog(false, "", "", "");
        click(*main().lstPrograms, "Hotel");
        press(main(), main(), Qt::Key_M, Qt::ControlModifier);
        ASSERT_EQ(hotels(), "T_SysActionLog: Rho 89.99");
    }

    // Where the bookings "Hotel" are, live or archived, each as its project and amount.
    std::string hotels() {
        QStringList where;
        for (const char* pair : {"T_SysActionLog|T_SysProjects", "T_SysActionLogArchive|"
                                                                 "T_SysProjectsArchive"}) {
            const QStringList tables = QString::fromLatin1(pair).split('|');
            fw::RecordSet rs =
                db().select(QStringLiteral("SELECT p.sProject, l.dAmount FROM %1 l JOIN %2 p ON "
                                           "p.TKey = l.dProjectKey WHERE l.sProgram = 'Hotel' "
                                           "ORDER BY l.TKey")
                                .arg(tables[0], tables[1]));
            for (; !rs.eof(); rs.moveNext())
                where << tables[0] + ": " + rs.text("sProject") + " " +
                             QString::number(rs.idxField(2).toDouble());
        }
        return where.join("; ").toStdString();
    }

    // The live bookings of the project and of "Rho": project, text, amount, in the order of
    // their keys.
    std::string bookingsOf(const QString& project) {
        QStringList rows;
        fw::RecordSet rs = db().select("SELECT p.sProject, l.sProgram, l.dAmount FROM "
                                       "T_SysActionLog l JOIN T_SysProjects p ON p.TKey = "
                                       "l.dProjectKey WHERE p.sProject IN (?, 'Rho') ORDER BY "
                                       "l.TKey",
                                       {project});
        for (; !rs.eof(); rs.moveNext())
            rows << rs.text("sProject") + " " + rs.text("sProgram") + " " +
                        QString::number(rs.idxField(3).toDouble());
        return rows.join("; ").toStdString();
    }
};

// The cost "Hotel" moved with Ctrl+M into "Rho", "Rho" archived from the navigator's context
// menu: Ctrl+Z then undoes nothing, as after a start, and once "Rho" is back from the archive the
// cost is there once; after that restore Ctrl+Z undoes nothing either.
TEST_F(UndoChain, AfterAnArchiveCtrlZUndoesNothingAndTheMovedCostCountsOnce) {
    start();
    const QString first = mdlMain::sgActiveProject;
    ASSERT_FALSE(first.isEmpty());
    ASSERT_TRUE(CProjects().AddNewProject("Rho"));
    mdlMain::FillProjectSwitcher();
    moveHotelIntoRho();

    ProjectList& navigator = *frmProjSwitch::instance().lstProjects;
    const int rho = rowOf(navigator, "Rho");
    ASSERT_GE(rho, 0);
    rightClickChoosing(navigator, pointOf(navigator, rho), "Projekt bzw. Projektgruppe löschen");
    ASSERT_EQ(hotels(), "T_SysActionLogArchive: Rho 89.99");

    const std::string beforeUndo = bookingsOf(first);
    const int shown = answers->count();
    press(main(), main(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(bookingsOf(first), beforeUndo) << "Ctrl+Z changed bookings";
    EXPECT_EQ(hotels(), "T_SysActionLogArchive: Rho 89.99");
    EXPECT_EQ(answers->count(), shown);

    // With the archive window closed, the first project chosen again in the navigator and a
    // cost booked there, a step of its own; the restore from "Archiv" (Ctrl+Y) ends it too.
    ASSERT_TRUE(frmProjArchive::exists());
    frmProjArchive::instance().close();
    choose(first);
    mdlKernelExtensionsDesktop::AddCosts("Taxi", 12.5);
    App::instance().menuBar().item("mnuArchive")->trigger();
    ASSERT_TRUE(frmProjArchive::exists());
    frmProjArchive& archive = frmProjArchive::instance();
    click(*archive.lstProjectArchive, "Rho");
    press(archive, *archive.lstProjectArchive, Qt::Key_Return);
    EXPECT_EQ(hotels(), "T_SysActionLog: Rho 89.99");
    const std::string beforeSecondUndo = bookingsOf(first);
    press(main(), main(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(bookingsOf(first), beforeSecondUndo) << "Ctrl+Z changed bookings";
    EXPECT_EQ(hotels(), "T_SysActionLog: Rho 89.99");
    EXPECT_EQ(answers->count(), shown);
}

// A program booking of the project "Sigma" is changed (Ctrl+- takes the VAT out of its amount),
// then every program booking of the project is deleted ("Dies kann nicht rückgängig gemacht
// werden!"): Ctrl+Z then brings none of them back.
TEST_F(UndoChain, AfterDeletingAllProgramsCtrlZBringsNoneBack) {
    start();
    ASSERT_TRUE(CProjects().AddNewProject("Sigma"));
    CProjects writer;
    ASSERT_TRUE(writer.AddInProgramLog("Sigma", 0, "Writer", "06.03.2026", "10:00:00 Uhr", "", "",
                                       0, false, false));
    ASSERT_TRUE(writer.AddInProgramLog("Sigma", 0, "Writer", "", "", "11:00:00 Uhr", "01:00:00",
                                       59.5, false, true));
    mdlMain::FillProjectSwitcher();
    choose("Sigma");
    fw::ListBox& list = *main().lstPrograms;
    click(list, "Writer");
    press(main(), main(), Qt::Key_Minus, Qt::ControlModifier);
    ASSERT_EQ(bookingsOf("Sigma"), "Sigma Writer 50");

    App::instance().menuBar().item("mnuDeleteAllPrograms")->trigger();
    ASSERT_EQ(bookingsOf("Sigma"), "");
    press(main(), main(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(bookingsOf("Sigma"), "");
    EXPECT_EQ(list.ListCount(), 0);
}

// "Hotel" moved with Ctrl+M from "Alpha" into "Rho", then the import folder with "Alpha.csv",
// written before the move, imported whole ("Das komplette Verzeichnis importieren"): Ctrl+Z then
// undoes nothing, and "Hotel" is there once in each of the two projects, as the file and the move
// left it.
TEST_F(UndoChain, AfterAFolderImportCtrlZUndoesNothing) {
    start();
    const QString folder = path("Import/");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile file(folder + "Alpha.csv");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("T\xC3\xA4tigkeiten;Datum;Start;Ende;Zeit;Betrag;Buchungstyp (P/T/K/E)\r"
               "Hotel;09.03.2026;12:00:00 Uhr;-;00:00:00;89,99;K\r");
    file.close();
    mdlMain::SaveOption(0, "ImportPath", folder, "Null", "Null");
    for (const char* project : {"Alpha", "Rho"})
        ASSERT_TRUE(CProjects().AddNewProject(project));
    mdlMain::FillProjectSwitcher();
    choose("Alpha");
    moveHotelIntoRho();

    App::instance().menuBar().item("mnuImportData")->trigger();
    ASSERT_TRUE(frmImport::exists());
    frmImport& import = frmImport::instance();
    QTest::mouseClick(import.chkComplete, Qt::LeftButton, {},
                      QPoint(6, import.chkComplete->height() / 2));
    ASSERT_TRUE(import.chkComplete->isChecked());
    import.cmdImport->click();
    ASSERT_EQ(hotels(), "T_SysActionLog: Rho 89.99; T_SysActionLog: Alpha 89.99");

    const int shown = answers->count();
    press(main(), main(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(hotels(), "T_SysActionLog: Rho 89.99; T_SysActionLog: Alpha 89.99");
    EXPECT_EQ(answers->count(), shown);
}

// A cost booked, a commit, and the program killed before its quit: after the next start Ctrl+Z
// undoes nothing, as after any start.
TEST_F(UndoChain, AfterAStartFollowingAKillCtrlZUndoesNothing) {
    start();
    const QString project = mdlMain::sgActiveProject;
    mdlKernelExtensionsDesktop::AddCosts("Taxi", 12.5);
    db().commit();
    // Like kill -9: no quit sequence runs.
    mdlKernelExtensionsDesktop::WaitForBackupDBs();
    mdlMain::gActiveProjectsDB.reset();
    endRun();

    start();
    ASSERT_EQ(mdlMain::sgActiveProject, project);
    const std::string before = bookingsOf(project);
    ASSERT_NE(before.find("Taxi"), std::string::npos);
    press(main(), main(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(bookingsOf(project), before);
}

// "Handzettel" booked in "Buchung hinzufügen" (Ctrl+E); then the activity "Entwicklung" opened
// from the main list, "Beratung" typed over its text (the amount a save stores shows at once, by
// the program's 120 €/h) and the editor left without saving: with "Abbrechen", with Escape, or
// closed by the window manager. The database, committed, is what it was before the editor
// opened, and Ctrl+Z still undoes the booking of "Handzettel".
enum class Leaving { Abbrechen, Escape, Closed };

class EditLeftWithoutSaving : public UndoChain, public ::testing::WithParamInterface<Leaving> {
protected:
    static void typeOver(QLineEdit* field, const QString& text) {
        field->setFocus(Qt::TabFocusReason);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    static void leave(frmEditData& editor) {
        switch (GetParam()) {
        case Leaving::Abbrechen:
            QTest::mouseClick(editor.cmdBreak, Qt::LeftButton);
            break;
        case Leaving::Escape:
            QTest::keyClick(editor.txtProgram, Qt::Key_Escape);
            break;
        case Leaving::Closed:
            editor.close();
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_P(EditLeftWithoutSaving, ChangesNothingAndCtrlZUndoesTheStepBefore) {
    start();
    const QString project = mdlMain::sgActiveProject;
    const double key = CProjects().GetProjectKey(project);
    mdlMain::SaveOption(key, "ProjectPrice", "Null", "Null", "60");
    ASSERT_TRUE(CPrefs().AddProgram("Beratung", 120, false, key, false));
    CProjects writer;
    ASSERT_TRUE(writer.AddInProgramLog(project, 0, "Entwicklung", "06.03.2026", "09:00:00 Uhr", "",
                                       "", 0, true, false));
    ASSERT_TRUE(writer.AddInProgramLog(project, 0, "Entwicklung", "", "", "10:00:00 Uhr",
                                       "01:00:00", 60, true, true));
    const std::string before = bookingsOf(project);
    ASSERT_EQ(before, project.toStdString() + " Entwicklung 60");

    press(main(), main(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_TRUE(frmEditData::exists());
    frmEditData& adder = frmEditData::instance();
    adder.txtProgram->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(adder.txtProgram, "Handzettel");
    typeOver(adder.txtStartTime, "08:00:00");
    typeOver(adder.txtEndTime, "08:30:00");
    QTest::mouseClick(adder.cmdAdd, Qt::LeftButton);
    QTest::mouseClick(adder.cmdBreak, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(bookingsOf(project), before + "; " + project.toStdString() + " Handzettel 30");
    db().commit();
    const QStringList stored = tableDumpOf(databaseFile());

    fw::ListBox& list = *main().lstPrograms;
    const int row = rowOf(list, "Entwicklung");
    ASSERT_GE(row, 0);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, pointOf(list, row));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, pointOf(list, row));
    ASSERT_TRUE(frmEditData::exists());
    frmEditData& editor = frmEditData::instance();
    ASSERT_EQ(editor.windowTitle().toStdString(), "Buchung ändern");
    QTest::mouseClick(editor.txtProgram, Qt::LeftButton);
    QTest::keyClick(editor.txtProgram, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(editor.txtProgram, "Beratung");
    ASSERT_EQ(editor.txtAmount->text().toStdString(), "120,00");
    leave(editor);
    EXPECT_FALSE(frmEditData::exists());
    db().commit();
    EXPECT_EQ(changedRows(stored, tableDumpOf(databaseFile())), "");

    press(main(), main(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(bookingsOf(project), before);
}

INSTANTIATE_TEST_SUITE_P(Editor, EditLeftWithoutSaving,
                         ::testing::Values(Leaving::Abbrechen, Leaving::Escape, Leaving::Closed),
                         [](const ::testing::TestParamInfo<Leaving>& info) {
                             switch (info.param) {
                             case Leaving::Abbrechen:
                                 return std::string("WithAbbrechen");
                             case Leaving::Escape:
                                 return std::string("WithEscape");
                             case Leaving::Closed:
                                 return std::string("ClosedByTheWindowManager");
                             }
                             return std::string();
                         });

} // namespace
