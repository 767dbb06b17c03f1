#include "db/CProjects.h"
#include "db/LogRows.h"
#include "db/mdlMain_database.h"
#include "fw/Database.h"
#include "fw/RecordSet.h"

#include <QDir>
#include <QFile>

namespace {

void write(const QString& file, const QByteArray& content) {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(content);
}

QByteArray read(const QString& file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

class FileCopies : public LogRows {
protected:
    QString folder() const { return mdlMain::sgDatabasePath; }
    // Every row of every table, as text.
    static QStringList dump(fw::Database& db) {
        QStringList rows;
        fw::RecordSet tables =
            db.select("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        for (; !tables.eof(); tables.moveNext()) {
            const QString table = tables.text("name");
            fw::RecordSet rs =
                db.select(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
            for (; !rs.eof(); rs.moveNext()) {
                QStringList values{table};
                for (int i = 1; i <= rs.fieldCount(); ++i)
                    values << rs.idxField(i).toString();
                rows << values.join('|');
            }
        }
        return rows;
    }
};

TEST_F(FileCopies, SafetyCopyHoldsTheCommittedStateAndOpensWithTheKey) {
    const double project = addProject("P");
    for (int i = 0; i < 50; ++i)
        addRow({.projectKey = project, .text = QStringLiteral("Buchung %1").arg(i)});
    db().commit();
    const QStringList committed = dump(db());
    addRow({.projectKey = project, .text = "offen"});
    write(folder() + "HortalProjects.backup", "eine alte Kopie");

    CProjects().CreateBackupDB(folder(), false);

    fw::Database copy;
    copy.databaseFile = folder() + "HortalProjects.backup";
    ASSERT_TRUE(copy.connect());
    EXPECT_EQ(dump(copy), committed);
    EXPECT_EQ(QDir(folder()).entryList({"*tmp*"}, QDir::AllEntries), QStringList());
    EXPECT_FALSE(QFile::exists(folder() + "PlugInDB.backup"));
    EXPECT_NO_THROW(db().commit());
}

TEST_F(FileCopies, PlugInDatabaseIsCopiedWhenPresent) {
    write(folder() + "PlugInDB.backup", "alt");
    CProjects().CreateBackupDB(folder(), true);
    EXPECT_EQ(read(folder() + "PlugInDB.backup"), "alt");

    write(folder() + "PlugInDB.ht", "Erweiterungen");
    CProjects().CreateBackupDB(folder(), true);
    EXPECT_EQ(read(folder() + "PlugInDB.backup"), "Erweiterungen");
}

TEST_F(FileCopies, RestoreReportsWhetherItRestored) {
    const QByteArray database = read(folder() + "HortalProjects.ht");
    EXPECT_FALSE(CProjects().RestoreDB(folder()));
    EXPECT_FALSE(mdlMain::gActiveProjectsDB);
    EXPECT_EQ(read(folder() + "HortalProjects.ht"), database);

    // A copy that does not open with the key is not put back.
    write(folder() + "HortalProjects.backup", "Sicherung");
    EXPECT_FALSE(CProjects().RestoreDB(folder()));
    EXPECT_EQ(read(folder() + "HortalProjects.ht"), database);

    // A copy that opens takes the place of the database, which is kept under a dated name.
    ASSERT_TRUE(QFile::copy(folder() + "HortalProjects.ht", folder() + "Gut.ht"));
    QFile::remove(folder() + "HortalProjects.backup");
    ASSERT_TRUE(QFile::copy(folder() + "Gut.ht", folder() + "HortalProjects.backup"));
    write(folder() + "HortalProjects.ht", "unlesbar");
    EXPECT_TRUE(CProjects().RestoreDB(folder()));
    EXPECT_EQ(read(folder() + "HortalProjects.ht"), database);
    const QStringList aside = QDir(folder()).entryList({"HortalProjects unlesbar *.ht"});
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(read(folder() + aside[0]), "unlesbar");
}

class MoveFolders : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        QDir().mkpath(oldFolder + "Reports/Rechnung");
        QDir().mkpath(newFolder);
        write(oldFolder + "HortalProjects.ht", "Datenbank");
        write(oldFolder + "Reports/Rechnung/Rechnung.krpt", "Bericht");
    }
    QString oldFolder = path("alt/");
    QString newFolder = path("neu/");
};

TEST_F(MoveFolders, FilesMoveAndReportsAreCopied) {
    write(newFolder + "HortalProjects.ht", "veraltet");
    EXPECT_TRUE(CProjects().CopyDeleteOldDatabases(oldFolder, newFolder));
    EXPECT_EQ(read(newFolder + "HortalProjects.ht"), "Datenbank");
    EXPECT_FALSE(QFile::exists(oldFolder + "HortalProjects.ht"));
    EXPECT_FALSE(QFile::exists(newFolder + "PlugInDB.ht"));
    EXPECT_EQ(read(newFolder + "Reports/Rechnung/Rechnung.krpt"), "Bericht");
    EXPECT_TRUE(QFile::exists(oldFolder + "Reports/Rechnung/Rechnung.krpt"));
}

TEST_F(MoveFolders, AFileWhoseCopyFailsStaysInTheOldFolder) {
    write(oldFolder + "HortalProjects.backup", "Sicherung");
    QDir().mkpath(newFolder + "HortalProjects.backup/belegt");
    EXPECT_FALSE(CProjects().CopyDeleteOldDatabases(oldFolder, newFolder));
    EXPECT_EQ(read(oldFolder + "HortalProjects.backup"), "Sicherung");
    EXPECT_EQ(read(newFolder + "HortalProjects.ht"), "Datenbank");
}

TEST_F(MoveFolders, TheSameFolderIsLeftAlone) {
    EXPECT_FALSE(CProjects().CopyDeleteOldDatabases(oldFolder, path("alt/../alt/")));
    EXPECT_EQ(read(oldFolder + "HortalProjects.ht"), "Datenbank");
}

} // namespace
