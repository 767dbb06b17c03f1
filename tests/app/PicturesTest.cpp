#include "common/Pictures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>

namespace {

using PicturesTest = TempHome;

TEST_F(PicturesTest, SameObjectOnEveryCall) {
    const QPixmap* text = Pictures::Text();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(Pictures::Text(), text);
    EXPECT_NE(Pictures::TextKlein(), text);
}

TEST_F(PicturesTest, FileNamesWithTheirOwnExtensionsAllLoad) {
    EXPECT_NE(Pictures::LeftArrowLocked(), nullptr); // .pct
    EXPECT_NE(Pictures::floppyDisabled(), nullptr);  // .Pict
    EXPECT_NE(Pictures::doc_txt(), nullptr);         // .pct
    ASSERT_NE(Pictures::KLogopoweredbyLittle(), nullptr);
    EXPECT_EQ(Pictures::StartDialogNew()->size(), QSize(511, 386));
}

TEST_F(PicturesTest, WhiteIsClearOnlyWhereTheModeSaysSo) {
    // Both tiles are drawn on white corners.
    const QImage tool = Pictures::Drucken()->toImage();
    const QImage row = Pictures::Costs()->toImage();
    EXPECT_EQ(qAlpha(tool.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(row.pixel(0, 0)), 255);
}

TEST_F(PicturesTest, MissingFileGivesNothingAndIsTriedAgain) {
    const QString folder = path("app/Resources/");
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(Pictures::Watch(), nullptr);
    EXPECT_EQ(Pictures::Watch(), nullptr);
    ASSERT_TRUE(QFile::copy(":/Resources/Watch.pict", folder + "Watch.pict"));
    const QPixmap* watch = Pictures::Watch();
    ASSERT_NE(watch, nullptr);
    QFile::remove(folder + "Watch.pict");
    EXPECT_EQ(Pictures::Watch(), watch);
}

} // namespace
