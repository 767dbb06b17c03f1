/*
 * Checks the bytes a backup leaves in its folder, from the whole set down to single values. The
 * small database is backed up and compared with a stored text, and an empty one shows which files
 * come out empty. Below that, BackupLine gives the reference: rows that BackupRowBytes builds
 * directly must equal its text in UTF-8. BackupFile is tested last, with enough lines to outgrow
 * its buffer and a change of encoding at the end.
 */
#include "backup/BackupSet.h"
#include "backup/BackupFile.h"
#include "backup/BackupFixture.h"
#include "backup/BackupLine.h"
#include "backup/BackupManifest.h"
#include "backup/BackupRowBytes.h"
#include "backup/mdlMain_backup.h"
#include "fw/Database.h"
#include "fw/Encoding.h"
#include "support/Golden.h"
#include "support/RegionScope.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QVariant>
#include <cstdint>

namespace {

using BackupSetTest = BackupFixture;

// Every file of the set, each under its name; a UTF-8 file is marked, the rest decoded as
// MacRoman.
QString setAsText(const QString& folder) {
    QString text;
    for (const QString& name : BackupSet::fileNames()) {
        QFile file(folder + name);
        // A file that cannot be opened fails the test but does not end the loop, so the text still
        // names every file.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QByteArray bytes = file.readAll();
        text += QStringLiteral("== ") + name;
        if (bytes.startsWith("\xEF\xBB\xBF")) {
            // The mark is three bytes long; mid(3) drops it, and the heading records the encoding
            // instead.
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
    // Hidden entries are listed too, so a leftover of any kind shows up. The manifest is not among
    // fileNames() and is added by hand, then sorted into place.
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
    // An extra table with sums in the database must not add a file: the count below stays 18,
    // which is 17 files and the manifest.
    db().execute("CREATE TABLE IF NOT EXISTS T_SysActionLogSums (sClass TEXT PRIMARY KEY)");
    db().commit();
    backUp();
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 18); // the files and their list
    EXPECT_EQ(bytesOf("Projects.csv"), QByteArray());
    EXPECT_EQ(bytesOf("DynOptionsArchive.csv"), QByteArray());
    // The version table is the exception here: even a new database holds one row in it, hence one
    // line.
    EXPECT_EQ(QByteArray(bytesOf("VersionStamp.csv")).count('\n'), 1);
}

TEST(BackupNumber, WholeValuesPlainFractionsShortestWithTheRegionalPoint) {
    struct Case {
        QVariant value;
        const char* text;
    };
    // Negative zero loses its sign, 9007199254740992 (2 to the power of 53) is still written digit
    // by digit, and 1e300 takes an exponent.
    for (const Case& c :
         {Case{12, "12"}, Case{0.0, "0"}, Case{-0.0, "0"}, Case{12.5, "12,5"},
          Case{1500.5, "1500,5"}, Case{-12.5, "-12,5"}, Case{0.1, "0,1"},
          Case{1.0 / 3, "0,3333333333333333"}, Case{9007199254740992.0, "9007199254740992"},
          Case{1e300, "1e+300"}, Case{QVariant(), "NULL"}}) {
        const RegionScope german;
        const QString text = BackupLine::number(c.value);
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << c.text;
        if (!c.value.isNull()) {
            // Reading the text back must give the very same double, so 1/3 needs all its 16
            // digits. NULL is left out because it is no number.
            EXPECT_EQ(QString(text).replace(',', '.').toDouble(), c.value.toDouble()) << c.text;
        }
    }
}

// The bytes a set's file gets for one value of each kind, read as the engine stores it: made
// straight from the engine they are what the general line gives, or the row is left to it.
TEST_F(BackupSetTest, RowsMadeStraightFromTheEngineReadAsTheGeneralLine) {
    using K = BackupSet::Kind;
    struct Case {
        K kind;
        QVariant value;
        bool straight; // made without the general line
    };
    // 9007199254740993 is the first whole number a double cannot hold exactly, so such a value is
    // left to the general line.
    const qint64 beyondExact = (qint64(1) << 53) + 1;
    // A value is made straight only if its stored type suits the kind: text under Number, 7.0
    // under Integer or a whole number under Plain is refused. NULL is accepted wherever it is
    // tried here.
    const QList<Case> cases{
        {K::Number, QVariant(), true},
        {K::Number, qint64(-12), true},
        {K::Number, qint64(1) << 53, true},
        {K::Number, beyondExact, false},
        {K::Number, -0.0, true},
        {K::Number, 1500.5, true},
        {K::Number, 1.0 / 3, true},
        {K::Number, 1e300, true},
        {K::Number, QStringLiteral("12,5"), false},
        {K::Integer, qint64(-5), true},
        {K::Integer, 7.0, false},
        {K::Integer, QVariant(), true},
        {K::Boolean, qint64(2), true},
        {K::Boolean, qint64(0), true},
        {K::Boolean, QStringLiteral("true"), false},
        {K::Quoted, QStringLiteral("a;b\"c\\d\re\nf"), true},
        {K::Quoted, QVariant(), true},
        {K::Quoted, QStringLiteral("Grün → Nord;"), true},
        {K::Plain, QStringLiteral("Export;CSV\\N\r\n"), true},
        {K::Plain, QVariant(), true},
        {K::Plain, qint64(42), false},
        {K::Plain, QByteArray("\x01\x02"), false},
        {K::OptionText, QVariant(), true},
        {K::OptionText, QStringLiteral("Null"), true},
        {K::OptionText, QString(""), true},
    };
    const RegionScope german;
    const auto fileOf = [](const QList<K>& kinds, bool closing) {
        BackupSet::File file{QStringLiteral("Test.csv"), QStringLiteral("T"), {}, closing};
        // The size is read before the append, so the columns are called c0, c1 and so on.
        for (const K kind : kinds)
            file.fields.append({QStringLiteral("c%1").arg(file.fields.size()), kind});
        return file;
    };
    // Each value alone, after what the line already holds.
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const BackupSet::File file = fileOf({cases[i].kind}, false);
        // A bare "SELECT ?" hands the bound value back with its own type, as no column is there to
        // convert it.
        db().forEachRow(QStringLiteral("SELECT ?"), {cases[i].value}, [&](const fw::Row& row) {
            QByteArray line("held;");
            const bool straight = BackupRowBytes(file).append(row, line);
            EXPECT_EQ(straight, cases[i].straight) << i;
            // The text held before must survive in both cases: a refused value leaves exactly
            // "held;", with no half-written field behind it.
            EXPECT_EQ(line, "held;" + (straight ? BackupLine::of(file, row).toUtf8() : "")) << i;
        });
    }
    // The values made straight in one row, with and without a closing ";".
    QList<K> kinds;
    QVariantList values;
    for (const Case& c : cases) {
        if (c.straight) {
            kinds.append(c.kind);
            values.append(c.value);
        }
    }
    // 19 of the 25 values are straight, so the first "?" is followed by 18 more.
    const QString select =
        QStringLiteral("SELECT ?") + QStringLiteral(", ?").repeated(values.size() - 1);
    db().forEachRow(select, values, [&](const fw::Row& row) {
        for (const bool closing : {false, true}) {
            const BackupSet::File file = fileOf(kinds, closing);
            QByteArray line;
            EXPECT_TRUE(BackupRowBytes(file).append(row, line));
            EXPECT_EQ(line, BackupLine::of(file, row).toUtf8());
        }
    });
}

// Lines written beyond the file's buffer, the last one without MacRoman: the size and checksum
// are those of the bytes the file holds.
TEST_F(BackupSetTest, ALargeFileMatchesItsSizeAndChecksum) {
    // The first round stays in MacRoman to the end; in the second the last line forces UTF-8 after
    // everything else was written.
    for (const bool switches : {false, true}) {
        const QString path = folder() + QStringLiteral("Large.csv");
        QByteArray sizeAndSum;
        {
            BackupFile file(path);
            // Each line has 47 bytes and a line break, so 60000 of them make 2880000 bytes, well
            // above the 2097152 asked for below.
            for (int i = 0; i < 60000; ++i)
                file.writeLine(QByteArrayView("12;Montag, 1. Januar 2024;10:00:00 Uhr;\"Editor\""));
            file.writeLine(QStringLiteral("März"));
            if (switches)
                file.writeLine(QByteArrayView("\"→\""));
            // Size and checksum are taken after close, and the object is gone before the file is
            // read back.
            file.close();
            sizeAndSum = QByteArray::number(file.size()) + file.checksum().toHex();
        }
        const QByteArray written = bytesOf(QStringLiteral("Large.csv"));
        EXPECT_GT(written.size(), 2 << 20);
        EXPECT_EQ(written.startsWith("\xEF\xBB\xBF"), switches);
        // The "ä" is the byte 8A in MacRoman and C3 A4 in UTF-8. It was written before the arrow,
        // so the second round shows that earlier lines are converted as well.
        EXPECT_TRUE(written.endsWith(switches ? "M\xC3\xA4rz\n\"\xE2\x86\x92\"\n" : "M\x8Arz\n"));
        // Size and SHA-1 sum are joined into one text, computed anew from the bytes read back.
        EXPECT_EQ(sizeAndSum,
                  QByteArray::number(written.size()) +
                      QCryptographicHash::hash(written, QCryptographicHash::Sha1).toHex());
    }
}

} // namespace
