#include "backup/BackupFixture.h"
#include "backup/BackupManifest.h"
#include "backup/BackupSet.h"
#include "backup/CBackup.h"
#include "backup/mdlKernelExtensionsDesktop_backup.h"
#include "backup/mdlMain_backup.h"
#include "db/mdlMain_database.h"
#include "db/mdlMain_options.h"
#include "db/mdlMain_rollback.h"
#include "fw/BufferedWrites.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"
#include "fw/Savepoint.h"
#include "fw/Version.h"
#include "log/LogSumsTable.h"
#include "support/DialogAnswers.h"
#include "support/FileBytes.h"
#include "support/RegionScope.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QScopeGuard>
#include <random>

namespace {

const QString kProblem = QString::fromUtf8(
    "Bei diesem Backup gibt es ein Problem! Stellen Sie sicher, daß eine unveränderte Version von "
    "KV-Horatally vorhanden ist und dies nicht mit einer älteren Version erstellt wurde!");

class RecoverTest : public BackupFixture {
protected:
    void SetUp() override {
        BackupFixture::SetUp();
        // The kept sums and their triggers, as the main list's first fill leaves them.
        ASSERT_TRUE(LogSumsTable::ensure(db()));
        db().commit();
    }

    // Every table of the set, each row as its values with their kinds, by key.
    QMap<QString, QStringList> content() {
        QMap<QString, QStringList> tables;
        for (const BackupSet::File& file : BackupSet::files())
            tables[file.table] = rowsOf(file.table);
        return tables;
    }
    QStringList rowsOf(const QString& table, const QString& order = "TKey") {
        QStringList rows;
        for (fw::RecordSet rs = db().select("SELECT * FROM " + table + " ORDER BY " + order);
             !rs.eof(); rs.moveNext()) {
            QStringList values;
            for (int i = 1; i <= rs.fieldCount(); ++i) {
                const QVariant value = rs.idxField(i);
                values << (value.isNull()
                               ? QStringLiteral("NULL")
                               : QString::fromLatin1(value.typeName()) + ":" + value.toString());
            }
            rows << values.join(QLatin1Char('|'));
        }
        return rows;
    }
    // The kept sums as they stand, and as they are when summed anew from the bookings.
    // A row of sums that its last booking left stays with nothing in it.
    QStringList keptSums() {
        return rowsOf("(SELECT * FROM T_SysActionLogSums WHERE iRows <> 0)", "sClass");
    }
    QStringList sumsOverTheBookings() {
        db().execute("DROP TABLE T_SysActionLogSums");
        EXPECT_TRUE(LogSumsTable::ensure(db()));
        return keptSums();
    }
    void expectSumsAgree() {
        const QStringList kept = keptSums();
        EXPECT_EQ(kept, sumsOverTheBookings());
    }
    // The kept sums agree with the bookings, and keep agreeing when a booking is added and one
    // is deleted: their triggers are in place.
    void expectSumsFollowTheBookings() {
        {
            // Summed anew inside a savepoint that is rolled back: the table and triggers that
            // are checked next are those the restore left.
            fw::Savepoint look(db());
            expectSumsAgree();
        }
        db().execute("INSERT INTO T_SysActionLog VALUES (900, 'Fr', 'x', 3, 'Neu', '04.03.2009', "
                     "'09:00:00 Uhr', '10:00:00 Uhr', '01:00:00', 60, 0, 0, '2009-03-04')");
        db().execute("DELETE FROM T_SysActionLog WHERE TKey = (SELECT MIN(TKey) FROM "
                     "T_SysActionLog)");
        expectSumsAgree();
    }

    void recover() { mdlMain::StartRecover(folder(), false); }
    bool recoverDirectly() {
        CBackup backup;
        backup.oBackupFolder = folder();
        backup.oRealDB = &db();
        return backup.Recover();
    }
    // A file of the set written by hand: the set has no list then, nor the watch's times, as
    // those of earlier versions.
    void write(const QString& name, const QByteArray& bytes) {
        QFile::remove(folder() + BackupManifest::kName);
        QFile::remove(folder() + "WatchedTimes.csv");
        QFile file(folder() + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    void freshAnswers() {
        answers.reset();
        answers = std::make_unique<DialogAnswers>();
    }
    void expectRefusedAt(const QString& place) {
        ASSERT_EQ(answers->count(), 1);
        EXPECT_EQ(answers->shown()[0].title, "KV-Horatallu");
        EXPECT_TRUE(answers->allText().contains(kProblem + "\n" + place))
            << answers->allText().toStdString();
        EXPECT_FALSE(mdlMain::bgRecover);
    }

    // Rows in every table of the set beside those of the small database: line breaks of each
    // kind, characters beyond MacRoman, numbers without a value, a gap in the booking keys.
    void fillEveryTable() {
        fillSmallDatabase();
        const QString date = "Montag, 2. März 2009";
        const QString time = "08:05:00 Uhr";
        db().execute("INSERT INTO T_SysProjectGroups VALUES (1, ?, ?, ?, ?)",
                     {date, time, "Gruppe; \"A\"", "Kunde A; Nord"});
        db().execute("INSERT INTO T_SysProjectsArchive VALUES (5, ?, ?, ?, NULL, 0, 0, 1, NULL)",
                     {date, time, "Alt\r\nKunde → Süd"});
        db().execute("INSERT INTO T_SysProjectGroupsArchive VALUES (2, ?, ?, ?, ?)",
                     {date, time, "Alte Gruppe", "Alt\r\nKunde → Süd"});
        const QString booking =
            "INSERT INTO T_SysActionLogArchive VALUES (?, ?, ?, 5, ?, ?, ?, ?, ?, ?, 0, ?, ?)";
        db().execute(booking, {3, date, time, "Brief\nan → Amt", "01.03.2009", "-", "-", "00:00:00",
                               -0.25, 0, "2009-03-01"});
        db().execute(booking, {8, date, time, "", "02.03.2009", "09:00:00 Uhr", "09:01:00 Uhr",
                               "00:01:00", QVariant(), 1, "2009-03-02"});
        db().execute("INSERT INTO T_SysProgramsArchive VALUES (1, ?, ?, 'Alt', NULL, 1, 5)",
                     {date, time});
        db().execute("INSERT INTO T_SysActionLog VALUES (30, ?, ?, 9, 'Porto', '03.03.2009', "
                     "'-', '-', '00:00:00', 1500.5, 0, 0, '2009-03-03')",
                     {date, time});
        db().commit();
    }

    // In every text column of the set, a text that holds each mark of the set's form as typed
    // characters; the tables of one row get them in their row, the others in a row of their own.
    void fillBackslashes() {
        const QString marks = QStringLiteral("x\\ny \\r \\s\\N \\ \\\\ Ende\\");
        for (const BackupSet::File& file : BackupSet::files()) {
            const bool oneRow = file.table == "T_SysOptions" || file.table == "T_SysVersionStamp";
            QStringList columns;
            QVariantList values;
            for (const BackupSet::Field& field : file.fields) {
                QVariant value = field.column + ": " + marks;
                if (field.column == "sVersion")
                    continue;
                if (field.kind != BackupSet::Kind::Quoted && field.kind != BackupSet::Kind::Plain &&
                    field.kind != BackupSet::Kind::OptionText)
                    value = field.column == "TKey" ? 77 : 0;
                else if (field.column == "sStartDate")
                    value = "05.03.2009";
                else if (field.column == "daStartDate")
                    value = "2009-03-05";
                else if (oneRow)
                    db().execute("UPDATE " + file.table + " SET " + field.column + " = ?", {value});
                columns << field.column;
                values << value;
            }
            if (!oneRow)
                db().execute("INSERT INTO " + file.table + " (" + columns.join(", ") +
                                 ") VALUES (" + QString("?, ").repeated(columns.size() - 1) + "?)",
                             values);
        }
        db().commit();
    }
};

// Texts of every column, backslashes and line breaks among them, come back exactly.
TEST_F(RecoverTest, ASetComesBackAsItWasWrittenWithTheBookingsNumberedInOrder) {
    fillEveryTable();
    fillBackslashes();
    db().execute("INSERT INTO T_SysImport (sProgram) VALUES ('bleibt')");
    db().commit();
    backUp();
    ASSERT_EQ(answers->count(), 0);
    QMap<QString, QStringList> expected = content();
    // The bookings 7, 12 and 30 come back as 1, 2 and 3.
    for (int i = 0; i < expected["T_SysActionLog"].size(); ++i)
        expected["T_SysActionLog"][i] = expected["T_SysActionLog"][i].section('|', 1).prepend(
            QStringLiteral("qlonglong:%1|").arg(i + 1));
    const QStringList options = rowsOf("T_SysDynOptions");

    // Changes after the backup, one of them the step that could be undone.
    db().execute("UPDATE T_SysProjects SET sProject = 'anders'");
    db().execute("DELETE FROM T_SysActionLogArchive WHERE TKey = 3");
    db().execute("INSERT INTO T_SysDictionary (TKey, sWord) VALUES (6, 'neu')");
    db().execute("DELETE FROM T_SysTemplates");
    mdlMain::SetRollback(12, "del");
    db().execute("DELETE FROM T_SysActionLog WHERE TKey = 12");
    mdlMain::SaveOption(0, "Password", "anderes", "Null", "Null");
    db().commit();
    const QStringList password = rowsOf("T_SysDynOptions").filter("Password");

    recover();
    EXPECT_EQ(answers->count(), 0) << answers->allText().toStdString();
    EXPECT_FALSE(mdlMain::bgRecover);
    const QMap<QString, QStringList> restored = content();
    for (auto table = expected.cbegin(); table != expected.cend(); ++table) {
        if (table.key() != "T_SysDynOptions") {
            EXPECT_EQ(restored[table.key()], table.value()) << table.key().toStdString();
        }
    }
    // The options of this installation are kept as they are now; the others come back.
    EXPECT_EQ(restored["T_SysDynOptions"].filter("Password"), password);
    EXPECT_EQ(restored["T_SysDynOptions"].size(), options.size());
    for (const QString& row : options)
        if (!row.contains("Password")) {
            EXPECT_TRUE(restored["T_SysDynOptions"].contains(row)) << row.toStdString();
        }
    // Outside the set: kept, but the step that named bookings by their old keys.
    EXPECT_EQ(rowsOf("T_SysImport", "sProgram").size(), 1);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM T_SysRollbackTable").toInt(), 0);
    // The restore is committed: another connection sees it.
    fw::Database other;
    other.databaseFile = db().databaseFile;
    ASSERT_TRUE(other.connect());
    EXPECT_EQ(other.scalar("SELECT COUNT(*) FROM T_SysActionLog").toInt(), 4);
    expectSumsFollowTheBookings();
}

TEST_F(RecoverTest, AMissingFileLeavesItsTableAnEmptyFileEmptiesIt) {
    fillSmallDatabase();
    backUp();
    db().execute("INSERT INTO T_SysDictionary (TKey, sWord) VALUES (6, 'neu')");
    db().execute("INSERT INTO T_SysPlugIns (TKey, sPlugIn) VALUES (2, 'neu')");
    const QStringList words = rowsOf("T_SysDictionary");
    ASSERT_TRUE(QFile::remove(folder() + "Dictionary.csv"));
    write("PlugIns.csv", "");
    EXPECT_TRUE(recoverDirectly());
    EXPECT_EQ(rowsOf("T_SysDictionary"), words);
    EXPECT_EQ(rowsOf("T_SysPlugIns"), QStringList());
    expectSumsFollowTheBookings();
}

// The times the watch noted come back with their activity, and go with it afterwards.
TEST_F(RecoverTest, TheWatchsTimesComeBackAndGoWithTheirActivity) {
    fillSmallDatabase();
    const QStringList watched = rowsOf("T_SysWatchedTimes");
    backUp();
    db().execute("DELETE FROM T_SysWatchedTimes");
    db().commit();
    recover();
    EXPECT_EQ(answers->count(), 0) << answers->allText().toStdString();
    EXPECT_EQ(rowsOf("T_SysWatchedTimes"), watched);
    db().execute("DELETE FROM T_SysActionLog WHERE bAction = 1");
    EXPECT_EQ(rowsOf("T_SysWatchedTimes"), QStringList());
}

// A set of an earlier version lists no file of the watch's times: it restores all the same, the
// table then empty, also where such a file is left in the folder from a set of a later version
// (the earlier version neither replaced nor listed it).
TEST_F(RecoverTest, ASetWithoutTheWatchsTimesRestoresWithNone) {
    fillSmallDatabase();
    backUp();
    // The list as the earlier version wrote it, of its sixteen files.
    BackupManifest earlier;
    for (const QByteArray& line : bytesOf(BackupManifest::kName).split('\n')) {
        const QList<QByteArray> fields = line.split(';');
        if (fields.size() == 3 && fields[0] != "WatchedTimes.csv" &&
            fields[0] != BackupManifest::kName.toUtf8())
            earlier.add(QString::fromUtf8(fields[0]), fields[1].toLongLong(),
                        QByteArray::fromHex(fields[2]));
    }
    earlier.write(folder() + BackupManifest::kName);
    const QStringList watched = rowsOf("T_SysWatchedTimes");
    ASSERT_EQ(watched.size(), 1);
    for (const bool leftInTheFolder : {true, false}) {
        SCOPED_TRACE(leftInTheFolder ? "a file left from a later set" : "no file");
        if (!leftInTheFolder) {
            ASSERT_TRUE(QFile::remove(folder() + "WatchedTimes.csv"));
        }
        db().execute("DELETE FROM T_SysActionLog");
        db().execute("INSERT OR IGNORE INTO T_SysWatchedTimes VALUES (1, 'Fr', 'x', "
                     "'2007-12-14', '09:00:00 Uhr', '10:30:00 Uhr')");
        db().commit();
        freshAnswers();
        recover();
        EXPECT_EQ(answers->count(), 0) << answers->allText().toStdString();
        EXPECT_EQ(rowsOf("T_SysActionLog").size(), 2);
        EXPECT_EQ(rowsOf("T_SysWatchedTimes"), QStringList());
    }
}

// A set as the first versions wrote it: line breaks and ";" of texts as they stood, lines ended by
// CR, "Null" for an option without text, and the keys of the bookings as they were; edited by
// hand, some of its files end with empty lines.
TEST_F(RecoverTest, ReadsSetsWrittenWithLineBreaksAsTheyStood) {
    backUp();
    const RegionScope american(RegionScope::american());
    write("Projects.csv", "3;Freitag, 14. Dezember 2007;17:57:06 Uhr;\"Kunde Asesesese Nord\";"
                          "1500,5;0;1;0;0\r"
                          "4;Freitag, 14. Dezember 2007;17:57:06 Uhr;\"Zoll \"Nord\" SeSeSeSe\";"
                          "0;0;0;0;0\r\r");
    write("ActionLog.csv",
          "8;Fr;17:57:06 Uhr;3;\"Erste\rzweite\rdritte\";14.12.2007;09:00:00 Uhr;10:30:00 Uhr;"
          "01:30:00;-12,5;0;1;1999-01-01\r"
          "9;Fr;17:57:06 Uhr;3;\"It's\";5.1.2008;-;-;00:00:00;42,5;0;0;2008-01-05\r");
    write("ActionLogArchive.csv", "3;Fr;x;3;\"a\";01.02.2003;-;-;00:00:00;1;0;0;\r"
                                  "8;Fr;x;3;\"b\";02.02.2003;-;-;00:00:00;1;0;0;\r"
                                  "9;Fr;x;3;\"c\";03.02.2003;-;-;00:00:00;1;0;0;\r");
    write("SysTemplates.csv", "1;Fr;x;\"Kopf\rMitte\rFuss\"\r2;Fr;x;\"Zweite\"\r");
    write("DynOptions.csv",
          "1;0;Fr;x;StartInfo;Null;-1;NULL\r2;3;Fr;x;Rate;Null;NULL;12,5\r\n\r\n");
    write("InvAddresses.csv", "1;Fr;x;\"Herr\";\"Hans\";\"M_ue_ller\";\"Kunde Asesesese Nord\";"
                              "\"Str. 1\";\"\";\"D\";\"12345\";\"Berlin\";\r");
    recover();
    EXPECT_EQ(answers->count(), 0) << answers->allText().toStdString();

    EXPECT_EQ(rowsOf("T_SysProjects"),
              QStringList({"qlonglong:3|QString:Freitag, 14. Dezember 2007|QString:17:57:06 "
                           "Uhr|QString:Kunde A; Nord|double:1500.5|qlonglong:0|qlonglong:1|"
                           "qlonglong:0|qlonglong:0",
                           "qlonglong:4|QString:Freitag, 14. Dezember 2007|QString:17:57:06 "
                           "Uhr|QString:Zoll \"Nord\" ;|double:0|qlonglong:0|qlonglong:0|"
                           "qlonglong:0|qlonglong:0"}));
    EXPECT_EQ(rowsOf("T_SysActionLog"),
              QStringList({"qlonglong:1|QString:Fr|QString:17:57:06 Uhr|double:3|"
                           "QString:Erste\rzweite\rdritte|QString:14.12.2007|QString:09:00:00 "
                           "Uhr|QString:10:30:00 Uhr|QString:01:30:00|double:-12.5|qlonglong:0|"
                           "qlonglong:1|QString:2007-12-14",
                           "qlonglong:2|QString:Fr|QString:17:57:06 Uhr|double:3|QString:It's|"
                           "QString:05.01.2008|QString:-|QString:-|QString:00:00:00|double:42.5|"
                           "qlonglong:0|qlonglong:0|QString:2008-01-05"}));
    EXPECT_EQ(db().scalar("SELECT group_concat(TKey) FROM (SELECT TKey FROM "
                          "T_SysActionLogArchive ORDER BY TKey)")
                  .toString(),
              "3,8,9");
    EXPECT_EQ(rowsOf("T_SysTemplates").join('/'),
              "qlonglong:1|QString:Fr|QString:x|QString:Kopf\rMitte\rFuss/"
              "qlonglong:2|QString:Fr|QString:x|QString:Zweite");
    EXPECT_EQ(db().scalar("SELECT sString FROM T_SysDynOptions WHERE TKey = 1").toString(), "Null");
    EXPECT_EQ(db().scalar("SELECT dDouble FROM T_SysDynOptions WHERE TKey = 2").toDouble(), 12.5);
    EXPECT_EQ(db().scalar("SELECT sCompany FROM T_SysInvAddresses").toString(), "Kunde A; Nord");
    expectSumsAgree();
}

// Each file is damaged in its own way; the restore refuses the whole set, names the place and
// leaves every table as it was.
TEST_F(RecoverTest, ABrokenRecordRefusesTheWholeSetAndNamesItsPlace) {
    fillSmallDatabase();
    backUp();
    db().execute("DELETE FROM T_SysProjects WHERE TKey = 3");
    mdlMain::SetRollback(7, "del");
    db().commit();
    const QMap<QString, QStringList> before = content();
    const QStringList rollback = rowsOf("T_SysRollbackTable");
    const QStringList sums = keptSums();
    struct Case {
        const char* file;
        QByteArray bytes;
        const char* place;
    };
    const QByteArray date = "Fr;17:57:06 Uhr;";
    for (const Case& c : {
             Case{"ActionLog.csv",
                  "7;" + date + "4;\"a\";13.12.2007;-;-;00:00:00;0;0;0;x\n8;" + date +
                      "4;\"b\";31.02.2007;-;-;00:00:00;0;0;0;x\n",
                  "Datei: ActionLog.csv, Zeile: 2"},
             Case{"ActionLogArchive.csv", "1;" + date + "4;\"a\";;-;-;00:00:00;0;0;0;x\n",
                  "Datei: ActionLogArchive.csv, Zeile: 1"},
             Case{"Projects.csv", "1;" + date + "\"A\";zwölf;0;0;0;0\n",
                  "Datei: Projects.csv, Zeile: 1"},
             Case{"Projects.csv", "1;" + date + "\"A\";0;0;0;0;0\n1;" + date + "\"B\";0;0;0;0;0\n",
                  "Datei: Projects.csv, Zeile: 2"},
             Case{"Programs.csv", "1;" + date + "\"Edi", "Datei: Programs.csv, Zeile: 1"},
             Case{"Dictionary.csv", "1;" + date + "\"Wort\"\n", "Datei: Dictionary.csv, Zeile: 1"},
             Case{"SysTemplates.csv", "1;" + date + "\"Kopf\n\n",
                  "Datei: SysTemplates.csv, Zeile: 1"},
             Case{"InvAddresses.csv",
                  "1;" + date + "Herr;\"\";\"\";\"\";\"\";\"\";\"\";\"\";\"\";\n",
                  "Datei: InvAddresses.csv, Zeile: 1"},
             Case{"Options.csv", "1;" + date + "\";\";1;1;1;x;0;a;b;0\n",
                  "Datei: Options.csv, Zeile: 1"},
         }) {
        SCOPED_TRACE(c.place);
        const QByteArray kept = bytesOf(c.file);
        write(c.file, c.bytes);
        freshAnswers();
        recover();
        expectRefusedAt(c.place);
        EXPECT_EQ(content(), before);
        EXPECT_EQ(rowsOf("T_SysRollbackTable"), rollback);
        EXPECT_EQ(keptSums(), sums);
        write(c.file, kept);
    }
    expectSumsFollowTheBookings();
}

TEST_F(RecoverTest, ASetThatFailsTheCheckIsNotTouched) {
    fillSmallDatabase();
    backUp();
    db().execute("DELETE FROM T_SysProjects");
    db().commit();
    write("VersionStamp.csv", "");
    recover();
    ASSERT_EQ(answers->count(), 1);
    EXPECT_EQ(answers->shown()[0].title, "KV-Horatally");
    EXPECT_TRUE(answers->allText().contains(kProblem)) << answers->allText().toStdString();
    EXPECT_FALSE(answers->allText().contains("Datei:"));
    EXPECT_EQ(rowsOf("T_SysProjects"), QStringList());
    EXPECT_FALSE(mdlMain::bgRecover);
    // Without a folder the user is told so, also when the restore is to be silent.
    freshAnswers();
    mdlMain::StartRecover(path("nirgends"), true);
    ASSERT_EQ(answers->count(), 1);
    EXPECT_TRUE(answers->allText().contains("Sie haben kein Verzeichnis gewählt!"))
        << answers->allText().toStdString();
}

// The safety copy of the start and a restore use the same file at the same time: the restore
// commits, and the copy holds a whole state of the database, the one before or after it.
TEST_F(RecoverTest, ARestoreAndTheSafetyCopyDoNotDisturbEachOther) {
    fillEveryTable();
    backUp();
    db().execute("DELETE FROM T_SysActionLog");
    db().commit();
    mdlKernelExtensionsDesktop::BackupDBs(true);
    EXPECT_TRUE(recoverDirectly());
    mdlKernelExtensionsDesktop::WaitForBackupDBs();
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM T_SysActionLog").toInt(), 3);

    fw::Database copy;
    copy.databaseFile = mdlMain::sgDatabasePath + "HortalProjects.backup";
    ASSERT_TRUE(copy.connect());
    const int bookings = copy.scalar("SELECT COUNT(*) FROM T_SysActionLog").toInt();
    EXPECT_TRUE(bookings == 0 || bookings == 3) << bookings;
    EXPECT_EQ(copy.scalar("SELECT COUNT(*) FROM T_SysProjects").toInt(), 3);
}

// A seeded run of damaged copies of a valid set: each is restored whole, or refused with the
// database as it was; none crashes or hangs.
TEST_F(RecoverTest, DamagedSetsAreRestoredWholeOrNotAtAll) {
    fillEveryTable();
    backUp();
    QMap<QString, QByteArray> valid;
    for (const QString& name : BackupSet::fileNames())
        valid[name] = bytesOf(name);
    std::mt19937 random(38);
    const auto below = [&random](qsizetype n) {
        return n <= 0 ? 0 : qsizetype(random() % quint32(n));
    };
    const QList<std::function<QByteArray(QByteArray)>> damages = {
        [&](QByteArray b) { return b.left(below(b.size())); },
        [&](QByteArray b) {
            const qsizetype quote = b.indexOf('"', below(b.size()));
            return quote < 0 ? b : b.left(quote + 2);
        },
        [&](QByteArray b) {
            const qsizetype semicolon = b.indexOf(';', below(b.size()));
            return semicolon < 0 ? b : b.remove(semicolon, 1);
        },
        [&](QByteArray b) { return b.insert(below(b.size()), ";x"); },
        [&](QByteArray b) { return b.isEmpty() ? b : b.replace(below(b.size()), 1, "q"); },
        [&](QByteArray b) { return b.insert(below(b.size()), '\''); },
        [&](QByteArray b) { return b.insert(below(b.size()), QByteArray(3, '\0')); },
        [&](QByteArray b) { return b.insert(below(b.size()), QByteArray(1 << 20, 'a')); },
        [&](QByteArray b) { return b.insert(below(b.size()), '\n'); },
        [&](QByteArray) {
            QByteArray binary(4096, '\0');
            for (char& c : binary)
                c = char(random());
            return binary;
        },
    };
    int restored = 0;
    int refused = 0;
    for (int run = 0; run < 150; ++run) {
        const QString name = BackupSet::fileNames()[below(16)];
        const QByteArray damaged = damages[below(damages.size())](valid[name]);
        write(name, damaged);
        const QMap<QString, QStringList> before = content();
        if (recoverDirectly()) {
            ++restored;
        } else {
            ++refused;
            EXPECT_EQ(content(), before) << name.toStdString() << " run " << run;
        }
        write(name, valid[name]);
    }
    EXPECT_GT(restored, 0);
    EXPECT_GT(refused, 0);
    expectSumsFollowTheBookings();
}

// A set whose files were being replaced when the backup stopped (the fourth file could not take
// its place; a kill there leaves the same): old and new files mixed, over a set of an earlier
// version without a list. The restore refuses it, says why, and changes nothing.
TEST_F(RecoverTest, ASetCutOffWhileItsFilesAreReplacedIsRefusedSayingWhy) {
    fillEveryTable();
    backUp();
    ASSERT_TRUE(QFile::remove(folder() + BackupManifest::kName));
    db().execute("INSERT INTO T_SysProjects (TKey, sProject) VALUES (20, 'Neu')");
    db().execute("INSERT INTO T_SysProjectGroups (TKey, sProjectGroup, sProjectName) VALUES (7, "
                 "'Neue Gruppe', 'Neu')");
    db().commit();
    // The earlier set's file waits aside, as it was written, while a folder keeps the new one
    // from its place; then it is back, unchanged since the earlier backup.
    const QString aside = path("ProjectGroups.csv");
    ASSERT_TRUE(QFile::rename(folder() + "ProjectGroups.csv", aside));
    ASSERT_TRUE(QDir().mkpath(folder() + "ProjectGroups.csv/besetzt"));
    backUp();
    ASSERT_EQ(answers->count(), 1);
    EXPECT_TRUE(answers->allText().contains("\"ProjectGroups.csv\" kann nicht ersetzt werden"))
        << answers->allText().toStdString();
    ASSERT_TRUE(QDir(folder() + "ProjectGroups.csv").removeRecursively());
    ASSERT_TRUE(QFile::rename(aside, folder() + "ProjectGroups.csv"));
    // An earlier backup was written well before this one, not in its millisecond.
    QFile earlier(folder() + "ProjectGroups.csv");
    ASSERT_TRUE(earlier.open(QIODevice::Append));
    ASSERT_TRUE(
        earlier.setFileTime(QFileInfo(folder() + BackupManifest::kName).lastModified().addSecs(-60),
                            QFileDevice::FileModificationTime));
    earlier.close();
    ASSERT_TRUE(QFile::exists(folder() + BackupManifest::kName));

    db().execute("DELETE FROM T_SysProjects WHERE TKey = 20");
    db().commit();
    const QMap<QString, QStringList> before = content();
    freshAnswers();
    recover();
    ASSERT_EQ(answers->count(), 1);
    EXPECT_TRUE(answers->allText().contains(
        kProblem + QString::fromUtf8("\nDas Backup ist nicht vollständig (es wurde beim Schreiben "
                                     "unterbrochen): die Datei „ProjectGroups.csv“ gehört nicht "
                                     "zu diesem Backup.")))
        << answers->allText().toStdString();
    EXPECT_EQ(content(), before);
    // A file of the list missing is named too.
    ASSERT_TRUE(QFile::remove(folder() + "ProjectGroups.csv"));
    EXPECT_EQ(BackupManifest::problemOf(folder()),
              QString::fromUtf8("Das Backup ist nicht vollständig: die Datei „ProjectGroups.csv“ "
                                "fehlt."));
}

// A set without its list, without a file its list names, or with its version stamp missing,
// emptied or cut inside its line (also a copy cut off before its list, and a set of an earlier
// version, which has no list): the restore refuses it and names what is missing, not a cause it
// cannot know (a write cut off, a program of another version), and the database stays as it was,
// the watch's times too.
TEST_F(RecoverTest, ASetMissingItsListOrAFileIsRefusedNamingWhatIsMissing) {
    fillSmallDatabase();
    backUp();
    struct Case {
        QStringList removed;
        qsizetype stampCut; // the bytes "VersionStamp.csv" keeps; -1: all
        QString why;
    };
    const auto missing = [](const char* what) {
        return QString::fromUtf8("Das Backup ist nicht vollständig: %1 fehlt.").arg(what);
    };
    const QString stamp = missing("die Datei „VersionStamp.csv“");
    const QString stampEmpty = QString::fromUtf8(
        "Das Backup ist nicht vollständig: die Datei „VersionStamp.csv“ ist leer.");
    const QString stampCut =
        QString::fromUtf8("Die Datei „VersionStamp.csv“ nennt keine Version von "
                          "KV-Horatally: Sie ist unvollständig oder wurde "
                          "verändert.");
    const QStringList earlierSet = {"Manifest.txt", "WatchedTimes.csv"};
    for (const Case& c : {
             Case{{"Manifest.txt"},
                  -1,
                  missing("die Liste „Manifest.txt“") +
                      QString::fromUtf8(" Ohne sie lässt sich nicht prüfen, ob die Dateien des "
                                        "Backups vollständig sind.")},
             Case{{"WatchedTimes.csv"}, -1, missing("die Datei „WatchedTimes.csv“")},
             Case{{"Projects.csv"}, -1, missing("die Datei „Projects.csv“")},
             Case{{"VersionStamp.csv"}, -1, stamp},
             Case{{}, 0, stampEmpty},
             Case{{}, 12, stampCut},
             Case{{"Manifest.txt", "VersionStamp.csv"}, -1, stamp},
             Case{{"Manifest.txt"}, 0, stampEmpty},
             Case{earlierSet + QStringList{"VersionStamp.csv"}, -1, stamp},
             Case{earlierSet, 0, stampEmpty},
             Case{earlierSet, 12, stampCut},
             Case{earlierSet + QStringList{"Projects.csv"}, -1,
                  missing("die Datei „Projects.csv“")},
         }) {
        SCOPED_TRACE((c.removed.join(' ') + " " + QString::number(c.stampCut)).toStdString());
        for (const QString& name : c.removed)
            ASSERT_TRUE(QFile::rename(folder() + name, path(name)));
        const QByteArray stampBytes = bytesOf("VersionStamp.csv");
        if (c.stampCut >= 0) {
            ASSERT_TRUE(QFile(folder() + "VersionStamp.csv").resize(c.stampCut));
        }
        db().execute("UPDATE T_SysWatchedTimes SET sStartTime = '09:40:00 Uhr', sEndTime = "
                     "'09:45:00 Uhr'");
        db().execute("DELETE FROM T_SysProjects WHERE TKey = 4");
        db().commit();
        const QMap<QString, QStringList> before = content();
        freshAnswers();
        recover();
        EXPECT_EQ(answers->count(), 1);
        EXPECT_EQ(answers->shown().value(0).title, "KV-Horatally");
        EXPECT_EQ(answers->shown().value(0).texts.join("").trimmed().toStdString(),
                  (kProblem + '\n' + c.why).toStdString());
        EXPECT_EQ(content(), before);
        EXPECT_FALSE(mdlMain::bgRecover);
        for (const QString& name : c.removed)
            ASSERT_TRUE(QFile::rename(path(name), folder() + name));
        if (c.stampCut >= 0)
            writeBytes(folder() + "VersionStamp.csv", stampBytes);
    }
}

// A whole set, with its list, that a later version of the program wrote: the restore refuses it,
// says that a later version wrote it and names that version, and the database stays as it was.
TEST_F(RecoverTest, ASetOfALaterVersionIsRefusedNamingThatVersion) {
    fillSmallDatabase();
    for (const QString later : {"2.3.0", "2.2.1", "2.10.0", "10.0.0"}) {
        SCOPED_TRACE(later.toStdString());
        db().execute("UPDATE T_SysVersionStamp SET sVersion = ?", {later});
        db().commit();
        backUp();
        db().execute("UPDATE T_SysVersionStamp SET sVersion = ?", {fw::Version::text()});
        db().execute("DELETE FROM T_SysProjects WHERE TKey = 4");
        db().commit();
        const QMap<QString, QStringList> before = content();
        freshAnswers();
        recover();
        ASSERT_EQ(answers->count(), 1);
        EXPECT_EQ(answers->shown()[0].title, "KV-Horatally");
        EXPECT_EQ(answers->shown()[0].texts.join("").trimmed().toStdString(),
                  (kProblem + "\nDas Backup wurde mit KV-Horatally " + later +
                   " geschrieben, einer späteren Version als dieser (" + fw::Version::text() +
                   "): Es lässt sich nur mit KV-Horatally " + later +
                   " oder einer späteren Version zurückspielen.")
                      .toStdString());
        EXPECT_EQ(content(), before);
        EXPECT_FALSE(mdlMain::bgRecover);
    }
}

// A file of the set replaced by one of the same size (a letter changed by hand): only its
// checksum tells them apart. The restore refuses the set, names the file and changes nothing.
TEST_F(RecoverTest, AFileReplacedByOneOfTheSameSizeIsRefused) {
    fillEveryTable();
    backUp();
    QByteArray groups = bytesOf("ProjectGroups.csv");
    const qsizetype at = groups.indexOf("Gruppe");
    ASSERT_GE(at, 0);
    groups[at] = 'T';
    QFile edited(folder() + "ProjectGroups.csv");
    ASSERT_TRUE(edited.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(edited.write(groups), groups.size());
    edited.close();

    db().execute("UPDATE T_SysProjects SET sProject = 'anders'");
    db().execute("DELETE FROM T_SysProjectGroups");
    db().commit();
    const QMap<QString, QStringList> before = content();
    freshAnswers();
    recover();
    ASSERT_EQ(answers->count(), 1);
    EXPECT_TRUE(answers->allText().contains(QString::fromUtf8("„ProjectGroups.csv“")))
        << answers->allText().toStdString();
    EXPECT_FALSE(mdlMain::bgRecover);
    EXPECT_EQ(content(), before);
}

// A whole set whose file was edited after the backup (a row changed by hand) is refused too, but
// as what it is: the file changed since the backup; the backup was not cut off. So also for an
// edit right after the backup, whose time is the list's own to the millisecond.
TEST_F(RecoverTest, ASetWhoseFileWasEditedAfterTheBackupIsRefusedAsChanged) {
    fillEveryTable();
    backUp();
    const QMap<QString, QStringList> before = content();
    QFile edited(folder() + "Projects.csv");
    ASSERT_TRUE(edited.open(QIODevice::Append));
    edited.write("\r99;\"Von Hand\";0;0\r");
    edited.close();
    const QString changed =
        QString::fromUtf8("Die Datei „Projects.csv“ wurde seit dem Backup verändert.");
    freshAnswers();
    recover();
    ASSERT_EQ(answers->count(), 1);
    EXPECT_TRUE(answers->allText().contains(kProblem + '\n' + changed))
        << answers->allText().toStdString();
    EXPECT_FALSE(answers->allText().contains("unterbrochen"));
    EXPECT_EQ(content(), before);

    const QDateTime listWritten = QFileInfo(folder() + BackupManifest::kName).lastModified();
    ASSERT_TRUE(edited.open(QIODevice::Append));
    ASSERT_TRUE(edited.setFileTime(listWritten, QFileDevice::FileModificationTime));
    edited.close();
    ASSERT_EQ(QFileInfo(edited).lastModified(), listWritten);
    EXPECT_EQ(BackupManifest::problemOf(folder()).toStdString(), changed.toStdString());
}

// A list of the set with one byte changed after the backup, wherever the byte lies: the files
// are whole, and the restore is refused as what it is, a list that cannot check them; it does
// not claim that the backup was cut off. A list as earlier versions wrote it has no checksum of
// its own: whole, it lets the set be restored; a file that does not match it is named with both
// causes the program cannot tell apart. A refused set leaves the database as it was.
TEST_F(RecoverTest, AListChangedAfterTheBackupIsNamedNotTheSetAsCutOff) {
    fillEveryTable();
    backUp();
    const QStringList backedUp = rowsOf("T_SysProjects");
    db().execute("DELETE FROM T_SysProjects");
    db().commit();
    const QMap<QString, QStringList> before = content();
    const QByteArray list = bytesOf(BackupManifest::kName);
    const qsizetype projects = list.indexOf("\nProjects.csv;") + 1;
    const qsizetype checksum = list.indexOf(';', projects + 13) + 5;
    const qsizetype ownLine = list.lastIndexOf("\nManifest.txt;") + 1;
    ASSERT_GT(projects, 0);
    ASSERT_GT(ownLine, projects);
    const QByteArray earlier = QByteArray(list.left(ownLine)).replace("Backup 2", "Backup 1");
    const QString damaged = QString::fromUtf8(
        "Die Liste „Manifest.txt“ wurde seit dem Backup verändert oder ist beschädigt. Ohne sie "
        "lässt sich nicht prüfen, ob die Dateien des Backups vollständig sind.");
    struct Case {
        const char* where;
        const QByteArray& form;
        qsizetype at; // -1: no byte changed
        QString why;  // empty: restored
    };
    for (const Case& c : {
             Case{"the heading", list, 3, damaged},
             Case{"a file's name", list, projects + 2, damaged},
             Case{"a file's size", list, projects + 13, damaged},
             Case{"a file's checksum", list, checksum, damaged},
             Case{"the list's own line", list, ownLine + 20, damaged},
             Case{"the last checksum digit", list, list.size() - 2, damaged},
             Case{"earlier list, a file's name", earlier, projects + 2, damaged},
             Case{"earlier list, a file's checksum", earlier, checksum,
                  QString::fromUtf8("Die Datei „Projects.csv“ passt nicht zur Liste "
                                    "„Manifest.txt“: Entweder wurde das Backup beim Schreiben "
                                    "unterbrochen, oder die Liste wurde seit dem Backup "
                                    "verändert.")},
             Case{"earlier list, whole", earlier, -1, QString()},
         }) {
        SCOPED_TRACE(c.where);
        QByteArray changed = c.form;
        if (c.at >= 0)
            changed[c.at] = changed[c.at] == '1' ? '2' : '1';
        QFile file(folder() + BackupManifest::kName);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(changed), changed.size());
        file.close();
        freshAnswers();
        recover();
        if (c.why.isEmpty()) {
            EXPECT_EQ(answers->count(), 0) << answers->allText().toStdString();
            EXPECT_EQ(rowsOf("T_SysProjects"), backedUp);
            continue;
        }
        ASSERT_EQ(answers->count(), 1);
        EXPECT_EQ(answers->shown()[0].texts.join("").trimmed().toStdString(),
                  (kProblem + '\n' + c.why).toStdString());
        EXPECT_EQ(content(), before);
    }
}

// When a file of the new set cannot take its place, the files already placed give way to the
// earlier set again, which the restore then takes as it was.
TEST_F(RecoverTest, AFailedReplacementPutsTheEarlierSetBack) {
    fillEveryTable();
    backUp();
    const QStringList projects = rowsOf("T_SysProjects");
    const QVariant bookings = db().scalar("SELECT COUNT(*) FROM T_SysActionLog");
    // The earlier set's fourth file under another case of its name; a folder of the exact name
    // keeps the new file from its place.
    ASSERT_TRUE(QFile::rename(folder() + "ProjectGroups.csv", folder() + "PROJECTGROUPS.csv"));
    ASSERT_TRUE(QDir().mkpath(folder() + "ProjectGroups.csv/besetzt"));
    db().execute("INSERT INTO T_SysProjects (TKey, sProject) VALUES (20, 'Neu')");
    db().execute("DELETE FROM T_SysActionLog");
    db().commit();
    backUp();
    ASSERT_EQ(answers->count(), 1);
    EXPECT_TRUE(BackupManifest::problemOf(folder()).isEmpty())
        << BackupManifest::problemOf(folder()).toStdString();
    freshAnswers();
    recover();
    EXPECT_EQ(answers->count(), 0) << answers->allText().toStdString();
    EXPECT_EQ(rowsOf("T_SysProjects"), projects);
    EXPECT_EQ(db().scalar("SELECT COUNT(*) FROM T_SysActionLog"), bookings);
}

// A database that takes no writes refuses a whole set: the message names the disk, not the set,
// nothing of the restore waits to be written, and once the disk takes writes again the same set
// comes back.
TEST_F(RecoverTest, ADatabaseThatTakesNoWritesIsNamedNotTheSet) {
    struct Case {
        fw::WriteFault fault;
        const char* why;
    };
    const Case cases[] = {
        {fw::WriteFault::DiskFull, "Auf dem Laufwerk ist kein Platz mehr frei. Ihre Daten "
                                   "bleiben, wie sie vor dem Zurückspielen waren. Das Backup ist "
                                   "vollständig und lässt sich zurückspielen, sobald wieder Platz "
                                   "frei ist."},
        {fw::WriteFault::NotWritable,
         "Die Datei oder ihr Ordner kann nicht beschrieben werden. Ihre Daten bleiben, wie sie vor "
         "dem Zurückspielen waren. Das Backup ist vollständig und lässt sich zurückspielen, "
         "sobald dort wieder geschrieben werden kann."},
    };
    fillSmallDatabase();
    backUp();
    const QStringList projects = rowsOf("T_SysProjects");
    const auto noFault = qScopeGuard([] { fw::SetWriteFault(fw::WriteFault::None); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        db().execute("DELETE FROM T_SysProjects WHERE TKey = 3");
        db().commit();
        const QMap<QString, QStringList> before = content();
        fw::SetWriteFault(c.fault);
        freshAnswers();
        recover();
        ASSERT_EQ(answers->count(), 1) << answers->allText().toStdString();
        EXPECT_EQ(answers->shown()[0].title, "KV-Horatally");
        EXPECT_EQ(answers->shown()[0].texts.join("").trimmed(),
                  QString("Das Backup wurde nicht zurückgespielt. KV-Horatally kann im Ordner „%1“ "
                          "nicht speichern: %2")
                      .arg(QFileInfo(db().databaseFile).absolutePath(), c.why));
        EXPECT_EQ(content(), before);
        EXPECT_FALSE(mdlMain::bgRecover);
        EXPECT_FALSE(db().keepsChangesInMemory()) << "nothing of the restore waits";

        fw::SetWriteFault(fw::WriteFault::None);
        db().commit();
        freshAnswers();
        recover();
        EXPECT_EQ(answers->count(), 0) << answers->allText().toStdString();
        EXPECT_EQ(rowsOf("T_SysProjects"), projects);
    }
}

} // namespace
