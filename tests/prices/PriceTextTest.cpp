/*
 * Pins down the conversion between typed or displayed text and rates, in both directions. Each
 * check runs under German and American regional settings with the same expected result, so the
 * conversion must not follow the desktop's separators.
 */
#include "prices/PriceText.h"
#include "support/RegionScope.h"

#include <gtest/gtest.h>

TEST(PriceTextTest, ReadsNumbersWithEitherSeparatorAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // A lone separator is the decimal one, so "7,5" and "7.5" agree. With both kinds, the last is
    // the decimal one: "1.234,56" equals "1,234.56". A repeated one can only group, which needs
    // three digits per group: "1.000.000" is a million, "1,2,3" is refused.
    const Case cases[] = {
        {"19", 19},
        {"7,5", 7.5},
        {"7.5", 7.5},
        {"-1", -1},
        {"-1,00", -1},
        {"0,00", 0},
        {",5", 0.5},
        {"1.234,56", 1234.56},
        {"1,234.56", 1234.56},
        {"1.000.000", 1e6},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1-1", std::nullopt},
        {"12 €", std::nullopt},
        {"-", std::nullopt},
        {"1.2.3,4", std::nullopt},
        {"x.xx", std::nullopt},
        {"--1", std::nullopt},
        {"1,234,5.0", std::nullopt},
    };
    for (const auto& settings : {RegionScope::german(), RegionScope::american()}) {
        RegionScope region(settings);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " with decimal " +
                         QString(settings.decimalPoint).toStdString());
            // Refused text gives an empty optional, which differs from the 0 read out of "0,00".
            EXPECT_EQ(PriceText::read(QString::fromUtf8(c.text)), c.value);
        }
    }
}

// Shown with points between the thousands, stored without them; two decimals and a comma
// either way, whatever the desktop's language.
TEST(PriceTextTest, ShowsTwoDecimalsWithACommaAndPointsAndStoresThemWithoutPoints) {
    for (const auto& settings : {RegionScope::german(), RegionScope::american()}) {
        RegionScope region(settings);
        EXPECT_EQ(PriceText::shown(12.5), "12,50");
        EXPECT_EQ(PriceText::shown(0), "0,00");
        EXPECT_EQ(PriceText::shown(1234.5), "1.234,50");
        EXPECT_EQ(PriceText::shown(999999999.99), "999.999.999,99");
        EXPECT_EQ(PriceText::shown(12.3456), "12,35");
        EXPECT_EQ(PriceText::plain(12.5), "12,50");
        EXPECT_EQ(PriceText::plain(1234.5), "1234,50");
        EXPECT_EQ(PriceText::plain(999999999.99), "999999999,99");
    }
}
