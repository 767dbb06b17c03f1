/*
 * Tests how options are kept in T_SysDynOptions and the display options in T_SysOptions. Values go
 * in as texts through SaveOption, or straight through SQL, and come back through the typed
 * loaders, through LoadOptionNumbers or through the mdlMain variables. GetProgramOptions fills
 * those variables from the database and SetProgramOptions writes them back. They are shared by the
 * whole test process, so a test that looks at them loads them first and does not rely on what an
 * earlier test left.
 */
#include "common/mdlMain_display.h"
#include "db/CPrefs.h"
#include "db/mdlMain_displayoptions.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "support/EmptyDatabase.h"

namespace {

// The text "Null" means "no value" when passed to SaveOption, and it is what LoadOptionString
// gives for an option without a row. An empty string is a value of its own and does get a row.
const QString N = QStringLiteral("Null");

class OptionStore : public EmptyDatabase {
protected:
    // Filters by name alone, so rows of all project keys count together. 0 proves that an option
    // is gone, which the number loaders cannot show because they give 0 for a missing option too.
    int rows(const QString& option) {
        return db()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM T_SysDynOptions WHERE sOption = ?"),
                    {option})
            .toInt();
    }
};

// The three texts of one SaveOption call, and what each loader must give afterwards. Numbers are
// passed as text with a decimal comma.
struct RoundTrip {
    const char* text;
    const char* integer;
    const char* dbl;
    // Empty, not "Null", when the row exists but holds only a number.
    QString expectText;
    int expectInteger;
    double expectDouble;
};

TEST_F(OptionStore, SavedValuesLoadBack) {
    const RoundTrip cases[] = {
        {"Grüße, Jörg's \\Pfad\\ – ß", "Null", "Null", "Grüße, Jörg's \\Pfad\\ – ß", 0, 0},
        {"", "Null", "Null", "", 0, 0},
        {"Text", "-1", "Null", "Text", 0, 0}, // the text wins
        {"Null", "-1", "Null", "", -1, 0},
        {"Null", "Null", "50,00", "", 0, 50},
        {"Null", "Null", "-1", "", 0, -1},
        {"Null", "Null", "1,5", "", 0, 1.5},
    };
    int n = 0;
    for (const RoundTrip& c : cases) {
        // Names run from Option1 to Option7, so no case updates the row of the case before it and
        // the row count of 1 holds for each.
        const QString option = QStringLiteral("Option%1").arg(++n);
        SCOPED_TRACE(option.toStdString());
        // The text needs fromUtf8 because it has umlauts and a dash; QLatin1String would turn each
        // of their bytes into a character of its own. The number texts are plain ASCII.
        mdlMain::SaveOption(0, option, QString::fromUtf8(c.text), QLatin1String(c.integer),
                            QLatin1String(c.dbl));
        EXPECT_EQ(mdlMain::LoadOptionString(0, option), c.expectText);
        EXPECT_EQ(mdlMain::LoadOptionInteger(0, option), c.expectInteger);
        EXPECT_DOUBLE_EQ(mdlMain::LoadOptionDouble(0, option), c.expectDouble);
        EXPECT_EQ(rows(option), 1);
    }
}

TEST_F(OptionStore, AMissingOptionLoadsAsNull) {
    EXPECT_EQ(mdlMain::LoadOptionString(0, QStringLiteral("Fehlt")), N);
    EXPECT_EQ(mdlMain::LoadOptionInteger(0, QStringLiteral("Fehlt")), 0);
    EXPECT_EQ(mdlMain::LoadOptionDouble(0, QStringLiteral("Fehlt")), 0.0);
}

// Covers both ways to reach "no row": saving three times "Null" for an unknown option creates
// nothing, and doing it for a stored one deletes its row.
TEST_F(OptionStore, AllNullRemovesTheOption) {
    mdlMain::SaveOption(0, QStringLiteral("Weg"), N, N, N);
    EXPECT_EQ(rows(QStringLiteral("Weg")), 0);
    mdlMain::SaveOption(0, QStringLiteral("Weg"), QStringLiteral("da"), N, N);
    mdlMain::SaveOption(0, QStringLiteral("Weg"), N, N, N);
    EXPECT_EQ(rows(QStringLiteral("Weg")), 0);
    EXPECT_EQ(mdlMain::LoadOptionString(0, QStringLiteral("Weg")), N);
}

// A "Null" beside a real value means "leave as it is": the second save brings only a text, and the
// -1 from the first must survive in the same row.
TEST_F(OptionStore, ASecondSaveUpdatesTheRowAndKeepsTheOtherValues) {
    mdlMain::SaveOption(0, QStringLiteral("Beides"), N, QStringLiteral("-1"), N);
    // A marker that no clock gives shows whether the next save stamps the row anew. Without it,
    // two saves in quick succession could carry the same time and prove nothing.
    db().execute(QStringLiteral("UPDATE T_SysDynOptions SET sProcessingTime = 'alt'"));
    mdlMain::SaveOption(0, QStringLiteral("Beides"), QStringLiteral("Text"), N, N);
    EXPECT_EQ(rows(QStringLiteral("Beides")), 1);
    EXPECT_EQ(mdlMain::LoadOptionInteger(0, QStringLiteral("Beides")), -1);
    EXPECT_EQ(mdlMain::LoadOptionString(0, QStringLiteral("Beides")), QStringLiteral("Text"));
    EXPECT_NE(db().scalar(QStringLiteral("SELECT sProcessingTime FROM T_SysDynOptions WHERE "
                                         "sOption = 'Beides'"))
                  .toString(),
              QStringLiteral("alt"));
}

TEST_F(OptionStore, ProjectKeysKeepOptionsApart) {
    mdlMain::SaveOption(0, QStringLiteral("ProjectPrice"), N, N, QStringLiteral("10"));
    mdlMain::SaveOption(3, QStringLiteral("ProjectPrice"), N, N, QStringLiteral("45,5"));
    EXPECT_EQ(mdlMain::LoadOptionDouble(0, QStringLiteral("ProjectPrice")), 10);
    EXPECT_EQ(mdlMain::LoadOptionDouble(3, QStringLiteral("ProjectPrice")), 45.5);
    // Removes the options of project 3 only. Its price then loads as 0, not as the 10 stored under
    // key 0, so a missing project option does not fall back to the general one.
    CPrefs().DeleteAllProjectOptions(3);
    EXPECT_EQ(mdlMain::LoadOptionDouble(3, QStringLiteral("ProjectPrice")), 0);
    EXPECT_EQ(mdlMain::LoadOptionDouble(0, QStringLiteral("ProjectPrice")), 10);
}

TEST_F(OptionStore, RepeatedPairsAreAllSavedAndTheLowestKeyIsLoaded) {
    // Key 20 is written before key 10, so getting 'erste' shows that the key decides and not the
    // order of insertion.
    db().execute(
        QStringLiteral("INSERT INTO T_SysDynOptions (TKey, dProjectKey, sOption, sString) "
                       "VALUES (20, 0, 'Doppelt', 'zweite'), (10, 0, 'Doppelt', 'erste')"));
    EXPECT_EQ(mdlMain::LoadOptionString(0, QStringLiteral("Doppelt")), QStringLiteral("erste"));
    // With several rows for one pair the save must reach both, or the loaded value would depend on
    // which row was changed.
    mdlMain::SaveOption(0, QStringLiteral("Doppelt"), QStringLiteral("neu"), N, N);
    EXPECT_EQ(
        db().scalar(QStringLiteral("SELECT COUNT(*) FROM T_SysDynOptions WHERE sString = 'neu'"))
            .toInt(),
        2);
}

// A number text that SQL cannot take as a literal (many pass the system's own numeric check) is
// refused as the engine would refuse the statement: the option keeps its value, nothing is raised.
TEST_F(OptionStore, ANumberTextThatIsNoLiteralLeavesTheOptionUnchanged) {
    mdlMain::SaveOption(0, QStringLiteral("Zahl"), N, QStringLiteral("7"), N);
    mdlMain::SaveOption(0, QStringLiteral("Betrag"), N, N, QStringLiteral("2,5"));
    // No digits, nothing at all, a lone sign, a trailing sign, a thousands point before the
    // decimal comma, and texts that go on with SQL after a number. Each is tried on an integer
    // option and on a double option.
    for (const char* bad :
         {"abc", "", "-", "5.-", "1.234,50", "1 OR 1=1", "5; DROP TABLE T_SysProjects"}) {
        EXPECT_NO_THROW(mdlMain::SaveOption(0, QStringLiteral("Zahl"), N, QLatin1String(bad), N))
            << bad;
        EXPECT_NO_THROW(mdlMain::SaveOption(0, QStringLiteral("Betrag"), N, N, QLatin1String(bad)))
            << bad;
    }
    // The decimal comma belongs to the double value only: as an integer "1,5" is refused, so 7
    // stays and is not replaced by 1 or 2.
    mdlMain::SaveOption(0, QStringLiteral("Zahl"), N, QStringLiteral("1,5"), N);
    EXPECT_EQ(mdlMain::LoadOptionInteger(0, QStringLiteral("Zahl")), 7);
    EXPECT_EQ(mdlMain::LoadOptionDouble(0, QStringLiteral("Betrag")), 2.5);
    // For an option that has no row yet, a refused number must not leave an empty row behind.
    mdlMain::SaveOption(0, QStringLiteral("Neu"), N, QStringLiteral("5.-"), N);
    EXPECT_EQ(rows(QStringLiteral("Neu")), 0);
    EXPECT_EQ(rows(QStringLiteral("Zahl")), 1);
}

TEST_F(OptionStore, ANewDatabaseHasItsDisplayOptions) {
    mdlMain::GetProgramOptions();
    EXPECT_TRUE(mdlMain::bgEndTimeCol);
    EXPECT_TRUE(mdlMain::bgStartTimeCol);
    EXPECT_TRUE(mdlMain::bgHideProjectWindow);
    EXPECT_FALSE(mdlMain::bgPrintWithPrice);
    EXPECT_EQ(mdlMain::igStopAfterMinutes, 0);
    EXPECT_EQ(mdlMain::dgTaxes, 19);
    EXPECT_EQ(mdlMain::sgBeforeAmount, QString());
    EXPECT_EQ(mdlMain::sgBehindAmount, QStringLiteral("€"));
    EXPECT_EQ(mdlMain::sgDateFormat, QStringLiteral("Dienstag, 30. Mai 2003"));
    EXPECT_EQ(mdlMain::sgTimeFormat, QStringLiteral("hh:mm:ss"));
    EXPECT_EQ(mdlMain::sgCurrency, N);
    EXPECT_FALSE(mdlMain::bgAutomaticTime);
    // The column holds "EU" while the variable above reads "€": loading translates the sign, so
    // stored and shown text must not be compared directly.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT sBehindAmount FROM T_SysOptions")).toString(),
              QStringLiteral("EU"));
}

TEST_F(OptionStore, DisplayOptionsRoundTrip) {
    mdlMain::GetProgramOptions();
    mdlMain::dgTaxes = 7.5;
    // Loading turns a text that is exactly "EU" into "€". "EUR's" below also contains these
    // letters but must come back unchanged, apostrophe included.
    mdlMain::sgBeforeAmount = QStringLiteral("EU");
    mdlMain::sgBehindAmount = QStringLiteral("EUR's");
    mdlMain::igStopAfterMinutes = 15;
    mdlMain::bgPrintWithPrice = true;
    mdlMain::bgAutomaticTime = true;
    mdlMain::SetProgramOptions();
    // The second save must update the one row, not add another; the check for a single record with
    // key 1 further down depends on this.
    mdlMain::SetProgramOptions();
    // Changed after saving and never written, so the load has to overwrite it with the stored
    // format.
    mdlMain::sgDateFormat = QStringLiteral("30.05.2003");

    mdlMain::GetProgramOptions();
    EXPECT_EQ(mdlMain::dgTaxes, 7.5);
    EXPECT_EQ(mdlMain::sgBeforeAmount, QStringLiteral("€"));
    EXPECT_EQ(mdlMain::sgBehindAmount, QStringLiteral("EUR's"));
    EXPECT_EQ(mdlMain::igStopAfterMinutes, 15);
    EXPECT_TRUE(mdlMain::bgPrintWithPrice);
    EXPECT_TRUE(mdlMain::bgAutomaticTime);
    EXPECT_EQ(mdlMain::sgDateFormat, QStringLiteral("Dienstag, 30. Mai 2003"));
    fw::RecordSet rs = db().select(QStringLiteral("SELECT TKey, dTaxes FROM T_SysOptions"));
    EXPECT_EQ(rs.recordCount(), 1);
    EXPECT_EQ(rs.integer(QStringLiteral("TKey")), 1);
    // Read as text to pin the stored form: a decimal point, unlike the comma in the option texts.
    EXPECT_EQ(rs.text(QStringLiteral("dTaxes")), QStringLiteral("7.5"));
}

TEST_F(OptionStore, ManualRecordingRemovesTheStartStopOptions) {
    for (const char* option : {"StartStopInControlWindow", "StartStopAddAction"})
        mdlMain::SaveOption(0, QLatin1String(option), N, QStringLiteral("-1"), N);
    // Fills all the variables from this database first, since SetProgramOptions would otherwise
    // write back values left by another test.
    mdlMain::GetProgramOptions();
    mdlMain::bgAutomaticTime = false;
    mdlMain::SetProgramOptions();
    EXPECT_EQ(mdlMain::LoadOptionInteger(0, QStringLiteral("AutomaticTime")), 0);
    // The 0 loaded above would also come from a missing row; the count shows that "off" is stored,
    // while the two start/stop options are really deleted.
    EXPECT_EQ(rows(QStringLiteral("AutomaticTime")), 1);
    EXPECT_EQ(rows(QStringLiteral("StartStopInControlWindow")), 0);
    EXPECT_EQ(rows(QStringLiteral("StartStopAddAction")), 0);
}

// Several options read at once load as each one alone does: the row with the lowest key counts,
// other projects' rows and other options do not, a missing option is left out.
TEST_F(OptionStore, SeveralOptionsReadAtOnceLoadAsEachAlone) {
    // For project 3, 'Rate' must come from key 10 (-1 and 12.25), not from key 20 or from project
    // 4. 'rate' differs only in case and must not add a third entry to the result.
    db().execute(QStringLiteral(
        "INSERT INTO T_SysDynOptions (TKey, dProjectKey, sOption, iInteger, dDouble) VALUES "
        "(20, 3, 'Rate', 1, 99.5), (10, 3, 'Rate', -1, 12.25), (11, 4, 'Rate', 5, 5), "
        "(12, 3, 'Flag', -1, NULL), (13, 3, 'rate', 7, 7), (14, 3, 'Other', 8, 8)"));
    const QStringList asked{QStringLiteral("Rate"), QStringLiteral("Flag"),
                            QStringLiteral("Missing")};
    const auto numbers = CPrefs().LoadOptionNumbers(3, asked);
    EXPECT_EQ(numbers.size(), 2);
    EXPECT_FALSE(numbers.contains(QStringLiteral("Missing")));
    for (const QString& option : asked) {
        // For "Missing" the lookup yields a default entry, whose zeros must equal what the single
        // loaders give for an option without a row.
        EXPECT_EQ(numbers.value(option).integer, mdlMain::LoadOptionInteger(3, option))
            << option.toStdString();
        EXPECT_EQ(numbers.value(option).dbl, mdlMain::LoadOptionDouble(3, option))
            << option.toStdString();
    }
    EXPECT_EQ(numbers.value(QStringLiteral("Rate")).dbl, 12.25);
    // Asking for nothing gives nothing, not all options of the project.
    EXPECT_TRUE(CPrefs().LoadOptionNumbers(3, {}).isEmpty());
}

} // namespace
