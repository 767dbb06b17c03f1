/*
 * Checks how money amounts are rounded, read and written, along with a few small text helpers.
 * Most tests walk a table of inputs and expected results, and RegionScope sets the regional format
 * in which a check runs. Expected doubles are compared exactly, so a rounded amount must be the
 * very double that its decimal text reads as.
 */
#include "common/CCommonObjects.h"
#include "common/CRound.h"
#include "common/CTime.h"
#include "common/mdlMain_amounts.h"
#include "common/mdlMain_readamount.h"
#include "common/mdlMain_text.h"
#include "support/AmountCases.h"
#include "support/RegionScope.h"

#include <gtest/gtest.h>

// Once to the cent, half away from zero, as the decimals read that a person wrote: 2,3449 stays
// 2,34, and 1,005 (whose double lies a hair below the half) becomes 1,01.
TEST(Rounding, OnceToTheCentAsTheDecimalsRead) {
    // 2.3449 catches rounding in two steps, which would go through 2.345 to 2.35. For 2.675 the
    // double lies just below the half, so plain scaling and rounding is not enough. The values
    // near 1e9 check that large amounts still round to the right cent.
    const std::pair<double, double> cases[] = {
        {2.345, 2.35},
        {2.3449, 2.34},
        {2.3444, 2.34},
        {-2.345, -2.35},
        {0.125, 0.13},
        {1.005, 1.01},
        {0.285, 0.29},
        {2.675, 2.68},
        {0.0049, 0},
        {-0.0049, 0},
        {0.005, 0.01},
        {-0.005, -0.01},
        {1234.5649, 1234.56},
        {10754.8949, 10754.89},
        {0, 0},
        {999999999.995, 1e9},
        {999999999.99, 999999999.99},
        {999999999.985, 999999999.99},
        {-999999999.994, -999999999.99},
    };
    for (const auto& [value, rounded] : cases) {
        // Both functions must give the same result for every row.
        EXPECT_EQ(mdlMain::ComRound(value), rounded) << value;
        EXPECT_EQ(CRound::NewCommercialRound(value), rounded) << value;
    }
    // -0.0 equals 0 in a comparison, so the table cannot tell them apart; the sign bit can. A
    // negative zero could show up as a minus sign in front of a zero amount.
    EXPECT_FALSE(std::signbit(mdlMain::ComRound(-0.0)));
    EXPECT_FALSE(std::signbit(mdlMain::ComRound(-0.004)));
}

// The table worked out by hand: VAT as net / 100 × rate and amounts as a price per hour over
// 60 and 60 times the seconds, the steps every caller takes.
TEST(Rounding, VatAndWorkFromTheHandWrittenTable) {
    // The order of the operations matters, as regrouping them can shift the double by a hair
    // across a half cent. value() throws if the expected text is not a number, so a bad table
    // entry cannot pass unnoticed.
    for (const AmountCases::Vat& c : AmountCases::kVat)
        EXPECT_EQ(mdlMain::ComRound(c.net / 100 * c.rate),
                  mdlMain::ReadAmount(QString::fromLatin1(c.vat)).value())
            << c.net << " at " << c.rate;
    // For example, 90 per hour for 00:20:00 is 90 / 60 / 60 × 1200 seconds = 30.
    for (const AmountCases::Work& c : AmountCases::kWork) {
        const double seconds = CTime::GetSecondsFromFormatedTime(QString::fromLatin1(c.duration));
        EXPECT_EQ(mdlMain::ComRound(c.perHour / 60 / 60 * seconds),
                  mdlMain::ReadAmount(QString::fromLatin1(c.amount)).value())
            << c.perHour << " for " << c.duration;
    }
}

TEST(Amounts, GermanAndSystemTexts) {
    // A lone point becomes a comma, while a text that holds both separators is left as it is,
    // whichever comes last.
    for (const auto& [in, out] : {std::pair{"1234.50", "1234,50"},
                                  {"12,50", "12,50"},
                                  {"1.234,50", "1.234,50"},
                                  {"1,234.50", "1,234.50"},
                                  {"50", "50"},
                                  {"", ""}})
        EXPECT_EQ(mdlMain::FormatAmountToGerman(in), out) << in;
    {
        // The inner block ends this region before the American one begins. Here both forms pass
        // unchanged; in the American region the comma becomes a point.
        RegionScope german;
        EXPECT_EQ(mdlMain::FormatAmountToSystem("12,50"), "12,50");
        EXPECT_EQ(mdlMain::FormatAmountToSystem("12.50"), "12.50");
    }
    RegionScope american(RegionScope::american());
    EXPECT_EQ(mdlMain::FormatAmountToSystem("12,50"), "12.50");
    EXPECT_EQ(mdlMain::FormatAmountToSystem("12.50"), "12.50");
}

// An amount takes the German form whatever the region writes numbers with.
TEST(Amounts, OneFormInEveryRegion) {
    // Both regions use a group separator that the German form lacks, an apostrophe and a blank, so
    // either would show if the region leaked into the result.
    const fw::Regional::Settings swiss = {"dd.MM.yyyy", "dd.MM.yyyy", "HH:mm:ss", QLatin1Char('.'),
                                          QLatin1Char('\'')};
    const fw::Regional::Settings french = {"dd/MM/yyyy", "dd/MM/yyyy", "HH:mm:ss", QLatin1Char(','),
                                           QLatin1Char(' ')};
    // The mask writes grouping with a comma and decimals with a point, yet the result has them the
    // German way round. Without a grouping part, 1234.5 gives "1234,50", and -0.001 loses its
    // minus because it rounds to zero.
    struct Row {
        double value;
        const char* mask;
        const char* shown;
    };
    for (const auto& settings : {RegionScope::german(), RegionScope::american(), swiss, french}) {
        RegionScope region(settings);
        for (const Row& r :
             {Row{1234.56, "###,##0.00", "1.234,56"},
              Row{-1234567.891, "###,##0.00", "-1.234.567,89"},
              Row{999999999.99, "###,##0.00", "999.999.999,99"}, Row{0.5, "###,##0.00", "0,50"},
              Row{1234.5, "0.00", "1234,50"}, Row{-0.001, "-0.00", "0,00"}})
            EXPECT_EQ(mdlMain::FormatAmount(r.value, r.mask).toStdString(), r.shown)
                << r.value << " where " << settings.groupSeparator.toLatin1();
    }
}

// IsNumeric looks at which characters occur, not at whether they form a number: "-", "1,2,3" and
// "5.-" pass. A true result therefore does not mean that ReadAmount finds a value.
// IsNumericOnlyNumbers accepts digits alone, and an empty text fails both.
TEST(NumericChecks, Table) {
    struct Row {
        const char* text;
        bool numeric, onlyNumbers;
    };
    for (const Row& r :
         {Row{"", false, false}, Row{"12,50", true, false}, Row{"-3.5", true, false},
          Row{"-", true, false}, Row{"1,2,3", true, false}, Row{"5.-", true, false},
          Row{"1 000", false, false}, Row{"1e5", false, false}, Row{"12 €", false, false},
          Row{"2007", true, true}, Row{"12/05", false, false}}) {
        EXPECT_EQ(CCommonObjects::IsNumeric(r.text), r.numeric) << r.text;
        EXPECT_EQ(CCommonObjects::IsNumericOnlyNumbers(r.text), r.onlyNumbers) << r.text;
    }
}

// With false as first argument, replacing ends at the first match in the other case: in "Ära der
// Bäcker" the leading Ä stops it before the later ä is reached. With true, case is ignored and Ä
// is replaced too. Space returns an empty text for zero and negative counts.
TEST(TextUtilities, ReplaceStopsAtTheOtherCase) {
    const std::pair<const char*, const char*> cases[] = {
        {"Bäcker", "B_ae_cker"},
        {"ätzend und ähnlich", "_ae_tzend und _ae_hnlich"},
        {"Bäcker in Ära", "B_ae_cker in Ära"},
        {"Ära der Bäcker", "Ära der Bäcker"},
        {"Brot", "Brot"},
        {"", ""},
    };
    for (const auto& [text, replaced] : cases)
        EXPECT_EQ(mdlMain::Replace(false, text, "ä", "_ae_"), replaced) << text;
    EXPECT_EQ(mdlMain::Replace(true, "Ära", "ä", "_ae_"), "_ae_ra");
    EXPECT_EQ(mdlMain::Space(0), "");
    EXPECT_EQ(mdlMain::Space(-2), "");
    EXPECT_EQ(mdlMain::Space(3), "   ");
}
