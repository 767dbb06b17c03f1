/*
 * Runs the sample script on a database without sample rows and checks the result from two sides.
 * Direct SQL compares counts, keys and stored values, and the program's own option and dictionary
 * readers show what the rest of the code gets from those rows. Each test starts from a newly
 * filled database, so the one that deletes and rewrites options does not affect the others.
 */
#include "db/CDictionary.h"
#include "db/CProjects.h"
#include "db/mdlMain_options.h"
#include "sampledata/SampleQueries.h"
#include "support/EmptyDatabase.h"

#include <algorithm>

namespace {

using namespace sampletest;

// The sample script on its own, run on a database without sample rows.
class SampleScriptTest : public EmptyDatabase {
protected:
    void SetUp() override {
        // The base set-up has to come first, because BuildDemoDB returns false without a
        // connection. A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test
        // runs on a half-filled database.
        EmptyDatabase::SetUp();
        ASSERT_TRUE(CProjects().BuildDemoDB());
    }
};

TEST_F(SampleScriptTest, WritesEveryTableWithItsCountsAndHighestKeys) {
    struct Case {
        const char* query;
        // A QVariant lets a row give either a number or a text; both sides are turned into strings
        // before the comparison, so the number 14 matches "14".
        QVariant expected;
    };
    // Each query folds its figures into one value, such as "23/29" for 23 projects with highest
    // key 29. The booking groups add up to the total: 21 + 56 + 37 + 20 = 134. A comparison yields
    // 1 or 0 in SQLite, so sum(dProjectKey = 0) counts the options that belong to no project, 61
    // of 161.
    const Case cases[] = {
        {"SELECT count(*) || '/' || max(TKey) FROM T_SysProjects", "23/29"},
        {"SELECT count(*) || '/' || count(DISTINCT sProjectGroup) FROM T_SysProjectGroups", "19/5"},
        {"SELECT TKey FROM T_SysTemplates", 14},
        {"SELECT count(*) || '/' || max(TKey) FROM T_SysActionLog", "134/1140"},
        {"SELECT count(*) FROM T_SysActionLog WHERE bAction = 0 AND sEndTime <> '-'", 21},
        {"SELECT count(*) FROM T_SysActionLog WHERE bAction = 1", 56},
        {"SELECT count(*) FROM T_SysActionLog WHERE sEndTime = '-' AND dAmount >= 0", 37},
        {"SELECT count(*) FROM T_SysActionLog WHERE sEndTime = '-' AND dAmount < 0", 20},
        {"SELECT count(*) FROM T_SysActionLog WHERE sEndTime = ''", 0},
        {"SELECT count(*) || '/' || min(TKey) || '/' || max(TKey) || '/' || sum(iCounter) "
         "FROM T_SysDictionary",
         "228/2/229/623"},
        {"SELECT count(*) || '/' || sum(dPrice) FROM T_SysPrograms", "4/250.0"},
        {"SELECT count(*) || '/' || max(TKey) || '/' || sum(dProjectKey = 0) "
         "FROM T_SysDynOptions",
         "161/302/61"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scalar(QString::fromLatin1(c.query)).toString(), c.expected.toString())
            << c.query;
}

// Rows against the statements that write them, value by value with its storage class.
TEST_F(SampleScriptTest, RowsHoldTheValuesOfTheirStatements) {
    struct Case {
        const char* table;
        const char* columns;
        int key;
        const char* expected;
    };
    // The quotes matter: 'Null' is a four-letter text, as in option 1, while NULL without quotes
    // is a missing value, as in option 302. In the same way 0.0 stands for a REAL and 0 for an
    // INTEGER.
    const Case cases[] = {
        {"T_SysActionLog",
         "TKey, sProcessingDate, sProcessingTime, dProjectKey, sProgram, sStartDate, sStartTime, "
         "sEndTime, sTime, dAmount, bIgnoreProgram, bAction, daStartDate",
         1,
         "1,'Freitag, 14. Dezember 2007','17:57:15 Uhr',2.0,'Finder - Demo','14.12.2007',"
         "'17:57:06 Uhr','17:57:15 Uhr','00:00:09',0.125,0,0,'2007-12-14'"},
        {"T_SysDictionary", "TKey, sProcessingDate, sProcessingTime, sWord, iCounter", 2,
         "2,'Mittwoch, 26. August 2009','15:30:05 Uhr','Teilprojekt2',1"},
        {"T_SysDynOptions",
         "TKey, dProjectKey, sProcessingDate, sProcessingTime, sOption, sString, iInteger, dDouble",
         1, "1,0.0,'Montag, 24. August 2009','19:33:28 Uhr','AutomaticTime','Null',-1,0.0"},
        {"T_SysDynOptions",
         "TKey, dProjectKey, sProcessingDate, sProcessingTime, sOption, sString, iInteger, dDouble",
         302, "302,0.0,'Montag, 24. August 2009','19:33:28 Uhr','AutomaticBackup',NULL,-1,NULL"},
        {"T_SysProjects",
         "TKey, sProcessingDate, sProcessingTime, sProject, dBudget, bDefault, bAlertOnBudget, "
         "bPriceMaster, bLogAll",
         26, "26,'Sonntag, 5. Juli 2009','11:15:47 Uhr','DemoKV-HT',0.0,1,0,1,1"},
        {"T_SysProjects", "TKey, dBudget, bAlertOnBudget, bPriceMaster", 29, "29,NULL,NULL,NULL"},
        {"T_SysTemplates", "TKey, sProcessingDate, sProcessingTime, sTemplate", 14,
         "14,'Samstag, 9. Mai 2009','15:38:37 Uhr','Viele T_ae_tigkeiten beim Kunden "
         "erfolgreich umgesetzt'"},
        {"T_SysPrograms",
         "TKey, sProcessingDate, sProcessingTime, sProgram, dPrice, bIgnoreProgram, dProjectKey",
         106, "106,'Sonntag, 5. Juli 2009','12:05:23 Uhr','Finder - KV-Horatally',75.0,0,26.0"},
    };
    for (const Case& c : cases) {
        // quote() turns a value into its SQL literal, which shows the storage class and makes NULL
        // a visible word; joined with || directly, a single NULL would turn the whole result into
        // NULL. The list "TKey, dBudget" becomes quote(TKey) || ',' || quote(dBudget) and gives
        // "29,NULL" for project 29. The names must be separated by exactly a comma and one blank
        // for the split to work.
        QStringList quoted;
        for (const QString& column : QString::fromLatin1(c.columns).split(", "))
            quoted << "quote(" + column + ")";
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE TKey = ?")
                                .arg(quoted.join(" || ',' || "), QLatin1String(c.table));
        EXPECT_EQ(scalar(sql, {c.key}).toString(), QString::fromUtf8(c.expected))
            << c.table << " " << c.key;
    }
}

TEST_F(SampleScriptTest, BookingKeepsItsStoredValues) {
    // Amounts stay as written, unrounded; only the last two rows leave the ignore flag empty.
    EXPECT_DOUBLE_EQ(scalar("SELECT dAmount FROM T_SysActionLog WHERE TKey = 2").toDouble(),
                     0.0694444);
    // The first count says how many rows have an empty flag, the second that keys 1139 and 1140
    // are among them; only together do they rule out any other row.
    EXPECT_EQ(count("T_SysActionLog", "bIgnoreProgram IS NULL"), 2);
    EXPECT_EQ(count("T_SysActionLog", "bIgnoreProgram IS NULL AND TKey IN (1139, 1140)"), 2);
    // The blank at the end is part of the stored text, so a script that trimmed its values would
    // bring this count to 0.
    EXPECT_EQ(count("T_SysActionLog", "sProgram = 'DSL-Zugang '"), 5);
    EXPECT_EQ(count("T_SysActionLog", "dProjectKey = 26"), 0);
    EXPECT_EQ(
        count("T_SysProjectGroups", "sProjectGroup LIKE 'Ein Tag beim Kunden xy%hinterlegen) '"),
        3);
}

TEST_F(SampleScriptTest, SqlStartDateIsTheDayOfTheGermanDate) {
    // Keys picked from across the bookings, with dates from 2004 to 2009, pin the result to fixed
    // values; the query after the loop then compares the two date columns with each other.
    const QList<QPair<int, QString>> rows = {{1, "2007-12-14"},
                                             {1030, "2009-01-05"},
                                             {1110, "2004-05-28"},
                                             {1072, "2009-04-10"},
                                             {1140, "2009-08-07"}};
    for (const auto& [key, date] : rows)
        EXPECT_EQ(scalar("SELECT daStartDate FROM T_SysActionLog WHERE TKey = ?", {key}).toString(),
                  date)
            << key;
    // The German date is cut up by position, counted from 1: in 14.12.2007 the year starts at 7,
    // the month at 4 and the day at 1, which gives 2007-12-14. The query counts rows that differ,
    // so 0 is the good result; a NULL in either column makes the comparison NULL and the row is
    // not counted.
    EXPECT_EQ(count("T_SysActionLog",
                    "daStartDate <> substr(sStartDate, 7, 4) || '-' || "
                    "substr(sStartDate, 4, 2) || '-' || substr(sStartDate, 1, 2)"),
              0);
}

TEST_F(SampleScriptTest, OptionReadersSeeTheSampleValues) {
    EXPECT_EQ(mdlMain::LoadOptionInteger(0, "AutomaticTime"), -1);
    EXPECT_EQ(mdlMain::LoadOptionString(0, "Currency"), QStringLiteral("€"));
    EXPECT_EQ(mdlMain::LoadOptionString(0, "MoveCopyLastProject"),
              QStringLiteral("Erträge zu 19 % MwSt."));
    EXPECT_EQ(mdlMain::LoadOptionString(0, "Password"), QString());
    // The stored word Null is ordinary text to the reader and comes back as it is, not as an empty
    // value.
    EXPECT_EQ(mdlMain::LoadOptionString(0, "FilterValue"), QStringLiteral("Null"));
    // The first argument selects the project: the same option gives -1 for project 12 and 0 for
    // project 2.
    EXPECT_EQ(mdlMain::LoadOptionDouble(12, "ProjectTaxes"), -1);
    EXPECT_EQ(mdlMain::LoadOptionDouble(2, "ProjectTaxes"), 0);
    EXPECT_EQ(mdlMain::LoadOptionDouble(27, "CalcProjectPrice"), 55);
    EXPECT_EQ(mdlMain::LoadOptionInteger(29, "WithMwSt"), 0);
}

TEST_F(SampleScriptTest, RepeatedOptionReadsTheRowWithTheLowerKey) {
    EXPECT_EQ(mdlMain::LoadOptionInteger(0, "sProgramColumnWidth"), 377);
    EXPECT_EQ(mdlMain::LoadOptionInteger(0, "sDateColumnWidth"), 100);
    // Written again, the lower key's row now comes last in the table; it still counts.
    db().execute("DELETE FROM T_SysDynOptions WHERE TKey = 9");
    // Key and value are the same as before and only the row's place in the table changes, so a
    // reader that went by that place instead of by the key would now take the other row.
    db().execute("INSERT INTO T_SysDynOptions (TKey, dProjectKey, sOption, sString, iInteger, "
                 "dDouble) VALUES (9, 0, 'sProgramColumnWidth', 'Null', 377, 0)");
    EXPECT_EQ(mdlMain::LoadOptionInteger(0, "sProgramColumnWidth"), 377);
    // A change reaches both rows.
    mdlMain::SaveOption(0, "sDateColumnWidth", "Null", "120", "Null");
    // Both rows must hold 120. If only one were changed, the value read back would depend on which
    // of them the reader picks.
    EXPECT_EQ(count("T_SysDynOptions", "sOption = 'sDateColumnWidth' AND iInteger = 120"), 2);
}

using Proposals = QList<QPair<int, QString>>;

// The completion proposals for a prefix, as (counter, word).
Proposals proposals(const QString& prefix) {
    CDictionary dictionary;
    dictionary.GetWords(prefix);
    Proposals found;
    // The words start at index 1, and iCounters runs parallel to sWords. A list with nothing
    // beyond index 0 gives no proposals.
    for (int i = 1; i < dictionary.sWords.size(); ++i)
        found.append({dictionary.iCounters[i], dictionary.sWords[i]});
    return found;
}

// Among equal counters the order is the database's; this fixes one.
Proposals tiesSorted(Proposals list) {
    // Higher counters come first, and equal ones are ordered by word. QString compares by
    // character code, so capitals precede small letters: Projektgruppe comes before pro when both
    // count 1.
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    return list;
}

TEST_F(SampleScriptTest, CompletionOffersTheSampleWordsMostCountedFirst) {
    // The cases also fix how a prefix matches. "Pro" finds "pro" as well, so case does not matter;
    // "Kunden)" and "Kunden)!" are words of their own, because punctuation stays attached;
    // "Teilprojekt" finds itself besides the longer word; and an umlaut alone works as a prefix.
    const QList<QPair<QString, Proposals>> cases = {
        {"Kunde",
         {{21, "Kunden"},
          {4, "Kunde"},
          {3, "Kunde1"},
          {1, "Kunde2"},
          {1, "Kunden)"},
          {1, "Kunden)!"}}},
        {"Pro",
         {{42, "Projekttag"},
          {3, "Projekt"},
          {1, "pro"},
          {1, "Projektaufgaben"},
          {1, "Projektgruppe"}}},
        {"Teilprojekt", {{1, "Teilprojekt2"}, {1, "Teilprojekt"}}},
        {"Ü", {{1, "Übernachtung"}}},
    };
    for (const auto& [prefix, expected] : cases) {
        const Proposals found = proposals(prefix);
        // This looks at the order as the dictionary returned it and compares counters only, so 21,
        // 4, 3, 1, 1, 1 passes whichever way the last three words fall. It has to use the unsorted
        // list, since tiesSorted would hide a wrong order.
        EXPECT_TRUE(std::is_sorted(found.begin(), found.end(), [](const auto& a, const auto& b) {
            return a.first > b.first;
        })) << prefix.toStdString();
        // Both sides go through the same sort, so this compares the words and their counters and
        // leaves the order to the check above.
        EXPECT_EQ(tiesSorted(found), tiesSorted(expected)) << prefix.toStdString();
    }
}

} // namespace
