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
    }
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
