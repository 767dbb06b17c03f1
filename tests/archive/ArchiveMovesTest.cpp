/*
 * Checks moves of projects and sets between the live and the archive tables by comparing rows from
 * before and after. Some tests go through AddNewObjectInArchive and AddNewObjectInProjectSwitcher,
 * selecting the entry first in the navigator or the archive window; others call CArchive directly
 * with a project name or a set name. Each test starts from the example rows, and some reopen the
 * database file to see what has really been stored. Besides the rows themselves, keys, words, kept
 * sums, watched times and the default project have to come out right.
 */
#include "archive/ArchiveFixture.h"

#include "archive/CArchive.h"
#include "archive/frmProjArchive.h"
#include "archive/mdlKernelExtensionsDesktop_archive.h"
#include "archive/mdlMain_archive.h"
#include "db/CProjects.h"
#include "db/WatchedTimes.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/ListBox.h"
#include "mainwindow/frmMainMenu.h"
#include "view/MainView.h"
#include "view/mdlMain_view.h"

namespace {

// What a move may change of a row: its key, its stamps and the key of its project.
const QStringList kRenewed = {"TKey", "sProcessingDate", "sProcessingTime", "dProjectKey"};

class ArchiveMoves : public ArchiveFixture {
protected:
    void SetUp() override {
        ArchiveFixture::SetUp();
        useExample();
    }
    // Alpha's rows in the live tables, with what a round trip renews left out: the bookings' ignore
    // flag (not archived) and the default flag (cleared by the archiving).
    QMap<QString, QStringList> alphaRows() {
        // The key is looked up at each call, as a restored Alpha may live under another key than
        // before.
        const QVariantList key{keyOf("Alpha")};
        return {{"project", rowsOf("T_SysProjects", "sProject = 'Alpha'", {},
                                   kRenewed + QStringList{"bDefault"})},
                {"bookings", rowsOf("T_SysActionLog", "dProjectKey = ?", key,
                                    kRenewed + QStringList{"bIgnoreProgram"})},
                {"prices", rowsOf("T_SysPrograms", "dProjectKey = ?", key, kRenewed)},
                {"options", rowsOf("T_SysDynOptions", "dProjectKey = ?", key, kRenewed)}};
    }
    // Sorted by text and not by key: a word that left the dictionary and came back may have
    // another key, and so another place. Bookings and group rows keep their key order, so for them
    // the order counts in a comparison.
    QStringList words() {
        QStringList rows = rowsOf("T_SysDictionary", "1", {}, kRenewed);
        rows.sort();
        return rows;
    }
    QStringList groupRows() { return rowsOf("T_SysProjectGroups", "1", {}, kRenewed); }
    // Ends the connection and opens the database file anew.
    void reopen() {
        // The old connection is given up before the file is opened again. Nothing is committed
        // here, so a test that reopens right after a move relies on the move having committed its
        // own changes.
        mdlMain::gActiveProjectsDB.reset();
        ASSERT_TRUE(mdlMain::SetActualProjectsDB());
    }
};

TEST_F(ArchiveMoves, ProjectAndSetComeBackWithEveryRowFromTheFile) {
    const auto alphaBefore = alphaRows();
    const QStringList wordsBefore = words();
    const QStringList groupsBefore = groupRows();
    // Guards the later comparison: two empty lists would be equal too.
    ASSERT_EQ(alphaBefore["bookings"].size(), 4);

    selectInNavigator("Alpha");
    ASSERT_TRUE(mdlKernelExtensionsDesktop::AddNewObjectInArchive("Alpha"));
    selectInNavigator("Gruppe");
    ASSERT_TRUE(mdlKernelExtensionsDesktop::AddNewObjectInArchive("Gruppe"));
    EXPECT_EQ(scalarInt("SELECT COUNT(*) FROM T_SysProjects WHERE sProject = 'Alpha'"), 0);
    EXPECT_EQ(scalarInt("SELECT COUNT(*) FROM T_SysActionLog"), 1); // Beta's
    EXPECT_EQ(scalarInt("SELECT COUNT(*) FROM T_SysPrograms"), 0);
    EXPECT_EQ(scalarInt("SELECT COUNT(*) FROM T_SysDynOptions WHERE dProjectKey <> 0"), 0);
    EXPECT_EQ(scalarInt("SELECT COUNT(*) FROM T_SysProjectGroups"), 0);
    EXPECT_EQ(scalarInt("SELECT COUNT(*) FROM T_SysActionLogArchive"), 4);
    // The members stay live, with their words; Alpha's words leave the dictionary.
    EXPECT_EQ(scalarInt("SELECT COUNT(*) FROM T_SysProjects WHERE sProject LIKE 'M_'"), 3);
    EXPECT_EQ(scalarInt("SELECT COUNT(*) FROM T_SysDictionary WHERE sWord IN ('Porto', "
                        "'Bericht', 'Spiel', 'Alpha', 'Gruppe')"),
              0);
    // 'Editor' comes from an Alpha booking, an Alpha price and Beta's 'Editor Notizen'. Archiving
    // takes out Alpha's two, so the word stays with a count of 1.
    EXPECT_EQ(scalarInt("SELECT iCounter FROM T_SysDictionary WHERE sWord = 'Editor'"), 1);
    EXPECT_TRUE(keptSumsMatchBookings());

    reopen();
    ProjectsFixture::closeAllWindows();
    mdlMain::ShowArchive();
    EXPECT_EQ(archiveRows(), QStringList({"Alpha (Projekt) *", "Gruppe (Gruppe)"}));
    selectInArchive("Alpha");
    ASSERT_TRUE(mdlKernelExtensionsDesktop::AddNewObjectInProjectSwitcher("Alpha"));
    selectInArchive("Gruppe");
    ASSERT_TRUE(mdlKernelExtensionsDesktop::AddNewObjectInProjectSwitcher("Gruppe"));
    reopen();

    EXPECT_EQ(alphaRows(), alphaBefore);
    EXPECT_EQ(groupRows(), groupsBefore);
    EXPECT_EQ(words(), wordsBefore);
    EXPECT_TRUE(keptSumsMatchBookings());
    for (const char* table :
         {"T_SysProjectsArchive", "T_SysActionLogArchive", "T_SysProgramsArchive",
          "T_SysDynOptionsArchive", "T_SysProjectGroupsArchive"})
        EXPECT_EQ(scalarInt(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), 0) << table;
    // Bookings come back without their ignore flag; the default project is the default again.
    EXPECT_EQ(scalarInt("SELECT COUNT(*) FROM T_SysActionLog WHERE bIgnoreProgram IS NULL"), 4);
    // alphaRows leaves out bDefault, so the default is checked on its own.
    EXPECT_EQ(defaultProject(), "Alpha");
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}

// Alpha's activity as the manual watch booked it: archived and restored, it is watched still;
// deleted from the archive, or deleted with its project, its noted times go with it.
TEST_F(ArchiveMoves, TheWatchsTimesGoWhereTheActivityGoes) {
    // Finds the booking with bAction set by a fresh lookup, since a move can give it another key.
    // This works because the test keeps no more than one such live row at a time.
    const auto activity = [this] {
        return db().scalar("SELECT TKey FROM T_SysActionLog WHERE bAction = 1").toDouble();
    };
    const auto noted = [this] { return scalarInt("SELECT COUNT(*) FROM T_SysWatchedTimes"); };
    // Leaves Alpha archived and selected in the archive window, ready for the restore or the
    // deletion that follows.
    const auto archive = [this] {
        selectInNavigator("Alpha");
        ASSERT_TRUE(mdlKernelExtensionsDesktop::AddNewObjectInArchive("Alpha"));
        mdlMain::ShowArchive();
        selectInArchive("Alpha");
    };
    WatchedTimes::Mark(activity());
    archive();
    // The noted entry outlives the live row while the project is archived; the restored activity
    // needs it to be watched again.
    EXPECT_EQ(noted(), 1);
    ASSERT_TRUE(mdlKernelExtensionsDesktop::AddNewObjectInProjectSwitcher("Alpha"));
    EXPECT_TRUE(WatchedTimes::IsWatched(activity()));

    archive();
    mdlKernelExtensionsDesktop::DeleteFromArchive("Alpha", QString());
    EXPECT_EQ(scalarInt("SELECT COUNT(*) FROM T_SysActionLogArchive"), 0);
    EXPECT_EQ(noted(), 0);

    // Alpha's activity is gone by now, so this booking is the only one that activity() can find.
    addBooking("Beta", "Entwurf", "10:30:00 Uhr", 5, true);
    WatchedTimes::Mark(activity());
    ASSERT_EQ(noted(), 1);
    CProjects().DeleteProject("Beta");
    EXPECT_EQ(noted(), 0);
    EXPECT_TRUE(messages().isEmpty()) << messages().join("\n").toStdString();
}

// A restore leaves one default project, the one the next start activates: the live default
// stays, and a restored former default is the default again only when no other has become it.
TEST_F(ArchiveMoves, ARestoreKeepsTheDefaultProject) {
    struct Case {
        const char* restored;
        const char* defaultMeanwhile; // made the default while the project lay in the archive
        const char* defaultAfter;
    };
    // First case: Alpha stays the default while Beta goes and returns. Second: no other default
    // was set meanwhile, so Alpha gets its flag back. Third: Beta became the default in the
    // meantime, so Alpha returns without the flag.
    for (const Case& c :
         {Case{"Beta", "", "Alpha"}, Case{"Alpha", "", "Alpha"}, Case{"Alpha", "Beta", "Beta"}}) {
        SCOPED_TRACE(c.restored);
        // Each round rebuilds the example, since the moves of the round before may have changed
        // keys and flags.
        useExample();
        ASSERT_EQ(defaultProject(), "Alpha");
        selectInNavigator(c.restored);
        ASSERT_TRUE(mdlKernelExtensionsDesktop::AddNewObjectInArchive(c.restored));
        if (*c.defaultMeanwhile)
            CProjects().SetDefaultProject(c.defaultMeanwhile);
        mdlMain::ShowArchive();
        selectInArchive(c.restored);
        ASSERT_TRUE(mdlKernelExtensionsDesktop::AddNewObjectInProjectSwitcher(c.restored));
        db().commit();
        reopen();
        EXPECT_EQ(defaultProject(), c.defaultAfter);
        // The name alone would not reveal a second row with the flag; the count does.
        EXPECT_EQ(scalarInt("SELECT COUNT(*) FROM T_SysProjects WHERE bDefault <> 0"), 1);
        ProjectsFixture::closeAllWindows();
    }
}

// Keys and stamps are the archive's own, then the live tables' own again.
TEST_F(ArchiveMoves, RowsGetTheNextKeysOfTheirTableInOrder) {
    CProjects().AddNewProject("Leer");
    EXPECT_TRUE(CArchive().AddToArchive("Leer", ""));
    EXPECT_EQ(scalarInt("SELECT TKey FROM T_SysProjectsArchive WHERE sProject = 'Leer'"), 1);

    // The highest key is now 41 while the row inserted last has 7, so the expected 42 shows that
    // the next key is the maximum plus 1. In the same way booking 90, which belongs to 'Alt',
    // makes Alpha's four bookings 91 to 94.
    db().execute("UPDATE T_SysProjectsArchive SET TKey = 41");
    db().execute("INSERT INTO T_SysProjectsArchive (TKey, sProject) VALUES (7, 'Alt')");
    db().execute("INSERT INTO T_SysActionLogArchive (TKey, dProjectKey) VALUES (90, 7)");
    ASSERT_TRUE(CArchive().AddToArchive("Alpha", ""));
    EXPECT_EQ(scalarInt("SELECT TKey FROM T_SysProjectsArchive WHERE sProject = 'Alpha'"), 42);
    // The condition on 42 also shows that the copied bookings point to their project's key in the
    // archive. Umlaut and apostrophe appear in their stored form, as in M_ue_ller@#s.
    EXPECT_EQ(
        rowsOf("T_SysActionLogArchive", "dProjectKey = 42", {},
               {"sProcessingDate", "sProcessingTime", "dProjectKey", "sStartDate", "sStartTime",
                "sEndTime", "sTime", "dAmount", "bIgnoreProgram", "bAction", "daStartDate"}),
        QStringList({"91 | 'Editor Bericht'", "92 | 'Porto'", "93 | 'Rechnung M_ue_ller@#s'",
                     "94 | 'Planung B_ue_ro Bericht'"}));

    // Only Beta's booking is live here, so a single row gets the key 500 and the restored ones
    // follow from 501. With 94 deleted, three of Alpha's four bookings are left to come back.
    db().execute("UPDATE T_SysActionLog SET TKey = 500");
    db().execute("DELETE FROM T_SysActionLogArchive WHERE TKey = 94");
    ASSERT_TRUE(CArchive().AddFromArchive("Alpha", ""));
    const int alpha = int(keyOf("Alpha"));
    // quote() writes a real number with its decimals, so a project key of 3 would read as 3.0
    // beside the integer booking key: 501 | 3.0.
    EXPECT_EQ(rowsOf("T_SysActionLog", "dProjectKey = ?", {alpha},
                     {"sProcessingDate", "sProcessingTime", "sProgram", "sStartDate", "sStartTime",
                      "sEndTime", "sTime", "dAmount", "bIgnoreProgram", "bAction", "daStartDate"}),
              QStringList({QStringLiteral("501 | %1.0").arg(alpha),
                           QStringLiteral("502 | %1.0").arg(alpha),
                           QStringLiteral("503 | %1.0").arg(alpha)}));
    EXPECT_EQ(scalarInt("SELECT COUNT(*) FROM T_SysActionLog WHERE sProcessingDate = "
                        "'Montag, 10. M_ae_rz 2025'"),
              1); // only Beta's booking keeps its stamp
}

// A refused statement in any step of a move, either way, leaves every table, the kept sums and the
// dictionary as they were, says so, and keeps the main list and the active project.
TEST_F(ArchiveMoves, RefusedStatementUndoesTheWholeMove) {
    struct Case {
        const char* name;
        bool restore;
        const char* trigger;
    };
    // In the copy cases the refusal hits the third of Alpha's four bookings, named in its stored
    // form, so rows copied before it have to be undone. The other two cases refuse the deletion in
    // the table that the rows are moved from.
    const Case cases[] = {
        {"third copy into the archive", false,
         "BEFORE INSERT ON T_SysActionLogArchive WHEN NEW.sProgram = 'Rechnung M_ue_ller@#s'"},
        {"live delete", false, "BEFORE DELETE ON T_SysActionLog"},
        {"third copy back", true,
         "BEFORE INSERT ON T_SysActionLog WHEN NEW.sProgram = 'Rechnung M_ue_ller@#s'"},
        {"archive delete", true, "BEFORE DELETE ON T_SysActionLogArchive"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mdlMain::sgActiveProject = "Beta";
        frmMainMenu::instance().FillLog(false, "", "", "");
        // A restore needs Alpha in the archive first, moved before the trigger exists. The active
        // project and the list are set again afterwards, since archiving may change them.
        if (c.restore) {
            selectInNavigator("Alpha");
            ASSERT_TRUE(mdlKernelExtensionsDesktop::AddNewObjectInArchive("Alpha"));
            mdlMain::sgActiveProject = "Beta";
            frmMainMenu::instance().FillLog(false, "", "", "");
        }
        const int listed = MainView::RowCount();
        ASSERT_EQ(listed, 1);
        // RAISE(ABORT) undoes just the statement it stops and leaves the transaction open, so
        // undoing the earlier steps is up to the move. A TEMP trigger belongs to the connection
        // and is not written to the database file.
        db().execute(QStringLiteral("CREATE TEMP TRIGGER refuse %1 BEGIN SELECT "
                                    "RAISE(ABORT, 'refused'); END")
                         .arg(c.trigger));
        // The selection is made before the snapshot, so that only the move lies between before and
        // after.
        if (c.restore) {
            mdlMain::ShowArchive();
            selectInArchive("Alpha");
        } else {
            selectInNavigator("Alpha");
        }
        const auto before = everything();
        const int shown = answers->count();

        if (c.restore)
            EXPECT_FALSE(mdlKernelExtensionsDesktop::AddNewObjectInProjectSwitcher("Alpha"));
        else
            EXPECT_FALSE(mdlKernelExtensionsDesktop::AddNewObjectInArchive("Alpha"));
        const auto after = everything();
        for (auto it = before.cbegin(); it != before.cend(); ++it)
            EXPECT_EQ(after[it.key()], it.value()) << it.key().toStdString();
        EXPECT_TRUE(keptSumsMatchBookings());
        ASSERT_EQ(answers->count(), shown + 1);
        EXPECT_TRUE(messages().last().contains(kNothingChanged));
        EXPECT_EQ(MainView::RowCount(), listed);
        EXPECT_EQ(mdlMain::sgActiveProject, "Beta");

        // Without the trigger the same restore has to succeed. It also makes Alpha live again for
        // the next case; after a refused archiving it still is.
        db().execute("DROP TRIGGER refuse");
        if (c.restore) {
            selectInArchive("Alpha");
            ASSERT_TRUE(mdlKernelExtensionsDesktop::AddNewObjectInProjectSwitcher("Alpha"));
        }
    }
}

// A project and a set of one name are two entries: each is listed, restored and deleted apart.
TEST_F(ArchiveMoves, ProjectAndSetOfOneNameStayApart) {
    useProjects({"Kunde", "Beta", "Doppelt", "M1"}, {{"Doppelt", "M1"}});
    db().execute("UPDATE T_SysProjectGroups SET sProjectGroup = 'Doppelt'");
    // The first argument names a project, the second a set; the one not meant is empty.
    ASSERT_TRUE(CArchive().AddToArchive("Kunde", ""));
    ASSERT_TRUE(CArchive().AddToArchive("Doppelt", ""));
    ASSERT_TRUE(CArchive().AddToArchive("", "Doppelt"));
    CArchive listed;
    listed.GetAvailableObjectsInArchive();
    // Entry 0 of both lists is a blank one, so the archived objects start at index 1. The lists
    // run in parallel: index 2 is the project Doppelt, index 3 the set.
    EXPECT_EQ(listed.sObjectNames, QStringList({"", "Kunde", "Doppelt", "Doppelt"}));
    EXPECT_EQ(listed.bProjectSets, QList<bool>({false, false, false, true}));

    ASSERT_TRUE(CArchive().AddFromArchive("", "Doppelt"));
    EXPECT_TRUE(CArchive::IsInArchive("Doppelt", false));
    EXPECT_FALSE(CArchive::IsInArchive("Doppelt", true));
    EXPECT_EQ(scalarInt("SELECT COUNT(*) FROM T_SysProjectGroups WHERE sProjectGroup = 'Doppelt' "
                        "AND sProjectName = 'M1'"),
              1);

    // Both entries lie in the archive again and are deleted one at a time, to see that the other
    // stays.
    ASSERT_TRUE(CArchive().AddToArchive("", "Doppelt"));
    CArchive().DeleteFromArchive("Doppelt", "");
    EXPECT_FALSE(CArchive::IsInArchive("Doppelt", false));
    EXPECT_TRUE(CArchive::IsInArchive("Doppelt", true));
    EXPECT_TRUE(CArchive::IsInArchive("Kunde", false));
    CArchive().DeleteFromArchive("", "Doppelt");
    EXPECT_FALSE(CArchive::IsInArchive("Doppelt", true));
    EXPECT_EQ(scalarInt("SELECT COUNT(*) FROM T_SysProjectsArchive"), 1); // Kunde
}

// Names match exactly, whatever they hold; a name that is not archived restores nothing.
TEST_F(ArchiveMoves, NamesMatchExactly) {
    // An apostrophe ends a string in SQL, and % and _ are wildcards of LIKE. Matched with LIKE,
    // a_b would also find axb, and 100% also 100; those two names are there to show such a mix-up.
    const QStringList names = {"O'Neil", "Müller Süß", "100%", "a_b", "axb", "100"};
    useProjects(names);
    for (const char* name : {"O'Neil", "Müller Süß", "100%", "a_b"})
        ASSERT_TRUE(CArchive().AddToArchive(name, "")) << name;
    CArchive listed;
    listed.GetAvailableObjectsInArchive();
    EXPECT_EQ(listed.sObjectNames, QStringList({"", "O'Neil", "Müller Süß", "100%", "a_b"}));
    EXPECT_EQ(scalarInt("SELECT COUNT(*) FROM T_SysProjects"), 2); // axb and 100 stay

    const auto before = everything();
    // Near misses of the archived names: what a wildcard would match, a trailing space, letters
    // without umlauts, other case, and no name.
    for (const char* name : {"axb", "100", "O'Neil ", "Muller Suss", "A_B", ""})
        EXPECT_FALSE(CArchive().AddFromArchive(name, "")) << name;
    EXPECT_FALSE(CArchive().AddFromArchive("", "100%"));
    EXPECT_EQ(everything(), before);

    // Deleting 100, which is not archived, must not take 100% with it; the restore that follows
    // proves it.
    CArchive().DeleteFromArchive("a_b", "");
    CArchive().DeleteFromArchive("100", "");
    EXPECT_TRUE(CArchive().AddFromArchive("100%", ""));
    listed = CArchive();
    listed.GetAvailableObjectsInArchive();
    EXPECT_EQ(listed.sObjectNames, QStringList({"", "O'Neil", "Müller Süß"}));
}

// An empty set moves as its placeholder row, and back.
TEST_F(ArchiveMoves, EmptySetMovesAsItsPlaceholder) {
    // KV-Empty-KV stands in the member column in place of a project name. Keys and stamps are left
    // out of the comparison, so what counts is that set name and placeholder arrive unchanged.
    useProjects({"A"}, {{"Leer", "KV-Empty-KV"}});
    ASSERT_TRUE(CArchive().AddToArchive("", "Leer"));
    EXPECT_EQ(rowsOf("T_SysProjectGroupsArchive", "1", {}, kRenewed),
              QStringList({"'Leer' | 'KV-Empty-KV'"}));
    ASSERT_TRUE(CArchive().AddFromArchive("", "Leer"));
    EXPECT_EQ(rowsOf("T_SysProjectGroups", "1", {}, kRenewed),
              QStringList({"'Leer' | 'KV-Empty-KV'"}));
}

} // namespace
