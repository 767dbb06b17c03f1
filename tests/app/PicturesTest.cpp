#include "common/Pictures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <cstdlib>
#include <iostream>
#include <string>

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

// The first uses of a picture whose file the data folder lacks, until the file comes; what went
// wrong, empty when nothing did.
std::string firstUsesOfAMissingPicture(const QString& folder) {
    if (!QDir().mkpath(folder))
        return "no data folder";
    if (Pictures::Watch() || Pictures::Watch())
        return "a picture without its file";
    if (!QFile::copy(":/Resources/Watch.pict", folder + "Watch.pict"))
        return "no copy of the file";
    const QPixmap* watch = Pictures::Watch();
    if (!watch)
        return "not read once the file is there";
    QFile::remove(folder + "Watch.pict");
    return Pictures::Watch() == watch ? std::string() : "not kept once read";
}

// A picture once read is kept for the whole run, and a test before this one may have read it:
// the trial runs in a process of its own.
TEST_F(PicturesTest, MissingFileGivesNothingAndIsTriedAgain) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const std::string fault = firstUsesOfAMissingPicture(path("app/Resources/"));
            home.remove();
            std::cerr << fault;
            std::_Exit(fault.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
