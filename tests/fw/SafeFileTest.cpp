#include "fw/SafeFile.h"
#include "support/FullFolder.h"
#include "support/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A disk that runs full while a file is replaced: the earlier file keeps each byte, nothing else
// is left in the folder, and the reason is the system's own in the words the user reads.
class SafeFileTest : public TempHome {
protected:
    void SetUp() override {
        TempHome::SetUp();
        ASSERT_TRUE(german.load(QLocale(QLocale::German), "qtbase", "_",
                                QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QCoreApplication::installTranslator(&german);
        folder = path("Daten/");
        ASSERT_TRUE(QDir().mkpath(folder));
    }
    void TearDown() override {
        QCoreApplication::removeTranslator(&german);
        TempHome::TearDown();
    }

    QTranslator german;
    QString folder;
};

TEST_F(SafeFileTest, AFullDiskKeepsTheEarlierFileAndSaysSo) {
    struct Case {
        const char* what;
        qint64 room; // bytes the disk has left
        qsizetype size;
        bool streamed; // written through device() in pieces
    };
    // Small files go out at the flush, large ones in writes of their own; with some room the
    // disk takes part of them before it stops.
    const Case cases[] = {
        {"a small file, no room", 0, 100, false},
        {"a small file, some room", 4096, 12000, false},
        {"a large file, no room", 0, 64 * 1024, false},
        {"a large file, some room", 8192, 64 * 1024, false},
        {"pieces, some room", 8192, 40 * 1024, true},
    };
    const QString target = folder + "Werte.txt";
    const QByteArray earlier = "alt\n";
    const FullFolder full(folder, 128);
    if (!full.active())
        GTEST_SKIP() << "the machine does not allow mounting";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        full.free();
        {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(earlier);
        }
        full.fillLeaving(c.room);
        const QByteArray bytes(c.size, 'n');
        QString reason;
        if (c.streamed) {
            fw::SafeFile file(target);
            ASSERT_TRUE(file.open());
            for (qsizetype at = 0; at < bytes.size(); at += 1000)
                file.device().write(bytes.mid(at, 1000));
            EXPECT_FALSE(file.commit());
            reason = file.reason();
        } else {
            EXPECT_FALSE(fw::SafeFile::write(target, bytes, &reason));
        }
        EXPECT_EQ(reason.toStdString(),
                  "Die Datei lässt sich nicht schreiben (Kein freier Speicherplatz auf "
                  "dem Gerät vorhanden)");
        EXPECT_EQ(contents(target), earlier);
        EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{"Werte.txt"});
    }
    // With room again the file is replaced.
    full.free();
    EXPECT_TRUE(fw::SafeFile::write(target, "neu\n"));
    EXPECT_EQ(contents(target), "neu\n");
}

} // namespace
