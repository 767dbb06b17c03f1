/*
 * Prepares what the backup tests share: an empty database, German regional settings, a backup
 * folder and a way to run a backup into it. A test may first fill the database with a few rows
 * whose texts are hard to write as lines: separators, quotes, line breaks, empty and missing
 * values, and characters beyond ASCII. Dates and times in these rows are fixed, so that the files
 * can be compared with a stored text.
 */
#include "backup/BackupFixture.h"

#include "backup/mdlMain_backup.h"
#include "fw/Database.h"
#include "support/RegionScope.h"

#include <QDir>
#include <QFile>

void BackupFixture::SetUp() {
    EmptyDatabase::SetUp();
    // The regional settings belong to the whole process, so TearDown resets them; otherwise the
    // next test would inherit the German ones.
    fw::Regional::set(RegionScope::german());
    // mkpath also succeeds if the folder exists already. A failure here keeps the test body from
    // running.
    ASSERT_TRUE(QDir().mkpath(folder()));
}

void BackupFixture::TearDown() {
    fw::Regional::reset();
    EmptyDatabase::TearDown();
}

void BackupFixture::backUp() {
    // With true as second argument a missing folder is reported in a dialog; with false the backup
    // would end silently.
    mdlMain::StartBackup(folder(), true, false);
}

QByteArray BackupFixture::bytesOf(const QString& relative) const {
    QFile file(folder() + relative);
    // The placeholder tells a file that cannot be opened from an empty one, which gives an empty
    // array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void BackupFixture::fillSmallDatabase() {
    const QString date = QStringLiteral("Freitag, 14. Dezember 2007");
    const QString time = QStringLiteral("17:57:06 Uhr");
    db().execute("UPDATE T_SysVersionStamp SET sProcessingDate = ?, sProcessingTime = ?",
                 {date, time});
    db().execute("UPDATE T_SysOptions SET sProcessingDate = ?, sProcessingTime = ?, dTaxes = 7.5",
                 {date, time});
    const QString project = "INSERT INTO T_SysProjects VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // Key 4 has a ";" inside its name and key 9 quotes, so a reader could split or end the field
    // too early; NULL and 1500.5 try the number column.
    db().execute(project, {3, date, time, "Kunde A", 0, 1, 0, 0, 1});
    db().execute(project, {4, date, time, "Kunde A; Nord", QVariant(), 0, 0, 0, 0});
    db().execute(project, {9, date, time, "Zoll \"Nord\"", 1500.5, 0, 1, 1, 0});
    const QString booking =
        "INSERT INTO T_SysActionLog VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    // One text holds all three line ends, "\r", "\n" and "\r\n". Booking 12 goes in before booking
    // 7, so the order of insertion differs from that of the keys.
    db().execute(booking,
                 {12, date, time, 3, "Besprechung\rM_ue_ller\nPlanung\r\nEnde", "14.12.2007",
                  "09:00:00 Uhr", "10:30:00 Uhr", "01:30:00", 0.1, 0, 1, "2007-12-14"});
    db().execute(booking, {7, date, time, 4, "Stra#sz#e true", "13.12.2007", "08:00:00 Uhr",
                           "08:15:00 Uhr", "00:15:00", -12.5, 1, 0, "2007-12-13"});
    // Booking 12 as the manual watch measured it.
    db().execute("INSERT INTO T_SysWatchedTimes VALUES (1, ?, ?, ?, ?, ?)",
                 {date, time, "2007-12-14", "09:00:00 Uhr", "10:30:00 Uhr"});
    db().execute("INSERT INTO T_SysTemplates VALUES (1, ?, ?, ?)",
                 {date, time, "Erste Zeile\nzweite; Zeile\ndritte Zeile"});
    db().execute("INSERT INTO T_SysPrograms VALUES (2, ?, ?, ?, ?, ?, ?)",
                 {date, time, "Editor", 42.5, 0, 3});
    db().execute("INSERT INTO T_SysPlugIns VALUES (1, ?, ?, ?, ?)",
                 {date, time, "Export;CSV", QString::fromUtf8("/home/jürgen/Export")});
    db().execute("INSERT INTO T_SysDictionary VALUES (5, ?, ?, ?, ?)", {date, time, "Gr_ue_n", 3});
    db().execute("INSERT INTO T_SysInvAddresses VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {date, time, "Herr", "Hans", "M_ue_ller", "Kunde A; Nord", "Hauptstr. 1", "",
                  "Deutschland", "12345", "Berlin"});
    // The set's options are these alone: none a new database holds until its first start.
    db().execute("DELETE FROM T_SysDynOptions");
    const QString option = "INSERT INTO T_SysDynOptions VALUES (?, ?, ?, ?, ?, ?, ?, ?)";
    // The last three columns take a text, a whole number or a fraction. An option with NULL as
    // text, one with an empty text and one with the word "Null" must stay distinct in the set.
    db().execute(option, {1, 0, date, time, "StartInfo", QVariant(), -1, QVariant()});
    db().execute(option, {2, 0, date, time, "Header", "", QVariant(), QVariant()});
    db().execute(option, {3, 3, date, time, "Label", "Null", QVariant(), QVariant()});
    db().execute(option, {4, 0, date, time, "Rate", QVariant(), QVariant(), 12.5});
    db().execute(option, {5, 0, date, time, "Password", "geheim", QVariant(), QVariant()});
    db().execute(option, {6, 0, date, time, "BackupPath", folder(), QVariant(), QVariant()});
    db().execute(option, {7, 0, date, time, "AutomaticBackup", QVariant(), -1, QVariant()});
    // MacRoman has no "→", so the file with this row can only hold it as UTF-8.
    db().execute("INSERT INTO T_SysDynOptionsArchive VALUES (1, 3, ?, ?, ?, ?, NULL, NULL)",
                 {date, time, "Arrow", QString::fromUtf8("→ Kunde")});
    db().commit();
}
