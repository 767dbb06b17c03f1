#include "backup/BackupSet.h"
#include "backup/BackupFixture.h"
#include "backup/BackupLine.h"
#include "backup/BackupManifest.h"
#include "backup/mdlMain_backup.h"
#include "fw/Database.h"
#include "fw/Encoding.h"
#include "support/Golden.h"
#include "support/RegionScope.h"

#include <QDir>
#include <QFile>
#include <QVariant>

namespace {

using BackupSetTest = BackupFixture;

// Every file of the set, each under its name; a UTF-8 file is marked, the rest decoded as
// MacRoman.
QString setAsText(const QString& folder) {
    QString text;
    for (const QString& name : BackupSet::fileNames()) {
        QFile file(folder + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QByteArray bytes = file.readAll();
        text += QStringLiteral("== ") + name;
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            text += QStringLiteral(" (UTF-8)\n") + QString::fromUtf8(bytes.mid(3));
            continue;
        }
        text += QLatin1Char('\n') + fw::decode(bytes, fw::Encoding::MacRoman);
    }
    return text;
}

TEST_F(BackupSetTest, WritesEveryTableInItsFormatWithoutLosingAnything) {
    fillSmallDatabase();
    backUp();
    EXPECT_EQ(answers->count(), 0);
    EXPECT_FALSE(mdlMain::bgRecover);
    expectGolden("backup/golden/small_set.txt", setAsText(folder()));
    // MacRoman bytes where MacRoman has the character, and nothing else beside the set.
    EXPECT_TRUE(bytesOf("PlugIns.csv").contains("/home/j\x9Frgen/Export"));
    EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), [] {
        QStringList names = BackupSet::fileNames() << BackupManifest::kName;
        names.sort();
        return names;
    }());
    // The set holds the database's content in the clear: only its owner reads it.
    for (const QString& name : BackupSet::fileNames())
        EXPECT_FALSE(QFile::permissions(folder() + name) &
                     (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
}

TEST_F(BackupSetTest, EmptyTablesGiveEmptyFilesAndTheKeptSumsNone) {
    db().execute("CREATE TABLE IF NOT EXISTS T_SysActionLogSums (sClass TEXT PRIMARY KEY)");
    db().commit();
    backUp();
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 17); // the files and their list
    EXPECT_EQ(bytesOf("Projects.csv"), QByteArray());
    EXPECT_EQ(bytesOf("DynOptionsArchive.csv"), QByteArray());
    EXPECT_EQ(QByteArray(bytesOf("VersionStamp.csv")).count('\n'), 1);
}

TEST(BackupNumber, WholeValuesPlainFractionsShortestWithTheRegionalPoint) {
    struct Case {
        QVariant value;
        const char* text;
    };
    for (const Case& c :
         {Case{12, "12"}, Case{0.0, "0"}, Case{-0.0, "0"}, Case{12.5, "12,5"},
          Case{1500.5, "1500,5"}, Case{-12.5, "-12,5"}, Case{0.1, "0,1"},
          Case{1.0 / 3, "0,3333333333333333"}, Case{9007199254740992.0, "9007199254740992"},
          Case{1e300, "1e+300"}, Case{QVariant(), "NULL"}}) {
        const RegionScope german;
        const QString text = BackupLine::number(c.value);
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.text;
        if (!c.value.isNull()) {
            EXPECT_EQ(QString(text).replace(',', '.').toDouble(), c.value.toDouble()) << c.text;
        }
    }
}

} // namespace
