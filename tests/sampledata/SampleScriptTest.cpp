#include "app/frmErrorWindow.h"
#include "db/CDictionary.h"
#include "db/CPrefs.h"
#include "db/CProjects.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "fw/Database.h"
#include "support/FreshDatabase.h"

#include <algorithm>
#include <sqlcipher/sqlite3.h>

namespace {

const QStringList kSampleTables = {
    QStringLiteral("T_SysProjects"),      QStringLiteral("T_SysActionLog"),
    QStringLiteral("T_SysProjectGroups"), QStringLiteral("T_SysTemplates"),
    QStringLiteral("T_SysDictionary"),    QStringLiteral("T_SysPrograms"),
    QStringLiteral("T_SysDynOptions")};

const QString kEffortSet = QStringLiteral("Beispiel: Aufwandssch_ae_tzung");

QVariant scalar(const QString& sql, const QVariantList& params = {}) {
    return mdlMain::ActiveConnection().scalar(sql, params);
}

qint64 count(const QString& table, const QString& where = QStringLiteral("1")) {
    return scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where))
        .toLongLong();
}

QMap<QString, qint64> tableSizes() {
    QMap<QString, qint64> sizes;
    for (const QString& table : kSampleTables)
        sizes[table] = count(table);
    return sizes;
}

// The sample script on its own: the tables emptied after the first start, the script run again.
class SampleScriptTest : public FreshDatabase {
protected:
    void SetUp() override {
        FreshDatabase::SetUp();
        for (const QString& table : kSampleTables)
            db().execute(QStringLiteral("DELETE FROM ") + table);
        ASSERT_TRUE(CProjects().BuildDemoDB());
    }
};

TEST_F(SampleScriptTest, WritesEveryTableWithItsCountsAndHighestKeys) {
    struct Case {
        const char* query;
        QVariant expected;
    };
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
    EXPECT_EQ(count("T_SysActionLog", "bIgnoreProgram IS NULL"), 2);
    EXPECT_EQ(count("T_SysActionLog", "bIgnoreProgram IS NULL AND TKey IN (1139, 1140)"), 2);
    EXPECT_EQ(count("T_SysActionLog", "sProgram = 'DSL-Zugang '"), 5);
    EXPECT_EQ(count("T_SysActionLog", "dProjectKey = 26"), 0);
    EXPECT_EQ(
        count("T_SysProjectGroups", "sProjectGroup LIKE 'Ein Tag beim Kunden xy%hinterlegen) '"),
        3);
}

TEST_F(SampleScriptTest, SqlStartDateIsTheDayOfTheGermanDate) {
    const QList<QPair<int, QString>> rows = {{1, "2007-12-14"},
                                             {1030, "2009-01-05"},
                                             {1110, "2004-05-28"},
                                             {1072, "2009-04-10"},
                                             {1140, "2009-08-07"}};
    for (const auto& [key, date] : rows)
        EXPECT_EQ(scalar("SELECT daStartDate FROM T_SysActionLog WHERE TKey = ?", {key}).toString(),
                  date)
            << key;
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
    EXPECT_EQ(mdlMain::LoadOptionString(0, "FilterValue"), QStringLiteral("Null"));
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
    db().execute("INSERT INTO T_SysDynOptions (TKey, dProjectKey, sOption, sString, iInteger, "
                 "dDouble) VALUES (9, 0, 'sProgramColumnWidth', 'Null', 377, 0)");
    EXPECT_EQ(mdlMain::LoadOptionInteger(0, "sProgramColumnWidth"), 377);
    // A change reaches both rows.
    mdlMain::SaveOption(0, "sDateColumnWidth", "Null", "120", "Null");
    EXPECT_EQ(count("T_SysDynOptions", "sOption = 'sDateColumnWidth' AND iInteger = 120"), 2);
}

using Proposals = QList<QPair<int, QString>>;

// The completion proposals for a prefix, as (counter, word).
Proposals proposals(const QString& prefix) {
    CDictionary dictionary;
    dictionary.GetWords(prefix);
    Proposals found;
    for (int i = 1; i < dictionary.sWords.size(); ++i)
        found.append({dictionary.iCounters[i], dictionary.sWords[i]});
    return found;
}

// Among equal counters the order is the database's; this fixes one.
Proposals tiesSorted(Proposals list) {
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    return list;
}

TEST_F(SampleScriptTest, CompletionOffersTheSampleWordsMostCountedFirst) {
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
        EXPECT_TRUE(std::is_sorted(found.begin(), found.end(), [](const auto& a, const auto& b) {
            return a.first > b.first;
        })) << prefix.toStdString();
        EXPECT_EQ(tiesSorted(found), tiesSorted(expected)) << prefix.toStdString();
    }
}

using FirstStartTest = FreshDatabase;

// Keys of a table's rows from the given key on, in ascending order.
QString keysFrom(const QString& table, int first, const QString& column = "TKey") {
    return scalar(QStringLiteral("SELECT group_concat(v) FROM (SELECT %1 AS v FROM %2 WHERE "
                                 "TKey >= ? ORDER BY TKey)")
                      .arg(column, table),
                  {first})
        .toString();
}

TEST_F(FirstStartTest, RowsWrittenAfterTheScriptTakeTheNextKeys) {
    EXPECT_EQ(scalar("SELECT TKey FROM T_SysDynOptions WHERE sOption = 'BackupPath'").toInt(), 303);
    EXPECT_EQ(mdlMain::LoadOptionInteger(0, "AutomaticBackup"), -1);
    EXPECT_EQ(keysFrom("T_SysProjects", 30), QStringLiteral("30,31,32,33"));
    EXPECT_EQ(keysFrom("T_SysProjectGroups", 22, "TKey || sProjectGroup"),
              QStringLiteral("22%1,23%1,24%1,25%1").arg(kEffortSet));
    EXPECT_EQ(keysFrom("T_SysActionLog", 1141, "TKey || ':' || dAmount"),
              QStringLiteral("1141:250.0,1142:250.0,1143:750.0,1144:1000.0,1145:500.0,"
                             "1146:750.0,1147:1000.0"));
    EXPECT_EQ(scalar("SELECT min(TKey) FROM T_SysDictionary WHERE TKey > 229").toInt(), 230);
    EXPECT_EQ(mdlMain::LoadOptionInteger(0, "DemoExpenditure1"), -1);
}

TEST_F(FirstStartTest, EffortActivityKeepsItsTimesAndText) {
    fw::RecordSet rs = db().select("SELECT * FROM T_SysActionLog WHERE TKey = 1144");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.text("sStartTime"), QStringLiteral("00:00:00 Uhr"));
    EXPECT_EQ(rs.text("sEndTime"), QStringLiteral("15:00:00 Uhr"));
    EXPECT_EQ(rs.text("sTime"), QStringLiteral("20:00:00 Uhr"));
    EXPECT_EQ(rs.integer("bAction"), 1);
    EXPECT_EQ(rs.text("daStartDate"), QStringLiteral("2011-09-09"));
    EXPECT_EQ(CProjects().CastFromDB(rs.text("sProgram")),
              QStringLiteral("4. Es ist die Geschäftsregel yy im Produkt umzusetzen. ..........."
                             "\r\rAufwand: Der Aufwand besteht aus ..........."));
    EXPECT_EQ(mdlMain::LoadOptionDouble(31, "ProjectPrice"), 50);
}

TEST_F(FirstStartTest, SecondStartChangesNothing) {
    // The first start ends as the program quits, with a commit.
    db().commit();
    const auto before = tableSizes();
    mdlMain::gActiveProjectsDB.reset();
    ASSERT_TRUE(mdlMain::SetActualProjectsDB());
    EXPECT_EQ(tableSizes(), before);

    // Deleted by the user, it does not come back.
    db().execute("DELETE FROM T_SysProjects WHERE TKey > 29");
    CProjects().BuildDemoDBExt();
    EXPECT_EQ(count("T_SysProjects"), 23);
}

// An older database: opened, it gets the example; a project of the example that it has already
// keeps its bookings, and joins the new set.
TEST_F(FirstStartTest, OlderDatabaseGetsTheExampleAtItsNextOpening) {
    db().execute("DELETE FROM T_SysDynOptions WHERE sOption = 'DemoExpenditure1'");
    db().execute("DELETE FROM T_SysProjectGroups WHERE TKey > 21");
    db().execute("DELETE FROM T_SysProjects WHERE TKey > 30");
    db().execute("DELETE FROM T_SysActionLog WHERE TKey > 1140");
    db().commit();
    const QString folder = mdlMain::sgDatabasePath;
    mdlMain::gActiveProjectsDB.reset();

    ASSERT_TRUE(CProjects().CreateProjectsDB(folder, false));
    EXPECT_EQ(count("T_SysProjects"), 27);
    EXPECT_EQ(count("T_SysActionLog", "dProjectKey = 30"), 0);
    EXPECT_EQ(count("T_SysActionLog", "TKey > 1140"), 5);
    EXPECT_EQ(count("T_SysProjectGroups", "sProjectGroup = '" + kEffortSet + "'"), 4);
    EXPECT_EQ(mdlMain::LoadOptionInteger(0, "DemoExpenditure1"), -1);
}

TEST_F(FirstStartTest, ExistingSetGetsNoFurtherMembers) {
    db().execute("DELETE FROM T_SysDynOptions WHERE sOption = 'DemoExpenditure1'");
    db().execute("DELETE FROM T_SysProjectGroups WHERE TKey > 22");
    db().execute("DELETE FROM T_SysProjects WHERE TKey > 29");
    CProjects().BuildDemoDBExt();
    EXPECT_EQ(count("T_SysProjects"), 27);
    EXPECT_EQ(count("T_SysProjectGroups", "sProjectGroup = '" + kEffortSet + "'"), 1);
}

// Makes every connection opened while it lives refuse inserts into one table, as a broken
// statement of the script would be refused.
class RefusedInserts {
public:
    explicit RefusedInserts(const char* table) {
        s_table = table;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&install));
    }
    ~RefusedInserts() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&install)); }

private:
    static int install(sqlite3* db, const char**, const sqlite3_api_routines*) {
        sqlite3_set_authorizer(db, &authorize, nullptr);
        return SQLITE_OK;
    }
    static int authorize(void*, int action, const char* table, const char*, const char*,
                         const char*) {
        return action == SQLITE_INSERT && table && s_table == table ? SQLITE_DENY : SQLITE_OK;
    }
    static inline std::string s_table;
};

class FailedSampleTest : public TempHome {
protected:
    void TearDown() override {
        mdlMain::gActiveProjectsDB.reset();
        TempHome::TearDown();
    }
};

TEST_F(FailedSampleTest, RefusedStatementLeavesNoPartialSampleAndIsReported) {
    DialogAnswers answers;
    {
        RefusedInserts refused("T_SysPrograms");
        EXPECT_FALSE(mdlMain::SetActualProjectsDB());
    }
    ASSERT_TRUE(frmErrorWindow::exists());
    const QString report = frmErrorWindow::instance().sError();
    EXPECT_TRUE(report.contains("Fehler: 10001")) << report.toStdString();
    EXPECT_TRUE(report.contains("Es konnte leider keine Projektdatenbank angelegt werden. Die "
                                "Beispieldaten wurden nicht geschrieben (Anweisung 406 von 571: "
                                "not authorized)."))
        << report.toStdString();
    EXPECT_FALSE(report.contains("Datumsformat"));
    frmErrorWindow::instance().close();

    // The next commit of the connection makes nothing of the sample permanent; the version
    // stamp written before it stays, and the options and the example that follow a successful
    // sample are not written.
    fw::Database& db = mdlMain::ActiveConnection();
    db.commit();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM T_SysVersionStamp").toInt(), 1);
    for (const QString& table : kSampleTables)
        EXPECT_EQ(db.scalar("SELECT count(*) FROM " + table).toInt(), 0) << table.toStdString();
}

TEST(SampleScriptWithoutConnection, Fails) {
    mdlMain::gActiveProjectsDB.reset();
    EXPECT_FALSE(CProjects().BuildDemoDB());
}

} // namespace
