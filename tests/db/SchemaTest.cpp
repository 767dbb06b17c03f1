/*
 * Compares a newly created database with the layout written down here. The fixture asks SQLite for
 * its tables, columns and indexes, and kTables holds the expected answer as "name type" strings in
 * table order. The other tests cover what that listing does not show: which table takes a repeated
 * key, reading a column by position, and the first bytes of the file on disk. A change to a
 * table's columns needs the same change here.
 */
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/DatabaseError.h"
#include "support/EmptyDatabase.h"

#include <QFile>
#include <QMap>

namespace {

class Schema : public EmptyDatabase {
protected:
    // "name type" of every column, in table order.
    QStringList columns(const QString& table) {
        QStringList result;
        fw::RecordSet rs = db().select(QStringLiteral("PRAGMA table_info(%1)").arg(table));
        for (; !rs.eof(); rs.moveNext())
            result << rs.text(QStringLiteral("name")) + QLatin1Char(' ') +
                          rs.text(QStringLiteral("type"));
        return result;
    }

    QStringList names(const QString& type) {
        QStringList result;
        // SQLite reserves names beginning with sqlite_ for its own objects, such as automatic
        // indexes, so these are left out. ORDER BY gives the sorted list that the table test
        // compares with the sorted keys of kTables.
        fw::RecordSet rs = db().select(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = ? AND name NOT LIKE "
                           "'sqlite_%' ORDER BY name"),
            {type});
        for (; !rs.eof(); rs.moveNext())
            result << rs.text(QStringLiteral("name"));
        return result;
    }
};

const QString kKey = QStringLiteral("TKey Integer");
const QStringList kStamp = {QStringLiteral("sProcessingDate VarChar"),
                            QStringLiteral("sProcessingTime VarChar")};

// Puts the key and the two stamp columns in front: keyed({"sVersion VarChar"}) gives TKey,
// sProcessingDate, sProcessingTime, sVersion. Tables with another beginning are spelled out in
// full.
QStringList keyed(const QStringList& rest) {
    return QStringList{kKey} + kStamp + rest;
}

// Shared by the log, its archive and both rollback tables. The rollback tables append sAction at
// the end, so a log row followed by an action fits them column for column, as in INSERT ... SELECT
// *, 'upd'.
const QStringList kBooking =
    keyed({"dProjectKey Double", "sProgram VarChar", "sStartDate VarChar", "sStartTime VarChar",
           "sEndTime VarChar", "sTime VarChar", "dAmount Double", "bIgnoreProgram Boolean",
           "bAction Boolean", "daStartDate Date"});
const QStringList kProject =
    keyed({"sProject VarChar", "dBudget Double", "bDefault Boolean", "bAlertOnBudget Boolean",
           "bPriceMaster Boolean", "bLogAll Boolean"});
const QStringList kGroup = keyed({"sProjectGroup VarChar", "sProjectName VarChar"});
const QStringList kProgram =
    keyed({"sProgram VarChar", "dPrice Double", "bIgnoreProgram Boolean", "dProjectKey Double"});
// Not built with keyed, because dProjectKey stands second here, before the stamp columns.
const QStringList kOption = {
    "TKey Integer",    "dProjectKey Double", "sProcessingDate VarChar", "sProcessingTime VarChar",
    "sOption VarChar", "sString VarChar",    "iInteger Integer",        "dDouble Double"};

// QMap sorts by key, so the order of the entries is free, while the order of the columns within an
// entry is part of the check.
const QMap<QString, QStringList> kTables = {
    {"T_SysProjects", kProject},
    {"T_SysActionLog", kBooking},
    {"T_SysVersionStamp", keyed({"sVersion VarChar"})},
    {"T_SysProjectGroups", kGroup},
    {"T_SysProjectsArchive", kProject},
    {"T_SysProjectGroupsArchive", kGroup},
    {"T_SysActionLogArchive", kBooking},
    {"T_SysTemplates", keyed({"sTemplate VarChar"})},
    {"T_SysRollbackTable", kBooking + QStringList{"sAction VarChar"}},
    {"T_SysRollbackTableUpd", kBooking + QStringList{"sAction VarChar"}},
    {"T_SysDictionary", keyed({"sWord VarChar", "iCounter Integer"})},
    {"T_SysInvAddresses", keyed({"sCalling VarChar", "sFirstName VarChar", "sLastName VarChar",
                                 "sCompany VarChar", "sAddress1 VarChar", "sAddress2 VarChar",
                                 "sCountry VarChar", "sZipCode VarChar", "sLocation VarChar"})},
    {"T_SysPrograms", kProgram},
    {"T_SysOptions", keyed({"sTimeFormat VarChar", "sDateFormat VarChar", "bStartTimeCol Boolean",
                            "bEndTimeCol Boolean", "bHideProjectWindow Boolean",
                            "iStopAfterMinutes Integer", "dTaxes Double", "sBeforeAmount VarChar",
                            "sBehindAmount VarChar", "bPrintWithPrice Boolean"})},
    {"T_SysPlugIns", keyed({"sPlugIn VarChar", "sPath VarChar"})},
    {"T_SysDynOptions", kOption},
    {"T_SysProgramsArchive", kProgram},
    {"T_SysDynOptionsArchive", kOption},
    {"T_SysImport",
     {"sProgram VarChar", "sStartDate VarChar", "sStartTime VarChar", "sEndTime VarChar",
      "sTime VarChar", "dAmount Double", "bAction Boolean", "daStartDate Date"}},
    {"T_InvOptions",
     keyed({"sUstID VarChar", "sInvoiceNumber VarChar", "dMwSt Double", "sCurrency VarChar"})},
    {"T_SysWatchedTimes", keyed({"daStartDate Date", "sStartTime VarChar", "sEndTime VarChar"})},
    {"T_SysDatabaseLineage",
     {"sIdentity VarChar", "iCommits Integer", "sLastCommit VarChar", "iDataCommit Integer"}},
    {"T_SysDatabaseLines", {"iFirstCommit Integer", "sMark VarChar", "sFolder VarChar"}},
    {"T_SysWaitingWatch", keyed({"sProject VarChar", "sStartDate VarChar", "sStartTime VarChar",
                                 "sEndTime VarChar", "sTime VarChar", "sText VarChar"})},
};

TEST_F(Schema, NewDatabaseHoldsEveryTableWithItsColumnsInOrder) {
    // Whole lists are compared, so an additional table fails the test just as a missing one does.
    EXPECT_EQ(names(QStringLiteral("table")), QStringList(kTables.keys()));
    for (auto it = kTables.begin(); it != kTables.end(); ++it)
        EXPECT_EQ(columns(it.key()), it.value()) << it.key().toStdString();
}

TEST_F(Schema, NewDatabaseHoldsTheNamedIndexes) {
    const QStringList indexes = names(QStringLiteral("index"));
    // The dictionary's key index comes with the first word the sample data adds.
    for (const char* name : {"idx_sProgram", "idx_sWord", "idx_dProjectKey", "idx_sEndTime",
                             "idx_dAmount", "idx_bAction", "idx_daStartDate", "idx_sTemplate",
                             "idx_DictionaryKey", "idx_WatchedTimes"})
        EXPECT_TRUE(indexes.contains(QLatin1String(name))) << name;
    // The loop names ten indexes and the total is eleven, so a new index has to be counted here
    // even if it is not named above. On failure the names found are printed.
    EXPECT_EQ(indexes.size(), 11) << indexes.join(QLatin1Char(' ')).toStdString();
}

TEST_F(Schema, OnlyTheDictionaryAcceptsARepeatedKey) {
    const QString insertWord =
        QStringLiteral("INSERT INTO T_SysDictionary (TKey, sWord) VALUES (5, ?)");
    db().execute(insertWord, {QStringLiteral("a")});
    // The second word has the same TKey 5 and must be accepted, so nothing may treat the
    // dictionary's key as unique.
    EXPECT_NO_THROW(db().execute(insertWord, {QStringLiteral("b")}));
    const QString insertProject = QStringLiteral("INSERT INTO T_SysProjects (TKey) VALUES (5)");
    // The first insertion has to succeed; the identical statement after it then fails over the
    // repeated key 5.
    db().execute(insertProject);
    EXPECT_THROW(db().execute(insertProject), fw::DatabaseError);
}

TEST_F(Schema, OptionRowsReadTheProjectKeySecond) {
    db().execute(QStringLiteral("INSERT INTO T_SysDynOptions (TKey, dProjectKey, sProcessingDate) "
                                "VALUES (100, 7, 'date')"));
    fw::RecordSet rs =
        db().select(QStringLiteral("SELECT * FROM T_SysDynOptions WHERE TKey = 100"));
    // Positions count from 1: field 2 is the project key and field 3 the processing date. In the
    // tables built with keyed, field 2 is the processing date, so code reading by position cannot
    // treat the two layouts alike.
    EXPECT_EQ(rs.idxField(2).toDouble(), 7);
    EXPECT_EQ(rs.idxField(3).toString(), QStringLiteral("date"));
}

TEST_F(Schema, TheFileIsEncrypted) {
    QFile file(mdlMain::sgDatabasePath + QStringLiteral("HortalProjects.ht"));
    // Stops here if the file cannot be opened: a read from it would return no bytes, and the check
    // below would pass without having seen anything.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A plain SQLite file begins with this text and a zero byte, 16 bytes together.
    EXPECT_FALSE(file.read(16).startsWith("SQLite format 3"));
}

} // namespace
