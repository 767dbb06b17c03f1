#include "fw/ListBox.h"
#include "fw/PreviewPages.h"
#include "report/ReportFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

// Templates come from anyone: each file of the corpus (hand-made hard cases and what the fuzzer
// found) runs as a preview and prints, without a crash, a hang or a run on the memory.

namespace {

class CorpusTest : public ReportFixture, public ::testing::WithParamInterface<QString> {
protected:
    void SetUp() override {
        ReportFixture::SetUp();
        QFile::remove(reports() + QStringLiteral("Test.krpt"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KVHT_TESTS_DIR "/report/corpus/") + GetParam(),
                                reports() + QStringLiteral("Test.krpt")));
        generator->setSProjectName(QStringLiteral("<KVHT-Pos> // KDrawLine 1, 2, 3, 4"));
        // Rows for the booking block, a cumulated one among them, and counters with leading
        // zeros, near their highest number and of nothing.
        rows.setColumns(7, 6);
        rows.AddRow({"KLen( CASE WHEN", "05.03.2003", "09:00:00 Uhr", "10:00:00 Uhr", "01:00:00",
                     "1.234,56 €", "0"});
        rows.AddRow({"Summe", "", "", "", "99:00:00", "-0,50 €", "45"});
        rows.setRowTag(1, QStringLiteral("Aggregate"));
        generator->setLstActionLog(&rows);
        const QString shared = reports() + QStringLiteral("Global Resources/");
        QDir().mkpath(shared);
        writeCounter(shared + QStringLiteral("InvoiceNumber.kinp"), "0041\n");
        writeCounter(shared + QStringLiteral("OfferNumber.kinp"), "9999999990\n");
        writeCounter(shared + QStringLiteral("Leer.kinp"), "");
    }
    static void writeCounter(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    fw::ListBox rows;
};

QStringList corpus() {
    return QDir(QStringLiteral(KVHT_TESTS_DIR "/report/corpus")).entryList(QDir::Files);
}

} // namespace

TEST_P(CorpusTest, RunsAsPreviewAndPrints) {
    fw::PreviewPages page(500, 800, 0.5);
    fw::PreviewPages thumbnail(500, 800, 0.25);
    generator->setOPreview(&page);
    generator->setOPreviewThumbnail(&thumbnail);
    generator->Generate();
    EXPECT_EQ(page.pages(), generator->run().iActualPage);

    const QString pdf = path(QStringLiteral("corpus.pdf"));
    printTo(pdf);
    generator->setOPreview(nullptr);
    generator->Generate();
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
}

INSTANTIATE_TEST_SUITE_P(Templates, CorpusTest, ::testing::ValuesIn(corpus()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             QString name = info.param;
                             name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")),
                                          QStringLiteral("_"));
                             return name.toStdString();
                         });
