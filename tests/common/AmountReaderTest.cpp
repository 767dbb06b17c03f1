#include "common/mdlMain_readamount.h"
#include "support/RegionScope.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* text;
    std::optional<double> value;
};

const Case kCases[] = {
    // Either decimal mark, with or without grouping.
    {"7,50", 7.5},
    {"7.50", 7.5},
    {"1.234,56", 1234.56},
    {"1,234.56", 1234.56},
    {"1.234.567", 1234567},
    {"1,234,567.8", 1234567.8},
    {"12.345.678,9", 12345678.9},
    // A single separator once is the decimal mark, however many digits follow.
    {"1.234", 1.234},
    {"1,234", 1.234},
    {"80", 80},
    {",5", 0.5},
    {"5.", 5},
    {"  -7,5 ", -7.5},
    {"+3", 3},
    {"-1.000,00", -1000},
    {"0", 0},
    // Not a number as a whole: no value, not its leading number.
    {"", std::nullopt},
    {"   ", std::nullopt},
    {"-", std::nullopt},
    {".", std::nullopt},
    {"abc", std::nullopt},
    {"12 €", std::nullopt},
    {"7.50.1", std::nullopt},
    {"1.23,4", std::nullopt},
    {"1.2345,6", std::nullopt},
    {"1234.567,8", std::nullopt},
    {"1,234,56", std::nullopt},
    {",234,567", std::nullopt},
    {"1.234,5.6", std::nullopt},
    {"1 000", std::nullopt},
    {"1e5", std::nullopt},
    {"--5", std::nullopt},
    {"5.-", std::nullopt},
    {"0x10", std::nullopt},
};

} // namespace

TEST(ReadAmount, BothSeparatorsAndGroupingInEveryRegion) {
    for (const auto& settings : {RegionScope::german(), RegionScope::american()}) {
        RegionScope region(settings);
        for (const Case& c : kCases) {
            const std::optional<double> read = mdlMain::ReadAmount(QString::fromUtf8(c.text));
            ASSERT_EQ(read.has_value(), c.value.has_value()) << c.text;
            if (read) {
                EXPECT_DOUBLE_EQ(*read, *c.value) << c.text;
            }
        }
    }
}
