/*
 * Tests the program prices kept per project in T_SysPrograms, the words they add to the
 * dictionary, and the plug-in list. Names are stored in the form CCast::CastToDB gives, so checks
 * in raw SQL convert the expected name, while the CPrefs methods take and return plain names. The
 * list methods append to members of the CPrefs object behind an empty element 0: the first entry
 * is at index 1, and a fresh list needs a fresh object.
 */
#include "common/CCast.h"
#include "db/CPrefs.h"
#include "fw/Database.h"
#include "support/EmptyDatabase.h"

namespace {

using Prices = EmptyDatabase;

TEST_F(Prices, AProgramIsAddedRepricedEditedAndDeletedUnderItsName) {
    const QString program = QStringLiteral("Textverarbeitung - Jörg's Brief");
    CPrefs prefs;
    EXPECT_EQ(prefs.IsProgramAvailable(program, 2), QStringLiteral("False"));
    EXPECT_TRUE(prefs.AddProgram(program, 12.5, false, 2, false));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT sProgram FROM T_SysPrograms")).toString(),
              CCast::CastToDB(program));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT dPrice FROM T_SysPrograms")).toString(),
              QStringLiteral("12.5"));
    EXPECT_EQ(prefs.IsProgramAvailable(program, 2), QStringLiteral("True"));
    EXPECT_EQ(prefs.IsProgramAvailable(program, 3), QStringLiteral("False"));
    // Its words are offered for completion from now on.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT group_concat(sWord, ' ') FROM (SELECT sWord "
                                         "FROM T_SysDictionary ORDER BY sWord)"))
                  .toString(),
              CCast::CastToDB(QStringLiteral("- Brief Jörg's Textverarbeitung")));

    // With true as the last argument the call changes the existing entry: 12.5 becomes 80, and the
    // list below still holds one program.
    EXPECT_TRUE(prefs.AddProgram(program, 80, true, 2, true));
    EXPECT_EQ(prefs.GetPriceFromAProgram(program, 2), 80);
    prefs.EditProgram(program, 90, true, 2);
    CPrefs list;
    list.GetAvailiblePrograms(2);
    EXPECT_EQ(list.sProgramName, (QList<QString>{QString(), program}));
    EXPECT_EQ(list.dPrice[1], 90);
    EXPECT_TRUE(list.bIgnoreProgram[1]);
    EXPECT_EQ(prefs.GetPriceFromAProgram(program, 2), 90); // ignored programs answer too

    prefs.DeleteProgram(program, 2);
    EXPECT_EQ(prefs.GetPriceFromAProgram(program, 2), 0);
}

TEST_F(Prices, RepricingAMissingProgramChangesNothing) {
    // The result is true although no row was found, so it does not tell whether a price was
    // changed.
    EXPECT_TRUE(CPrefs().AddProgram(QStringLiteral("Fehlt"), 10, false, 1, true));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_SysPrograms")).toInt(), 0);
}

TEST_F(Prices, ListsArePerProject) {
    CPrefs prefs;
    prefs.AddProgram(QStringLiteral("Editor"), 50, false, 1, false);
    prefs.AddProgram(QStringLiteral("Editor"), 60, false, 1, false);
    prefs.AddProgram(QStringLiteral("Editor"), 70, false, 2, false);
    // One delete by name must clear both adds for project 1 and leave the entry of project 2
    // alone.
    prefs.DeleteProgram(QStringLiteral("Editor"), 1);
    CPrefs other;
    other.GetAvailiblePrograms(2);
    other.GetAvailiblePrograms(2);
    // One program read twice gives two entries, because the second read does not clear the list.
    EXPECT_EQ(other.sProgramName.size() - 1, 2);
    EXPECT_EQ(other.dPrice[1], 70);
    CPrefs none;
    none.GetAvailiblePrograms(1);
    EXPECT_EQ(none.sProgramName.size(), 1);
}

TEST_F(Prices, PlugInsAreListedRestored) {
    db().execute(QStringLiteral("INSERT INTO T_SysPlugIns (TKey, sPlugIn, sPath) VALUES (1, ?, ?), "
                                "(2, 'B', '/b'), (3, 'C', '/c')"),
                 {CCast::CastToDB(QStringLiteral("Jörg's Export")),
                  CCast::CastToDB(QStringLiteral("/opt/Übergabe"))});
    CPrefs prefs;
    prefs.GetAvailablePlugIns();
    EXPECT_EQ(prefs.iPlugInCounter, 3);
    EXPECT_EQ(prefs.sPlugIn[0], QString());
    EXPECT_EQ(prefs.sPlugIn[1], QStringLiteral("Jörg's Export"));
    EXPECT_EQ(prefs.sPlugInPath[1], QStringLiteral("/opt/Übergabe"));
    prefs.GetAvailablePlugIns();
    // The counter leaves out the empty element 0 and grows with the list: 3 + 3.
    EXPECT_EQ(prefs.iPlugInCounter, 6);
}

} // namespace
