#include "app/ProgramRun.h"
#include "support/FullFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

// A user who ran an earlier version keeps that version's delivered templates in the report
// folder. The start renews the ones nobody edited and keeps every other file byte for byte.

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class EarlierReportsStartTest : public ProgramRun {
protected:
    void SetUp() override {
        ProgramRun::SetUp();
        answers = std::make_unique<DialogAnswers>();
    }
    QString reports() const { return databaseFolder() + QStringLiteral("Reports/"); }
    static QByteArray earlier(const QString& name) {
        return contents(QStringLiteral(KVHT_TESTS_DIR "/app/earlier/") + name);
    }
};

TEST_F(EarlierReportsStartTest, AnUntouchedEarlierTemplateBecomesTodaysAndEveryEditedFileStays) {
    const QString invoice = QStringLiteral("Rechnung.krpt");
    const QString proof = QString::fromUtf8("Tätigkeitsnachweis.krpt");
    start();
    endRun();
    const QByteArray today = contents(reports() + invoice);
    const QByteArray earlierInvoice = earlier(invoice);
    ASSERT_FALSE(earlierInvoice.isEmpty());
    ASSERT_NE(earlierInvoice, today);
    write(reports() + invoice, earlierInvoice);
    // An earlier delivered proof with one byte changed: the user's.
    QByteArray editedProof = earlier(proof);
    ASSERT_FALSE(editedProof.isEmpty());
    editedProof[editedProof.indexOf("Seite")] = 's';
    write(reports() + proof, editedProof);
    const QByteArray own("KDrawString \"Meine Liste\", 10, 10\r");
    write(reports() + QStringLiteral("Meine Liste.krpt"), own);
    QFile::setPermissions(reports() + invoice, QFile::ReadOwner | QFile::WriteOwner);

    start();
    EXPECT_EQ(contents(reports() + invoice), today);
    EXPECT_EQ(QFileInfo(reports() + invoice).permissions(),
              QFileInfo(reports() + QStringLiteral("Angebot.krpt")).permissions());
    EXPECT_EQ(contents(reports() + proof), editedProof);
    EXPECT_EQ(contents(reports() + QStringLiteral("Meine Liste.krpt")), own);
    // Written beside the copy and renamed: no temporary file stays behind.
    EXPECT_EQ(QDir(reports()).entryList(QDir::Files).size(), 5);
}

// A start on a full disk writes no template in part: every copy keeps its bytes and the user
// learns why. A later start makes a copy an earlier run cut (the start of the delivered bytes,
// ending where a block ends, or nothing at all) whole again; a template the user shortened stays.
TEST_F(EarlierReportsStartTest, AFullDiskCutsNoTemplateAndALaterStartMendsACutCopy) {
    const QString invoice = QStringLiteral("Rechnung.krpt");
    const QString offer = QStringLiteral("Angebot.krpt");
    const QString proof = QString::fromUtf8("Tätigkeitsnachweis.krpt");
    start();
    endRun();
    QHash<QString, QByteArray> today;
    for (const QString& name : QDir(reports()).entryList(QDir::Files))
        today[name] = contents(reports() + name);
    const QByteArray earlierInvoice = earlier(invoice);
    ASSERT_FALSE(earlierInvoice.isEmpty());
    {
        const FullFolder full(reports(), 256);
        if (!full.active())
            GTEST_SKIP() << "the machine does not allow mounting";
        for (auto it = today.cbegin(); it != today.cend(); ++it)
            write(reports() + it.key(), it.key() == invoice ? earlierInvoice : it.value());
        full.fill();
        answers.reset(); // the old answerer leaves before the new one comes
        answers = std::make_unique<DialogAnswers>();
        start();
        EXPECT_EQ(contents(reports() + invoice), earlierInvoice);
        EXPECT_TRUE(answers->allText().contains(
            QStringLiteral("„%1“ (Die Datei lässt sich nicht schreiben (No space left on device))")
                .arg(reports() + invoice)))
            << answers->allText().toStdString();
        endRun();
    }
    ASSERT_GT(today[invoice].size(), 4096);
    write(reports() + invoice, today[invoice].left(4096));
    write(reports() + offer, QByteArray());
    const QByteArray shortened = today[proof].left(today[proof].indexOf('\n', 1000) + 1);
    ASSERT_NE(shortened.size() % 512, 0);
    write(reports() + proof, shortened);
    answers.reset();
    answers = std::make_unique<DialogAnswers>();
    start();
    EXPECT_EQ(contents(reports() + invoice), today[invoice]);
    EXPECT_EQ(contents(reports() + offer), today[offer]);
    EXPECT_EQ(contents(reports() + proof), shortened);
    EXPECT_FALSE(answers->allText().contains(QStringLiteral("mitgelieferten Berichte")));
}

} // namespace
